#pragma once

#include <cstdint>
#include <vector>

#include "graphics/drawing/graphics.h"
#include "ui/listbox/list_rows.h"
#include "ui/listbox/nu_listbox.h"
#include "values/color/color.h"

namespace vell {

// Where a dragged item would land among the rows.
enum class DropPosition : int64_t {
  kOnRow = 0,
  kAfterRow = 1,
  kNowhere = 2,
  kAfterAllRows = 3,
};

// A drag over the rows, as the drag code keeps it and the painting shows it.
struct RowDragState {
  bool dragOver = false;
  bool dropAccepted = true;
  bool reordering = false;
  int32_t dropDepth = 0;
  int32_t dropRow = -1;
  int32_t dropParentRow = -1;
  DropPosition dropPosition = DropPosition::kNowhere;
  std::vector<int64_t> draggedRows;
};

// Grid line styles of the newer list, the same in both directions.
enum GridLineStyle : int32_t {
  kGridLinesNone = 0,
  kGridLinesHorizontal = 6,
  kGridLinesVertical = 7,
  kGridLinesBoth = 8,
};

// Border styles of a cell side, and of the grid lines of the classic list. Only those above
// kBorderNone draw.
enum BorderStyle : int32_t {
  kBorderDefault = 0,
  kBorderNone = 1,
  kBorderDotted = 2,
  kBorderThin = 3,
  kBorderThick = 4,
  kBorderDouble = 5,
};

// The list box with rows of cells: what each row and cell shows, and how the application takes
// part in painting through its paint events. The rows themselves, their content and what the user
// does with them belong to the run-time list box above, which answers the hooks at the end.
//
// Rectangles are in the window's coordinates; a row's cell rectangle is that of its column within
// the row, moved by the horizontal scroll.
class CellListbox : public NuListbox {
 public:
  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;

  // The list's background, the unselected rows' colour.
  void FillBackground(Graphics& graphics, const Rect& rect);

  // The full rectangle of a cell; rows above the first visible one lie above the row area.
  Rect GetCellRect(int64_t row, int64_t column);
  // Where the cell's text goes, as painting lays it out, or the cell's rectangle when there is no
  // such cell.
  Rect GetCellTextRect(int64_t row, int64_t column);
  // Where the disclosure triangle of a row was last painted.
  Rect GetRowDisclosureRect(int64_t row);
  Rect GetCheckBoxRect(int64_t row, int64_t column);
  // The left end of the drop line, and of a hierarchical row's content, at a depth.
  Points GetDropLineLeft(int64_t depth);

  // The cell of a row and column, made when asked to and the row exists. Null while the rows come
  // from bound data.
  CellEntry* FindCell(int64_t row, int64_t column, bool create);

  // What a cell takes from its column unless it has a value of its own. Columns outside 0 to 255
  // give 0.
  int32_t GetCellType(int64_t row, int64_t column);
  int32_t GetCellAlignment(int64_t row, int64_t column);
  Points GetCellAlignmentOffset(int64_t row, int64_t column);
  float GetCellTextSize(int64_t row, int64_t column);

  // Borders. A style of 0 on a side that two cells share gives way to the other cell's, and
  // where both are 0, to the list's grid lines.
  int32_t GetCellBorder(CellSide side, int64_t row, int64_t column, bool combine);
  void SetCellBorder(CellSide side, int64_t row, int64_t column, int32_t style);
  // A new reference, or Nil.
  ObjectHandle GetCellBorderColor(int64_t row, int64_t column);
  void SetCellBorderColor(int64_t row, int64_t column, RuntimeObject* color);
  void SetCellCheckState(int64_t row, int64_t column, int32_t state);

  int32_t GridLinesHorizontal() const { return mGridLinesHorizontal; }
  int32_t GridLinesVertical() const { return mGridLinesVertical; }
  void SetGridLines(int32_t horizontal, int32_t vertical);

  bool IsHierarchical() const { return mHierarchical; }
  void BeginHeaderPaint() override;
  // The header asks these before it paints a cell of its own.
  bool PaintHeaderBackground(Graphics& graphics, const Rect& cell, int32_t column) override;
  bool PaintHeaderContent(Graphics& graphics, const Rect& cell, int32_t column) override;

  // The pane: the header and the editor follow the list's visibility, and the scroll bar follows
  // the columns.
  void StateChanged(PaneState state) override;
  void SetVisible(bool visible) override;
  void ShowWidget(bool show) override;
  ChildContainer GetChildContainer(SubPane* child) override;
  // The list's own panes stay with it: the scroll bars, the header and the editor.
  void MoveChildrenToParent() override;

