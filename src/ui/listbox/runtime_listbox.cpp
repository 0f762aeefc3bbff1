// The rows and cells of the run-time list box, their text, and the hierarchy of folder rows.

#include "ui/listbox/runtime_listbox.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/listbox/list_box_header.h"
#include "ui/listbox/list_text.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/pane/event_scope.h"
#include "ui/textedit/edit_control.h"

namespace vell {
namespace {

// Rows whose removal is under way, innermost last: a handler run by a removal may remove the same
// row again, which then only returns.
std::vector<const RowEntry*>& CondemnedRows() {
  static std::vector<const RowEntry*> rows;
  return rows;
}

bool IsCondemned(const RowEntry* entry) {
  const auto& rows = CondemnedRows();
  return std::find(rows.begin(), rows.end(), entry) != rows.end();
}

// Lets go of the rows that a removal further up the stack will delete.
void ReleaseCondemned(std::vector<std::unique_ptr<RowEntry>>& rows) {
  for (auto& entry : rows) {
    if (entry && IsCondemned(entry.get())) (void)entry.release();
  }
}

std::unique_ptr<CellEntry> NewFirstCell(const string& text) {
  auto cell = std::make_unique<CellEntry>(0);
  cell->SetText(text);
  return cell;
}

string Utf8Field(std::string_view bytes) { return string(bytes, kEncodingUTF8); }

}  // namespace

void RaiseOutOfBounds() { RaiseFrameworkException(OutOfBoundsExceptionClass); }

RuntimeListbox::RuntimeListbox(ListboxControl& control, const PanePlace& place)
    : CellListbox(this, this, place.parent, place.panelIndex, control.mSelectionType & 0xFF ? 1 : 0,
                  place.bounds),
      DataAwareClass(control, BoundControlKind::kListBox) {
  for (int64_t column = 0; column < kMaxListColumns; ++column) {
    SetHeading(column, string(std::to_string(column).c_str(), kEncodingASCII));
  }
  SetTextFont(control.mFont.name);
  SetTextSize(control.mFont.size > 0 ? control.mFont.size : kListTextSizeIfNone);
  SetTextUnit(static_cast<FontUnit>(control.mFont.unit));
  SetTextStyle(GetControlFontStyle(control.mFont).StyleBits());
  SetColumnCount(1);
  SetSortedColumn(-1);
  mGridLinesHorizontal = Saturate<int32_t>(control.mGridLinesHorizontal);
  mGridLinesVertical = Saturate<int32_t>(control.mGridLinesVertical);
  SetBorder(control.mBorder);
  InstallListWidget();
  mTooltip = TooltipImp::Create(*this);
}

RuntimeListbox::~RuntimeListbox() = default;

ListboxControl* RuntimeListbox::Control() const {
  return static_cast<ListboxControl*>(GetRunControl());
}

void RuntimeListbox::Close() {
  AbandonSort();
  // The edit ends before its cell goes.
  {
    const EventScope scope(*this);
    EndCellEdit(true);
  }
  RetireCellEditor();
  UnbindFromDataControl();
  HideCellHelpTag();
  if (ListboxControl* control = Control()) {
    control->mGotFocusReceivers.Clear();
    control->mLostFocusReceivers.Clear();
  }
  // Released after the list is empty: a row's tag may reach back into the list when it goes.
  auto rows = mRows.TakeAll();
  ReleaseCondemned(rows);
  SetRowCount(0);
  const auto receivers = std::move(mSelectionReceivers);
  mSelectionReceivers.clear();
  CellListbox::Close();
}

bool RuntimeListbox::IsDataBound() const {
  const ListboxControl* control = Control();
  return control && control->mBoundData;
}

RowEntry* RuntimeListbox::RowEntryAt(int64_t row) {
  if (row < 0 || row >= EntryCount() || IsDataBound()) return nullptr;
  if (mSortRun) {
    if (RowEntry* lent = mSortRun->LentRow(row)) return lent;
  }
  return mRows[static_cast<size_t>(row)].get();
}

uint8_t RuntimeListbox::ColumnType(int64_t column) const {
  const ListboxControl* control = Control();
  if (!control || column < 0 || column >= kMaxListColumns) return 0;
  return control->mColumnTypes[static_cast<size_t>(column)];
}

bool RuntimeListbox::ShowsDropIndicator() const {
  const ListboxControl* control = Control();
  return control && control->mShowDropIndicator;
}

// Adding and removing rows.

int64_t RuntimeListbox::AddRow(const string& text, int16_t folderState, bool redraw) {
  if (IsDataBound()) return -1;
  // A new row ends the edit, whose handlers may change the rows before the new one's place is
  // found.
  if (IsEditOpen()) {
    const EventScope scope(*this);
    CommitCellEdit();
    if (scope.Closed() || IsDataBound()) return -1;
  }
  // The handler may have moved the folder, or removed it, after which the row goes at the end.
  const RowEntry* folder = mExpandNesting ? RowEntryAt(mExpandingRow) : nullptr;
  if (mExpandNesting && (!folder || folder->serial != mExpandingSerial)) {
    mExpandingRow = Saturate<int32_t>(IndexOfSerial(mExpandingSerial));
    folder = RowEntryAt(mExpandingRow);
  }
  // While the rows are being removed, their count may still include rows that have left.
  if (folder && mExpandingRow < RowCount()) {
    const bool placeHolds =
        mChildPlace.folder == mExpandingRow && mChildPlace.changes == mRows.Changes();
    const int64_t at = placeHolds ? mChildPlace.next : NextSiblingRow(mExpandingRow);
    const auto depth = static_cast<int16_t>(folder->depth + 1);
    const int64_t row = InsertRow(at, NewFirstCell(text), depth, folderState, redraw);
    if (row >= 0) mChildPlace = {mExpandingRow, row + 1, mRows.Changes()};
    return row;
  }
  return AppendRow(NewFirstCell(text), 0, folderState, redraw);
}

int64_t RuntimeListbox::AppendRow(std::unique_ptr<CellEntry> firstCell, int16_t depth,
                                  int16_t folderState, bool redraw) {
  AbandonSort();
  if (IsEditOpen()) {
    const EventScope scope(*this);
    CommitCellEdit();
    if (scope.Closed()) return -1;
  }
  const int64_t index = EntryCount();
  mRows.push_back(std::make_unique<RowEntry>(std::move(firstCell), depth, folderState));
  RowsInserted(index, 1, redraw);
  return index;
}

int64_t RuntimeListbox::InsertRow(int64_t index, std::unique_ptr<CellEntry> firstCell,
                                  int16_t depth, int16_t folderState, bool redraw) {
  AbandonSort();
  index = std::clamp<int64_t>(index, 0, EntryCount());
  if (IsEditOpen()) {
    const EventScope scope(*this);
    CommitCellEdit();
    if (scope.Closed()) return -1;
    index = std::clamp<int64_t>(index, 0, EntryCount());
  }
  mRows.Insert(static_cast<size_t>(index),
               std::make_unique<RowEntry>(std::move(firstCell), depth, folderState));
  RowsInserted(index, 1, redraw);
  return index;
}

void RuntimeListbox::RemoveRow(int64_t row) {
  if (IsDataBound() || row < 0 || row >= EntryCount()) return;
  AbandonSort();
  const RowEntry* entry = mRows[static_cast<size_t>(row)].get();
  if (!entry || IsCondemned(entry)) return;
  CondemnedRows().push_back(entry);
  const auto place = [&] {
    auto& rows = mRows.Flat();
    return std::find_if(rows.begin(), rows.end(),
                        [&](const auto& candidate) { return candidate.get() == entry; });
  };
  std::unique_ptr<RowEntry> removed;
  {
    const EventScope scope(*this);
    // The edit ends first, since the handlers of its commit may sort the rows and so move this one.
    EndCellEdit(!(mCellEditor && row == mEditRow));
    // The row leaves before the selection's handlers run, which see the rows that remain.
    auto& rows = mRows.Flat();
    const auto at = place();
    if (at != rows.end()) {
      const int64_t index = at - rows.begin();
      removed.reset(at->release());
      rows.erase(at);
      if (!scope.Closed()) RowsRemoved(index, 1);
    }
  }
  // Whatever emptied the list meanwhile left this entry to be deleted here.
  if (!removed) removed.reset(const_cast<RowEntry*>(entry));
  SetRowCount(EntryCount());
  auto& condemned = CondemnedRows();
  if (VELL_CHECK(!condemned.empty() && condemned.back() == entry)) condemned.pop_back();
}

void RuntimeListbox::RemoveAllRows() {
  AbandonSort();
  CommitCellEdit();
  if (IsDataBound()) {
    mRows.clear();
    RowsRemoved(0, RowCount());
    return;
  }
  // The old rows leave the list before the selection event, so that the rows that its handler adds
  // stay. Rows that a removal further up has condemned are left to it.
  std::vector<std::unique_ptr<RowEntry>> old = mRows.TakeAll();
  const int64_t count = RowCount();
  {
    const EventScope scope(*this);
    RowsRemoved(0, count);
  }
  ReleaseCondemned(old);
  old.clear();
  SetRowCount(EntryCount());
}

void RuntimeListbox::RemoveChildRows(int64_t row) {
  if (IsDataBound() || !mHierarchical || !RowEntryAt(row)) return;
  const EventScope scope(*this);
  AbandonSort();
  const auto childrenEnd = [&] {
    const int16_t depth = mRows[static_cast<size_t>(row)]->depth;
    int64_t end = row + 1;
    while (end < EntryCount() && mRows[static_cast<size_t>(end)]->depth > depth) ++end;
    return end;
  };
  // The edit ends first, since its row is known by its index, which the removal changes. The
  // handlers of its end may move the folder, which is then found by its serial.
  if (IsEditOpen()) {
    const uint32_t serial = mRows[static_cast<size_t>(row)]->serial;
    const int64_t end = childrenEnd();
    EndCellEdit(!(row < mEditRow && mEditRow < end));
    if (scope.Closed()) return;
    row = IndexOfSerial(serial);
    if (row < 0) return;
  }
  const int64_t end = childrenEnd();
  if (end == row + 1) return;
  // The children leave together, in one pass, before the handlers that their going runs. Those
  // that a removal further up has condemned are left to it.
  auto& rows = mRows.Flat();
  const auto first = rows.begin() + row + 1;
  std::vector<std::unique_ptr<RowEntry>> children(std::make_move_iterator(first),
                                                  std::make_move_iterator(rows.begin() + end));
  rows.erase(first, rows.begin() + end);
  CellListbox::RowsRemoved(row + 1, end - row - 1);
  ReleaseCondemned(children);
  SetRowCount(EntryCount());
}

int64_t RuntimeListbox::NextSiblingRow(int64_t row) {
  const RowEntry* entry = RowEntryAt(row);
  if (!entry) return RowCount();
  const int64_t count = RowCount();
  for (int64_t next = row + 1; next < count; ++next) {
    const RowEntry* other = RowEntryAt(next);
    if (other && other->depth <= entry->depth) return next;
  }
  return count;
}

// Folders.

bool RuntimeListbox::IsRowExpanded(int64_t row) {
  const RowEntry* entry = RowEntryAt(row);
  return entry && entry->folderState == 1;
}

bool RuntimeListbox::ExpandRow(int64_t row) {
  RowEntry* entry = RowEntryAt(row);
  if (!entry || entry->folderState != 0) return false;
  const EventScope scope(*this);
  entry->folderState = 1;
  FireExpandRow(row);
  if (scope.Closed()) return true;
  InvalidateRowsFrom(row);
  return true;
}

bool RuntimeListbox::CollapseRow(int64_t row) {
  RowEntry* entry = RowEntryAt(row);
  if (!entry || entry->folderState != 1) return false;
  const EventScope scope(*this);
  const uint32_t serial = entry->serial;
  FireCollapseRow(row);
  if (scope.Closed()) return true;
  // The handler may have moved or removed the folder, or expanded it again, after which it keeps
  // its rows, those that the expand added among them.
  const int64_t now = IndexOfSerial(serial);
  if (now < 0) return true;
  if (IsRowExpanded(now)) return true;
  RemoveChildRows(now);
  if (!scope.Closed()) InvalidateRowsFrom(now);
  return true;
}

void RuntimeListbox::SetFolder(int64_t row, bool folder) {
  RowEntry* entry = RowEntryAt(row);
  if (!entry || entry->IsFolder() == folder) return;
  if (folder) {
    entry->folderState = 0;
    return InvalidateRow(row);
  }
  int64_t now = row;
  if (entry->folderState == 1) {
    const EventScope scope(*this);
    const uint32_t serial = entry->serial;
    CollapseRow(row);
    if (scope.Closed()) return;
    now = IndexOfSerial(serial);
    if (now < 0) return;
    // A row that is no folder has no children, whatever the collapse's handler opened.
    if (IsRowExpanded(now)) {
      RemoveChildRows(now);
      if (scope.Closed()) return;
      now = IndexOfSerial(serial);
      if (now < 0) return;
    }
    entry = mRows[static_cast<size_t>(now)].get();
  }
  entry->folderState = -1;
  InvalidateRow(now);
}

// A row's place now, found by its serial: a handler may have deleted the row and made another at
// its address. -1 when it is gone.
int64_t RuntimeListbox::IndexOfSerial(uint32_t serial) {
  const auto& rows = mRows.Flat();
  const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& candidate) {
    return candidate && candidate->serial == serial;
  });
  return at == rows.end() ? -1 : at - rows.begin();
}

