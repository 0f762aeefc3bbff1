#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "ui/control/control_pane.h"
#include "ui/databound/data_aware_class.h"
#include "ui/desktop/tooltip.h"
#include "ui/listbox/cell_listbox.h"
#include "ui/listbox/listbox_control.h"

namespace vell {

class EditControl;
struct EditKey;

// The pane of a language list box of either class: rows of cells that the application fills, with
// folders, check boxes, sorting, the list's events and its selection receivers. It is its own
// delegate and provider of the row engine.
//
// A handler may do anything to the list, close its window included. Whatever runs one holds an
// EventScope, stops when the scope says that the list closed, and looks its rows up again after
// the call, since the handler may have removed them.
class RuntimeListbox final : public CellListbox,
                             public DataAwareClass,
                             NuListboxDelegate,
                             NuListboxProvider {
 public:
  RuntimeListbox(ListboxControl& control, const PanePlace& place);
  ~RuntimeListbox() override;

  void Close() override;

  ListboxControl* Control() const;

  // Rows. Indexes are checked by the callers unless said otherwise.

  RowEntry* RowEntryAt(int64_t row) override;
  bool IsDataBound() const override;
  int64_t EntryCount() const { return static_cast<int64_t>(mRows.size()); }

  // A new row whose column-0 cell has the text: a child of the folder whose expand event is
  // running, else the last row. Answers its index, or -1 when the list takes no rows.
  int64_t AddRow(const string& text, int16_t folderState, bool redraw = true);
  // A row ends the edit before it goes in. Both answer the new row's index, or -1 when a handler
  // of the edit's end closed the list.
  int64_t AppendRow(std::unique_ptr<CellEntry> firstCell, int16_t depth, int16_t folderState,
                    bool redraw);
  int64_t InsertRow(int64_t index, std::unique_ptr<CellEntry> firstCell, int16_t depth,
                    int16_t folderState, bool redraw);
  void RemoveRow(int64_t row);
  void RemoveAllRows();
  void RemoveChildRows(int64_t row);
  // The first row after the row that is not deeper than it: where its next child goes.
  int64_t NextSiblingRow(int64_t row);

  bool IsRowExpanded(int64_t row);
  bool ExpandRow(int64_t row);
  bool CollapseRow(int64_t row);
  void SetFolder(int64_t row, bool folder);

  // Text. Row -1 or column -1 takes the whole list, a column or a row from text with tabs between
  // cells and line ends between rows. False with OutOfBoundsException pending for a bad index.
  bool SetCellText(int64_t row, int64_t column, const string& text, bool initialValue);
  // allRows: every row for -1, else that row; otherwise the selected rows. Rows are joined by line
  // ends, and the cells of a row by tabs when column is -1.
  string GetListText(bool allRows, int64_t row, int64_t column);
  void SetContentFromText(const string& text, bool initialValue);
  void ApplyInitialValue();

  void SetColumnCount(int64_t count) override;
  RuntimeObject* GetColumnTag(int64_t column) const;
  void SetColumnTag(int64_t column, RuntimeObject* tag);

  // Redraws; -1 stands for every row or column. A negative index below -1 raises.
  void InvalidateCell(int64_t row, int64_t column) override;
  void InvalidateRow(int64_t row) override { InvalidateCell(row, -1); }
  void InvalidateColumn(int64_t column) override { InvalidateCell(-1, column); }
  void InvalidateRowsFrom(int64_t row) override;
  void ColumnResized(int64_t column, bool byUser) override;
  void TextStyleChanged();

  Points RowHeight() override;
  void InvalidateRowHeight() override;
  void SetHierarchical(bool hierarchical);

  // Sorting. The sort keeps folders with their children and the selection with its rows.
  void SortByColumn(int64_t column) override;
  void HeaderPressed(int64_t column) override;

  // The row and column at a point of the window.
  bool CellFromPoint(Points x, Points y, int64_t& row, int64_t& column);

  // Data-binding receivers of the selection's changes.
  void AddSelectionReceiver(RuntimeObject* receiver);
  void RemoveSelectionReceiver(RuntimeObject* receiver);

  void RecalculateColumns() override;
  void CopySelectionToClipboard();
  // Editing in place. An edit is open while the editor's row and column are not -1.
  void StartCellEdit(int64_t row, int64_t column);
  void EditCell(int64_t row, int64_t column);
  // Answers where the edited row is afterwards, -1 once a handler has removed it.
  int64_t EndCellEdit(bool commit);
  // Ends an edit in place, keeping what was typed.
  void CommitCellEdit() { EndCellEdit(true); }
  bool IsCellEditable(int64_t row, int64_t column);
  bool IsEditOpen() const { return mEditRow != -1 && mEditColumn != -1; }
  // The edited row while an edit is open, else the first selected one.
  int64_t ListIndex() const { return IsEditOpen() && !mEndingEdit ? mEditRow : FirstSelectedRow(); }
  // The editor's language object, shown as visible only while an edit is open; Nil before the
  // first edit.
  RuntimeObject* CellEditorObject();
  void PositionCellEditor();
  void SetHorizontalScroll(Points x) override;
  void SetScrollX(Points x) override;
  void RowsRemoved(int64_t position, int64_t count) override;

  // The pane.
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  bool UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) override;
  void EnableMenuItems() override;
  bool MenuAction(RuntimeObject* item) override;
  void GotFocus() override;
  void LostFocus() override;
  // The pointer over a cell with a help tag shows the tag.
  void MouseMove(Points x, Points y) override;
  void MouseExit() override;
  void Deactivate() override;
  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override;
  void SetBoundsAndLayout(const Rect& bounds, bool resizing) override;
  void LayoutChanged() override;
  SubPane* FindDropTarget(DragItemObject* item, Points x, Points y) override;
  bool DragOver(DragItemObject* item, Points x, Points y) override;
  void DragExit(DragItemObject* item) override;
  void DropObject(DragItemObject* item, Points x, Points y) override;

