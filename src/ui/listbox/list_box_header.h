#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/input/mouse_cursor.h"
#include "ui/listbox/common_listbox.h"

namespace vell {

// The headings of a list box's columns, a child pane of the list that the list creates and places
// (CommonListbox::UpdateHeader). It draws a cell per column in the theme's button look with the
// heading and, on the sorted column, a triangle; a press on a heading tells the list HeaderPressed
// and turns round the sort direction of the column already sorted, and a drag on a resizable
// column's right edge resizes it. Each cell is first offered to the paint delegate.
//
// The list hands presses in the header on to MouseDown, which takes the mouse capture, so that the
// drags and the release come here. MouseMove and MouseExit are the list's to pass on as the pointer
// moves over the header. Points are in the window's coordinates, except that MouseMove, as every
// pane's, takes one relative to the header.
class ListBoxHeader : public SubPane {
 public:
  void SetSortColumn(int32_t column);
  int32_t SortColumn() const { return mSortColumn; }

  // The cell of a column in the window's coordinates; the column count stands for the rest of the
  // header after the last column.
  Rect ColumnRect(int32_t column);

  // The column whose heading is at a point, or -1.
  int32_t ColumnAt(Points x, Points y);

  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  void MouseMove(Points x, Points y) override;
  void MouseExit() override;

  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;
  void DrawContentInto(const GraphicsRef& graphics) override;

 protected:
  ListBoxHeader(CommonListbox& list, int32_t panelIndex, const Rect& bounds,
                HeaderPaintDelegate* delegate);

  // The theme's button in the state of the column.
  virtual void DrawColumnBackground(Graphics& graphics, const Rect& cell, int32_t column) = 0;

  enum class CellState { kNormal, kHot, kActive };
  CellState StateOf(int32_t column) const;

 private:
  struct Hit {
    int32_t column = -1;
    int32_t resizeColumn = -1;
  };

  Hit HitTest(Points x, Points y);
  // The cells of the columns and of the rest after them.
  std::vector<Rect> ColumnRects();
  void PaintColumns(Graphics& graphics);
  // A press is held while the header has the mouse capture; one that a dialog or a menu took over
  // ends without a release.
  bool HoldsPress() const;
  bool IsResizing() const;
  bool ShowsPressed(int32_t column) const;
  void InvalidateHeaderColumn(int32_t column);
  void SetupHeaderText(Graphics& graphics);
  void DrawColumnContent(Graphics& graphics, const Rect& cell, int32_t column);
  void DrawSortIndicator(Graphics& graphics, const Rect& cell, int32_t column);
  void UpdateCursor(Points x, Points y);
  void ShowCursor(std::unique_ptr<MouseCursor> cursor);

  // A cursor made for the point, or null for the list's own.
  std::unique_ptr<MouseCursor> CursorFor(Points x, Points y);

  CommonListbox& mList;
  HeaderPaintDelegate* const mPaintDelegate;
  int32_t mSortColumn = -1;
  int32_t mHotColumn = -1;
  int32_t mPressedColumn = -1;  // pressed or being resized
  bool mResizing = false;
  bool mPressed = false;  // the pressed heading is under the mouse
};

// Made by the list. The delegate is not owned, and lives as long as the header.
ListBoxHeader* NewListBoxHeader(CommonListbox& list, int32_t panelIndex, const Rect& bounds,
                                HeaderPaintDelegate* delegate);

}  // namespace vell