// Text.

bool RuntimeListbox::SetCellText(int64_t row, int64_t column, const string& text,
                                 bool initialValue) {
  if (IsDataBound()) return true;
  // A whole row past the last one is reached by adding rows, which none past the most can be.
  const bool isRowOut = row >= RowCount() && (column != -1 || row >= kMaxListRows);
  if (row < -1 || isRowOut || column < -1 || column >= kMaxListColumns) {
    RaiseOutOfBounds();
    return false;
  }
  if (row == -1 && column == -1) {
    SetContentFromText(text, initialValue);
  } else if (row == -1) {
    SetColumnFromText(column, text);
  } else if (column == -1) {
    SetRowFromTabbedText(row, text);
  } else {
    RowEntry* entry = RowEntryAt(row);
    if (!entry) return true;
    CellEntry* cell = entry->FindCell(column);
    if (!cell) cell = &entry->AppendCell(static_cast<uint8_t>(column));
    cell->SetText(text);
    InvalidateCell(row, column);
  }
  return true;
}

string RuntimeListbox::GetListText(bool allRows, int64_t row, int64_t column) {
  if (allRows && (row < -1 || row >= RowCount() || column < -1 || column >= kMaxListColumns)) {
    RaiseOutOfBounds();
    return {};
  }
  if (IsDataBound()) return {};
  std::string text;
  bool isFirst = true;
  // While an edit ends its text is the cell's, stored or thrown away; the editor's is no longer it,
  // and a handler of the end may have moved another row to the edited one's index.
  const auto* editor =
      IsEditOpen() && !mEndingEdit ? static_cast<EditControl*>(mCellEditor) : nullptr;
  const auto appendRow = [&](int64_t at) {
    const RowEntry* entry = RowEntryAt(at);
    if (!entry) return;
    if (!std::exchange(isFirst, false)) text += '\n';
    if (column != -1) {
      if (editor && at == mEditRow && column == mEditColumn) {
        text += editor->Text().View();
      } else if (const CellEntry* cell = entry->FindCell(column)) {
        text += cell->text;
      }
      return;
    }
    for (int64_t c = 0; c < ColumnCount(); ++c) {
      if (c) text += '\t';
      if (editor && at == mEditRow && c == mEditColumn) {
        text += editor->Text().View();
      } else if (const CellEntry* cell = entry->FindCell(c)) {
        text += cell->text;
      }
    }
  };
  if (allRows && row != -1) {
    appendRow(row);
  } else if (allRows) {
    for (int64_t at = 0; at < RowCount(); ++at) appendRow(at);
  } else {
    for (const SelectionRange& range : SortedSelection()) {
      for (int64_t at = range.first; at < int64_t{range.first} + range.count; ++at) appendRow(at);
    }
  }
  return string(text, kEncodingUTF8);
}

