#pragma once

#include <cstdint>
#include <vector>

#include "ui/input/double_click_tester.h"
#include "ui/listbox/scrolling_listbox.h"

namespace vell {

class NuListbox;

// Whoever hears of what the user does with the rows. Each call may run an application's handler,
// which may close the list.
class NuListboxDelegate {
 public:
  virtual ~NuListboxDelegate() = default;

  virtual void DoubleClick(NuListbox& /*list*/) {}
  // Before and after a change of the selection, once for each gesture or call.
  virtual void SelectionChanging(NuListbox& /*list*/) {}
  virtual void SelectionChanged(NuListbox& /*list*/) {}
  // The rows moved down by that many pixels, or up for a negative number.
  virtual void Scrolled(NuListbox& /*list*/, int32_t /*pixels*/) {}
  // True when the application moved the dragged rows itself.
  virtual bool DragReorderRows(NuListbox& /*list*/, int64_t /*position*/, int64_t /*parentRow*/) {
    return false;
  }
};

// A press on a row, relative to the row's top-left corner.
struct RowClick {
  Point position;
  int32_t clickCount = 1;
  int32_t modifiers = 0;
  MouseButton button = MouseButton::kPrimary;
};

// What the rows themselves do with presses: the class that knows what a row holds.
class NuListboxProvider {
 public:
  virtual ~NuListboxProvider() = default;

  // A press above the rows, where the header is.
  virtual void RouteMouseDown(const MouseEventInfo& event) = 0;

  // True when the press was used inside the row (a check box, a disclosure triangle, an editable
  // cell), and the selection is then left as it is.
  virtual bool RowClicked(int64_t row, const RowClick& click) = 0;
};

// Rows selected together: [first, first + count).
struct SelectionRange {
  int32_t first;
  int32_t count;
};

// The row engine of a list box: how many rows there are, which are selected, the focus row, the
// selection by mouse and keys (single or multiple, with Shift and Control, by dragging), the double
// click, and scrolling by rows and by the wheel. What a row holds, how it is painted and what a
// press inside it means belong to the class above and to its provider.
//
// The selection is a list of ranges, newest first, which are neither sorted nor merged, except that
// a row selected next to a range joins the first such range. The delegate hears SelectionChanging
// before and SelectionChanged after a change, but only while no gesture is under way: a press
// raises the batch count and its release lowers it again and sends the one SelectionChanged.
class NuListbox : public ScrollingListbox {
 public:
  ~NuListbox() override;

  int64_t RowCount() const override { return mRowCount; }

  // Selection.

  bool IsRowSelected(int64_t row) const;
  int64_t SelectedRowCount() const;
  // -1 when none is.
  int64_t FirstSelectedRow() const;
  int64_t LastSelectedRow() const;
  bool IsMultipleSelection() const { return mSelectionType == 1; }
  int64_t SelectionType() const { return mSelectionType; }
  void SetSelectionType(int64_t type) { mSelectionType = type; }
  bool RequiresSelection() const { return mRequiresSelection; }
  void SetRequiresSelection(bool required) { mRequiresSelection = required; }

  // Newest first, as the list walks them.
  const std::vector<SelectionRange>& SelectionRanges() const { return mSelection; }

  // Neither notifies.
  void ClearSelection();
  // A row outside the list clears the selection.
  void SelectOnly(int64_t row, bool scroll);
  void SelectRow(int64_t row, bool select);
  // Every row between the two, or the one that is a row.
  void SelectRange(int64_t from, int64_t to);
  void SelectAll();

  // Holds the delegate's notices back while above 0; the last release sends none of its own.
  void BeginSelectionBatch() { ++mSelectionBatch; }
  void EndSelectionBatch() { mSelectionBatch = std::max<int16_t>(mSelectionBatch - 1, 0); }
  int16_t SelectionBatch() const { return mSelectionBatch; }
  // While above 0, selection changes neither redraw rows nor scroll.
  void SuppressRowRedraw() { ++mSuppressRowRedraw; }
  void AllowRowRedraw() {
    mSuppressRowRedraw = mSuppressRowRedraw > 0 ? mSuppressRowRedraw - 1 : 0;
  }

  // The focus row, drawn with a frame while the list has the focus.
  int64_t FocusRow() const { return mFocusRow; }
  void HideFocusRow();
  void ShowFocusRow(int64_t row);
  virtual void SetShowFocusRow(bool show) { mShowFocusRow = show; }
  bool ShowsFocusRow() const { return mShowFocusRow; }
  bool HasFocus() const { return mHasFocus; }