 protected:
  uint8_t ColumnType(int64_t column) const override;
  bool ShowsDropIndicator() const override;
  bool IsValidReorderTarget() override;

 private:
  struct SortRun;
  struct DropTarget {
    int64_t row = -1;
    int64_t parentRow = -1;
    DropPosition position = DropPosition::kNowhere;
    int64_t depth = 0;
  };
  class CellEditorRouter;

  // NuListboxDelegate.
  void DoubleClick(NuListbox& list) override;
  void SelectionChanging(NuListbox& list) override;
  void SelectionChanged(NuListbox& list) override;
  void Scrolled(NuListbox& list, int32_t pixels) override;
  bool DragReorderRows(NuListbox& list, int64_t position, int64_t parentRow) override;

  // NuListboxProvider.
  void RouteMouseDown(const MouseEventInfo& event) override;
  bool RowClicked(int64_t row, const RowClick& click) override;

  void InstallListWidget();
  // Where the row with the serial is now, or -1 once it has gone.
  int64_t IndexOfSerial(uint32_t serial);
  void UpdateCellHelpTag(Points x, Points y);
  // The I-beam over the edited cell, and the control's own cursor again elsewhere.
  void UpdateEditCursor(Points x, Points y);
  void ClearWindowWidgetFocus();
  void HideCellHelpTag();
  bool HasMovedPastDragThreshold(Point from, Point to);
  void ResetDragState();
  // A press on a row of a list whose rows can be dragged: the row is selected, and a drag starts
  // once the pointer moves far enough.
  void PressRow(int64_t row, Point windowPoint);
  bool StartRowDragIfMoved(Points x, Points y);
  void StartRowDrag(int64_t row, Point pointer);
  bool TrackDragOverRow(DragItemObject* item, Points x, Points y);
  DropTarget ComputeDropTarget(Points x, Points y);
  // Puts in the drag state where the dragged rows are now, since handlers may have moved or
  // removed rows since the drag began.
  void FollowDraggedRows();
  void MoveDraggedRows();
  // The edit of the cell is open and not ending.
  bool IsEditing(int64_t row, int64_t column) const;
  void RetireCellEditor();
  void SetCellEditorVisible(bool visible);
  void HideCellEditor();
  void ScrollRowToVisible(int64_t row);
  void ScrollColumnToVisible(int64_t column);
  void ScrollCellToVisible(int64_t row, int64_t column);
  void CellEditorTextChanged();
  void CellEditorGotFocus();
  bool CellEditorKeyDown(EditControl& pane, const EditKey& key, CellEditorRouter& router);
  std::vector<SelectionRange> SortedSelection() const;
  bool IsInDisclosureTriangle(Point inRow, int64_t row);
  bool FireCellClick(int64_t row, int64_t column, Point inCell, Rect cellRect);
  bool ToggleCheckBoxCell(Point inCell, const Rect& cellRect, int64_t row, int64_t column);
  bool HandleDisclosureClick(int64_t row, const RowClick& click);
  void FireCellAction(int64_t row, int64_t column);
  void FireExpandRow(int64_t row);
  void FireCollapseRow(int64_t row);
  // The column under an offset from the row's left edge, and the offset within it; the column
  // count when the offset lies past the last column.
  int64_t ColumnUnderOffset(Points offset, Points& inColumn, Rect* columnRect, const Rect& rowRect);