int64_t RuntimeListbox::AddRowFromText(const string& text, bool redraw) {
  const int64_t row = AddRow(text, -1, redraw);
  ListboxControl* control = Control();
  if (row >= 0 && control) {
    control->mLastAddedRowIndex = control->mLastIndex = Saturate<int32_t>(row);
  }
  return row;
}

void RuntimeListbox::SetRowFromTabbedText(int64_t row, const string& text) {
  if (text.IsEmpty() || !VELL_CHECK(row >= 0)) return;
  const string utf8 = text.ToUTF8();
  const EventScope scope(*this);
  int64_t highest = ColumnCount() - 1;
  ListTextFields fields(utf8.View());
  for (ListTextField field; fields.Next(field);) {
    // The text goes into the last row added, which an expanding folder takes as its child.
    while (RowCount() - 1 < row) {
      const int64_t added = AddRowFromText({});
      if (added < 0 || scope.Closed()) return;
      if (RowCount() - 1 >= row) row = added;
    }
    if (field.index < kMaxListColumns) SetCellText(row, field.index, Utf8Field(field.text), false);
    // Only the first line counts.
    if (field.isLast || field.endsLine) break;
    highest = std::max(highest, field.index + 1);
  }
  SetColumnCount(std::min<int64_t>(highest + 1, kMaxListColumns));
  ComputeColumnWidths();
  InvalidateRow(row);
}