  // Rows came or went. Inserting leaves the scroll bar to be brought up to date soon, once for a
  // run of inserts.
  void RowsInserted(int64_t position, int64_t count, bool redraw);
  // Brings the scroll bar up to date at once if rows went in since it last was, for whoever reads
  // the row area or the columns' widths, which follow the bar.
  void UpdateScrollbarForInsertedRows();
  virtual void RowsRemoved(int64_t position, int64_t count);
  void SetRowCount(int64_t count) { mRowCount = static_cast<int32_t>(count); }

  // Scrolling.

  int64_t TopRow() const { return static_cast<int32_t>(mScrollY); }
  // Without a vertical scroll bar the row is held where a bar would hold it.
  void SetTopRow(int64_t row);
  bool IsRowInView(int64_t row);
  int64_t LastRowThatFits();
  void ScrollRowIntoView(int64_t row);
  void ScrollRowsTo(int64_t oldTop, int64_t newTop);
  virtual void SetScrollX(Points x) { mScrollX = x; }
  virtual void SetHorizontalScroll(Points /*x*/) {}

  struct RowHit {
    int64_t row = -1;
    Point inRow;  // the point relative to the row's top-left corner
  };

  // The row at a point of the window, if it is in the row area.
  RowHit RowAtPoint(Points x, Points y);

  // The visible part of rows [first, first + count), and that part within the row area.
  bool GetRowsBounds(int64_t first, int64_t count, Rect& rows, Rect& clipped);

  void InvalidateRowArea();

  // Drag settings, which the class above carries out.
  bool EnablesDrag() const { return mEnableDrag; }
  void SetEnableDrag(bool enable) { mEnableDrag = enable; }
  bool EnablesDragReorder() const { return mEnableDragReorder; }
  void SetEnableDragReorder(bool enable) { mEnableDragReorder = enable; }

  // The pane.

  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;
  void GotFocus() override;
  void LostFocus() override;
  bool AcceptFocus() override;
  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override;
  void StateChanged(PaneState state) override;
  bool GetFocusRingBounds(Rect& bounds) override;
  virtual bool TakesFocusOnClick() { return true; }

 protected:
  // Neither the delegate nor the provider is owned; the provider must be given.
  NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent,
            int32_t panelIndex, int64_t selectionType, const Rect& bounds);

  NuListboxDelegate* Delegate() const { return mDelegate; }

  void ScrollerValueChanged(Scroller& scroller, int64_t oldValue, int64_t newValue) override;
  // The release of a press that left a selection of several rows to a drag that did not come.
  void SelectPressedRowAlone();

  // The double-click tester, the last row clicked and whether the pointer has moved off it since.
  DoubleClickTester mClickTester;
  int32_t mLastClickRow = -1;
  int32_t mClickStartSelection = -1;
  bool mDragMoved = false;
  bool mDragDeselects = false;
  // A plain press on a row of a selection of several, in a list whose rows can be dragged, leaves
  // the selection to the drag; a release without a drag selects that row alone. -1 for none.
  int32_t mSelectOnRelease = -1;
  // The row of the press that the provider is hearing of, where rows put in or taken out by its
  // handlers have moved it; -1 once they have taken it out.
  int64_t ClickedRow() const { return mClickedRow; }

 private:
  void NotifyChanging();
  void NotifyChanged();
  // Lowers the batch count, and at 0 sends SelectionChanged.
  void EndGesture();
  // The last top row that a vertical scroll bar allows: the one at which the last rows fill the
  // list, or the top row itself while it is still a row.
  int64_t LastTopRow();
  void MoveSelectionTo(int64_t row);
  bool KeyUpOrDown(bool isUp, bool extends);
  void ScheduleScrollbarUpdate();

  std::vector<SelectionRange> mSelection;
  NuListboxDelegate* const mDelegate;
  NuListboxProvider* const mProvider;
  int32_t mRowCount = 0;
  int32_t mFocusRow = -1;
  bool mHasFocus = false;
  int64_t mSelectionType;
  int64_t mAnchorRow = -1;
  bool mShowFocusRow = true;
  bool mEnableDrag = false;
  bool mEnableDragReorder = false;
  bool mRequiresSelection = false;
  bool mScrollbarUpdatePending = false;
  int32_t mClickedRow = -1;
  int16_t mSelectionBatch = 0;
  uint16_t mSuppressRowRedraw = 0;
};

}  // namespace vell