  // AddRow for the rows that text makes, which count as the last rows added.
  int64_t AddRowFromText(const string& text, bool redraw = true);
  void SetRowFromTabbedText(int64_t row, const string& text);
  void SetColumnFromText(int64_t column, const string& text);

  void SortHierarchicalRange(SortRun& run, int64_t first, int64_t count, int32_t direction);
  void SortLevel(SortRun& run, int64_t first, int64_t count, int32_t direction);
  // A handler changed the rows during a sort: the rows are put back in the order so far and the
  // sort stops.
  void AbandonSort();

  // Rows of the list in order; during a sort of a level with a comparison handler, the level's rows
  // are lent to the sort, and RowEntryAt finds them through it.
  RowStore mRows;
  // Where the next child of the expanding folder goes, while the rows have not changed otherwise.
  struct {
    int64_t folder = -1;
    int64_t next = -1;
    uint64_t changes = 0;
  } mChildPlace;
  std::vector<ObjectHandle> mColumnTags{1};
  std::vector<ObjectHandle> mSelectionReceivers;
  SortRun* mSortRun = nullptr;
  ObjectHandle mCellEditorObject;
  std::unique_ptr<TooltipImp> mTooltip;
  // The cell whose help tag shows, by its place and its record, which is only compared.
  int64_t mHelpTagRow = -1;
  int64_t mHelpTagColumn = -1;
  const CellEntry* mHelpTagCell = nullptr;
  Points mAutoRowHeight = 0;
  bool mAutoRowHeightValid = false;
  bool mInCellAction = false;
  // The new editor takes its cell's text, which is no change that the edit made.
  bool mFillingCellEditor = false;
  // The sort event is running: a sort that its handler asks for is the list's own.
  bool mInColumnSorted = false;
  bool mMouseDownHandled = false;
  bool mMouseIsDown = false;
  uint8_t mExpandNesting = 0;
  // The folder whose expand event is running, by its place and by its serial, since the handler
  // may move it.
  int32_t mExpandingRow = -1;
  uint32_t mExpandingSerial = 0;
  int32_t mPressedRow = -1;
  Point mPressPoint = {-1, -1};
  Point mLastPress;
  // The rows of a reorder drag, and the change count of the rows when their places were found.
  std::vector<uint32_t> mDraggedSerials;
  uint64_t mDraggedChanges = 0;
};

}  // namespace vell