void RuntimeListbox::SetColumnFromText(int64_t column, const string& text) {
  if (text.IsEmpty() || !VELL_CHECK(column >= 0)) return;
  const string utf8 = text.ToUTF8();
  const EventScope scope(*this);
  ListTextFields fields(utf8.View());
  // The row of each line past the last one is the row added for it, which an expanding folder
  // takes as its child.
  int64_t lineRow = -1;
  for (ListTextField field; fields.Next(field);) {
    if (field.index == 0) lineRow = field.line;
    if (field.line >= RowCount()) {
      lineRow = AddRowFromText({});
      if (lineRow < 0 || scope.Closed()) return;
    }
    if (field.index != column) continue;
    // A carriage return before the line feed belongs to the line end.
    if (field.endsLine && field.text.ends_with('\r')) field.text.remove_suffix(1);
    SetCellText(lineRow, column, Utf8Field(field.text), false);
  }
  if (column + 1 > ColumnCount()) SetColumnCount(std::min<int64_t>(column + 1, kMaxListColumns));
  ComputeColumnWidths();
  InvalidateColumn(column);
}

void RuntimeListbox::SetContentFromText(const string& text, bool initialValue) {
  const EventScope scope(*this);
  RemoveAllRows();
  if (scope.Closed() || text.IsEmpty() || IsDataBound()) return;
  const string utf8 = text.ToUTF8();
  std::string_view bytes = utf8.View();
  const ListboxControl* control = Control();
  if (initialValue && control && control->mHasHeading) {
    const size_t end = bytes.find('\n');
    SetHeading(-1, Utf8Field(bytes.substr(0, end)));
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
    if (bytes.empty()) return;
  }
  int64_t row = -1;
  int64_t highest = 0;
  ListTextFields fields(bytes);
  for (ListTextField field; fields.Next(field);) {
    if (field.index == 0) {
      row = AddRowFromText(Utf8Field(field.text), false);
      if (row < 0 || scope.Closed()) return;
    } else if (field.index < kMaxListColumns && row < RowCount()) {
      SetCellText(row, field.index, Utf8Field(field.text), false);
    }
    if (!field.isLast && !field.endsLine) highest = std::max(highest, field.index + 1);
  }
  if (!initialValue) {
    SetColumnCount(std::min<int64_t>(highest + 1, kMaxListColumns));
    ComputeColumnWidths();
  }
  RowsInserted(RowCount(), 0, true);
  InvalidateCell(-1, -1);
}