 protected:
  CellListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent,
              int32_t panelIndex, int64_t selectionType, const Rect& bounds);

  // What the run-time list box answers.

  // Null for a row outside the list, and while the rows come from bound data.
  virtual RowEntry* RowEntryAt(int64_t row) = 0;
  virtual bool IsDataBound() const = 0;
  // The type that the cells of a column take unless they have their own.
  virtual uint8_t ColumnType(int64_t column) const = 0;
  virtual bool ShowsDropIndicator() const = 0;
  // Whether the reorder drag's drop position lies outside the dragged rows and their children.
  virtual bool IsValidReorderTarget() = 0;
  // The columns' widths follow the control's settings again, as when it is first shown.
  virtual void RecalculateColumns() = 0;

  // The text colour of a cell.
  virtual RGBAColor GetCellTextColor(int64_t column, bool selected);

  bool mHierarchical = false;
  int32_t mGridLinesHorizontal = 0;  // a BorderStyle in a classic list, else a GridLineStyle
  int32_t mGridLinesVertical = 0;
  // The in-place editor, a child pane, and the cell that it edits, -1 and -1 for none.
  SubPane* mCellEditor = nullptr;
  int32_t mEditRow = -1;
  int32_t mEditColumn = -1;
  bool mEndingEdit = false;
  RowDragState mDragState;

 private:
  struct PaintPass;
  class EventGraphics;
  struct Layout;
  enum class HeaderPart { kBackground, kContent };

  bool FireHeaderPaint(HeaderPart part, Graphics& graphics, const Rect& cell, int32_t column);

  // The rows and columns in view as a paint is about to show them.
  Layout CurrentLayout();
  void PaintRows(PaintPass& pass);
  void PaintRow(PaintPass& pass, int64_t row, const Rect& rowRect, bool selected);
  void PaintRowPastEnd(PaintPass& pass, int64_t row, const Rect& rowRect);
  void PaintRowBackground(Graphics& graphics, const Rect& rect, bool selected);
  void PaintBlankCell(PaintPass& pass, const Rect& cell, int64_t row, int64_t column,
                      bool selected);
  void PaintBorder(Graphics& graphics);
  bool RectNeedsPaint(const Rect& rect, const std::vector<Rect>& areas) const;
  bool FireCellBackgroundPaint(PaintPass& pass, const Rect& cell, int64_t row, int64_t column,
                               bool selected);
  bool IsDropOnRowShown() const;
  bool IsDropLineShown() const;
  void PaintReorderDropLine(Graphics& graphics);
  void DrawDropLine(Graphics& graphics, int64_t row, int64_t depth);
  // A frame one point wide on the inside edges of the rectangle, in whole pixels.
  static void FrameRect(Graphics& graphics, const Rect& rect);
  // The columns that painting visits: the filler column after the last one exists only while there
  // are fewer than the most.
  int64_t PaintedColumnCount() const;

  void PaintCell(PaintPass& pass, const Rect& cell, int64_t row, int64_t column, bool selected);
  void DrawCellText(PaintPass& pass, const Rect& textRect, int64_t row, int64_t column,
                    bool selected);
  // Where the line of a cell's text that it shows starts in its text rectangle.
  Points GetCellTextOffset(Graphics& graphics, const Rect& textRect, const string& line,
                           int64_t row, int64_t column, string& suffix);
  void PaintCellPicture(Graphics& graphics, const Rect& textRect, const CellEntry& cell,
                        Points offset);
  Rect GetDisclosureRect(int64_t row, const Rect& cell);
  // The indentation of a cell's text, and the text rectangle that follows from it.
  Rect LaidOutTextRect(Rect textRect, int64_t row, int64_t column);
  void PaintDisclosureTriangle(Graphics& graphics, const Rect& rect, bool expanded);
  // `cell` is the rectangle that the cell is painted in, which drawing into another context moves.
  void PaintCellCheckBox(Graphics& graphics, const Rect& cell, int64_t row, int64_t column,
                         const CellEntry* entry);

  void PaintCellBorders(Graphics& graphics, const Rect& cell, int64_t row, int64_t column);
  Points GetBorderThickness(CellSide side, int64_t row, int64_t column);
  Rect GetCellBorderRect(const Rect& cell, int64_t row, int64_t column);
  void DrawBorderLine(Graphics& graphics, bool vertical, int32_t style, Point from, Point to);

  // The header and editor follow a list that is being shown.
  void ShowChildren(bool editorWasVisible);
  bool IsEditing() const { return mEditRow != -1 && mEditColumn != -1; }
};

}  // namespace vell
