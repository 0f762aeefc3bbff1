#pragma once

#include <cstdint>

#include "ui/controls/scroller.h"
#include "ui/listbox/common_listbox.h"

namespace vell {

// The row area of a list box and its two scroll bars. It knows the height of a line of the list's
// text, where rows are drawn and how many fit, and makes, places, shows and hides a vertical and a
// horizontal scroll bar as the rows and columns need them; with automatic hiding, a bar shows only
// while there is something to scroll. What the bars scroll belongs to the row engine above, which
// answers them through ScrollerValueChanged.
//
// The vertical bar's value is the top row. The horizontal one's is the columns' offset in points.
class ScrollingListbox : public CommonListbox {
 public:
  // Inside the border, below the header, and beside the bars that are shown.
  Rect GetListRect() override;
  void UpdateHScrollbar() override;
  void UpdateVScrollbar();
  void UpdateScrollbars();
  bool IsVScrollbarShown() const override;
  bool IsHScrollbarShown() const;
  Points ScrollbarWidth() const override { return mScrollbarWidth; }

  // The horizontal bar follows the columns as they are laid out.
  void ComputeColumnWidths() override;
  void UpdateHeader() override;

  virtual Points TotalColumnWidth();
  // A line of the list's text, rounded up to a whole point.
  virtual Points RowHeight();
  virtual void InvalidateRowHeight() { mRowHeightValid = false; }
  virtual int64_t RowCount() const = 0;

  // Takes off the border and, below the header, the header.
  void AdjustRect(Rect& rect, bool insetBorder, bool belowHeader);

  // The rows that fit in the row area, counting a row of no height as 12 points, and at least the
  // one at the top.
  int64_t VisibleRowCount();

  // The bars lie on the outer edges of the bounds.
  Rect VScrollbarRect();
  Rect HScrollbarRect();

  // The setting for each bar: whether the list wants it at all.
  void CreateVScrollbar();
  void RemoveVScrollbar();
  void CreateHScrollbar();
  void RemoveHScrollbar();
  Scroller* GetVScrollbar() const { return mVScrollbar; }
  Scroller* GetHScrollbar() const { return mHScrollbar; }

  bool AutoHidesScrollbars() const { return mAutoHideScrollbars; }
  void SetAutoHideScrollbars(bool autoHide) { mAutoHideScrollbars = autoHide; }
  void SetScrollbarWidth(Points width) { mScrollbarWidth = width; }
  Points ScrollbarOffset() const { return mScrollbarOffset; }
  void SetScrollbarOffset(Points offset) { mScrollbarOffset = offset; }

  void SetTextSize(float size) override;
  void SetTextUnit(FontUnit unit) override;

  // The wheel turns the vertical bar.
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;

  // Scrolls by a line when a drag comes within 3 points of the top or bottom edge.
  bool DragOver(DragItemObject* item, Points x, Points y) override;

 protected:
  ScrollingListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds);

  // A scroll bar's value changed, by the user or from code.
  virtual void ScrollerValueChanged(Scroller& scroller, int64_t oldValue, int64_t newValue) = 0;

  // The vertical scroll value, a row, and the first row shown. The row engine keeps them equal.
  int64_t mScrollY = 0;
  int64_t mTopRow = 0;

 private:
  Scroller* NewScrollbar(const Rect& rect);
  void SetScrollbarVisible(Scroller& bar, bool visible);
  // What follows when the vertical bar comes or goes.
  void Relayout();
  void PlaceScrollbars();

  class ScrollbarDelegate final : public ScrollerDelegate {
   public:
    explicit ScrollbarDelegate(ScrollingListbox& list) : mList(list) {}
    void ValueChanged(Scroller& scroller, int64_t oldValue, int64_t newValue) override {
      mList.ScrollerValueChanged(scroller, oldValue, newValue);
    }

   private:
    ScrollingListbox& mList;
  };

  ScrollbarDelegate mScrollbarDelegate{*this};
  bool mRowHeightValid = false;
  Points mRowHeight = 0;
  bool mHasHScrollbar = false;
  bool mHasVScrollbar = false;
  bool mAutoHideScrollbars = true;
  Scroller* mVScrollbar = nullptr;  // child panes, which go with the others
  Scroller* mHScrollbar = nullptr;
  Points mScrollbarWidth = 16;
  Points mScrollbarOffset = 0;
};

}  // namespace vell