void RuntimeListbox::ApplyInitialValue() {
  const ListboxControl* control = Control();
  // An empty value leaves no rows, as empty content does.
  if (!control) return;
  // Any line end becomes a line feed.
  const string utf8 = control->mInitialValue.ToUTF8();
  std::string text;
  const std::string_view bytes = utf8.View();
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  SetCellText(-1, -1, string(text, kEncodingUTF8), true);
}

// Columns.

void RuntimeListbox::SetColumnCount(int64_t count) {
  count = std::clamp<int64_t>(count, 1, kMaxListColumns);
  // Released after the count is set: a tag's destructor may reach back into the list.
  std::vector<ObjectHandle> dropped;
  while (static_cast<int64_t>(mColumnTags.size()) > count) {
    dropped.push_back(std::move(mColumnTags.back()));
    mColumnTags.pop_back();
  }
  mColumnTags.resize(static_cast<size_t>(count));
  CellListbox::SetColumnCount(count);
}

RuntimeObject* RuntimeListbox::GetColumnTag(int64_t column) const {
  if (column < 0 || column >= ColumnCount()) {
    RaiseOutOfBounds();
    return nullptr;
  }
  return mColumnTags[static_cast<size_t>(column)].Get();
}

void RuntimeListbox::SetColumnTag(int64_t column, RuntimeObject* tag) {
  if (column < 0 || column >= ColumnCount()) return RaiseOutOfBounds();
  const ObjectHandle old =
      std::exchange(mColumnTags[static_cast<size_t>(column)], ObjectHandle(tag));
}

// Redrawing.

void RuntimeListbox::InvalidateCell(int64_t row, int64_t column) {
  if (row < -1 || column < -1) return RaiseOutOfBounds();
  if (!IsVisible()) return;
  if (row == -1 && column == -1) return InvalidateRowArea();
  const Rect list = GetListRect();
  Rect rect;
  if (row == -1) {
    const Rect cell = GetCellRect(0, column);
    rect = Rect::FromEdges(cell.left, list.top, cell.right, list.bottom);
  } else if (column == -1) {
    const Rect cell = GetCellRect(row, 0);
    rect = Rect::FromEdges(list.left, cell.top, list.right, cell.bottom);
  } else {
    rect = GetCellRect(row, column);
  }
  const double scale = GetScaleFactor();
  const double grow = scale == 2.25 ? 1 : scale - std::floor(scale);
  rect.top -= grow;
  rect.bottom += grow;
  Rect visible;
  if (IntersectRect(rect, list, visible)) InvalidateRect(&visible, false);
}

void RuntimeListbox::InvalidateRowsFrom(int64_t /*row*/) {
  if (IsVisible()) InvalidateRowArea();
}

// A width that the program sets leaves the editor where it is.
void RuntimeListbox::ColumnResized(int64_t /*column*/, bool byUser) {
  if (!IsVisible()) return;
  InvalidateRowArea();
  if (byUser) PositionCellEditor();
}

void RuntimeListbox::TextStyleChanged() {
  if (ListBoxHeader* header = GetHeader()) {
    UpdateHeader();
    header->Invalidate(true);
  }
}

Points RuntimeListbox::RowHeight() {
  const ListboxControl* control = Control();
  if (control && control->mDefaultRowHeight >= 0) {
    return static_cast<Points>(std::min<int64_t>(control->mDefaultRowHeight, 32767));
  }
  if (!mAutoRowHeightValid) {
    Points height = ScrollingListbox::RowHeight();
    if (mHierarchical && height <= 18) height = 18;
    mAutoRowHeight = height + 4;
    mAutoRowHeightValid = true;
  }
  return mAutoRowHeight;
}

// The rows move with their new height, and the editor with its cell.
void RuntimeListbox::InvalidateRowHeight() {
  CellListbox::InvalidateRowHeight();
  mAutoRowHeightValid = false;
  PositionCellEditor();
}

void RuntimeListbox::SetHierarchical(bool hierarchical) {
  mHierarchical = hierarchical;
  InvalidateRowHeight();
  InvalidateCell(-1, -1);
}

void RuntimeListbox::RecalculateColumns() {
  ComputeColumnWidths();
  if (HasHeading()) UpdateHeader();
}

// The rows may lie elsewhere in the bounds, as under headings that come or go, and the editor
// follows its cell.
void RuntimeListbox::SetBounds(const Rect& bounds, BoundsOptions options) {
  CellListbox::SetBounds(bounds, options);
  RecalculateColumns();
  PositionCellEditor();
}

void RuntimeListbox::LayoutChanged() { PositionCellEditor(); }

// The columns may have new widths, and the editor follows its cell.
void RuntimeListbox::SetBoundsAndLayout(const Rect& bounds, bool resizing) {
  const EventScope scope(*this);
  CellListbox::SetBoundsAndLayout(bounds, resizing);
  if (!scope.Closed()) PositionCellEditor();
}

bool RuntimeListbox::CellFromPoint(Points x, Points y, int64_t& row, int64_t& column) {
  const RowHit hit = RowAtPoint(x, y);
  if (hit.row < 0 || hit.row >= RowCount()) return false;
  Rect rows;
  Rect clipped;
  if (!GetRowsBounds(hit.row, 1, rows, clipped)) return false;
  Points inColumn = 0;
  row = hit.row;
  column = ColumnUnderOffset(hit.inRow.x, inColumn, nullptr, rows);
  return true;
}

int64_t RuntimeListbox::ColumnUnderOffset(Points offset, Points& inColumn, Rect* columnRect,
                                          const Rect& rowRect) {
  Points xs = offset + ScrollX() - 1;
  Points left = rowRect.left - ScrollX();
  for (int64_t column = 0; column < ColumnCount(); ++column) {
    const Points width = GetColumnWidthActual(column);
    if (xs < width) {
      inColumn = xs;
      if (columnRect) {
        *columnRect = Rect::FromEdges(left, rowRect.top, left + width, rowRect.bottom);
      }
      return column;
    }
    xs -= width;
    left += width;
  }
  inColumn = xs;
  return ColumnCount();
}

// Selection receivers.

void RuntimeListbox::AddSelectionReceiver(RuntimeObject* receiver) {
  if (receiver) mSelectionReceivers.emplace_back(receiver);
}

void RuntimeListbox::RemoveSelectionReceiver(RuntimeObject* receiver) {
  const auto found = std::find_if(mSelectionReceivers.begin(), mSelectionReceivers.end(),
                                  [&](const ObjectHandle& held) { return held.Get() == receiver; });
  if (found == mSelectionReceivers.end()) return;
  // Released last: its destructor may reach back into this list.
  const ObjectHandle released = std::move(*found);
  mSelectionReceivers.erase(found);
}

}  // namespace vell
