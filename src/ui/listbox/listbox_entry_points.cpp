// The list box's entry points: rows, cells, the selection, columns, and the properties.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/listbox/list_box_header.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/pane/event_scope.h"
#include "values/array/array.h"
#include "vell/listbox.h"

namespace vell {
namespace {

// The control, with NilObjectException for Nil.
ListboxControl* ControlOrRaise(RuntimeObject* self) { return RecordOrRaise<ListboxControl>(self); }

// The pane, or null before it is made and after it closed.
RuntimeListbox* ListOf(RuntimeObject* self) {
  // A null result covers both a Nil control, for which the exception is already raised, and a
  // control with no pane. Callers therefore just return their neutral value on null and raise
  // nothing more.
  const ListboxControl* control = ControlOrRaise(self);
  return control ? control->Pane() : nullptr;
}

// The pane laid out as it will be drawn: rows added since the loop last ran may bring the vertical
// scroll bar, which narrows the rows and the columns.
RuntimeListbox* LaidOutListOf(RuntimeObject* self) {
  RuntimeListbox* list = ListOf(self);
  // The scroll bar is brought up to date before the caller reads any width or position. A hit test
  // or a column width taken straight after rows were added would otherwise be worked out for the
  // wider rows from before.
  if (list) list->UpdateScrollbarForInsertedRows();
  return list;
}

bool IsRow(RuntimeListbox& list, int64_t row) {
  // The row is compared as the full 64-bit number that the application gave, against the count at
  // this moment. With 3 rows, 0 to 2 pass; 3 and -1 raise. An empty list has no valid row.
  if (row >= 0 && row < list.RowCount()) return true;
  RaiseOutOfBounds();
  return false;
}

// A row's entry, checked at its full width before it is narrowed; null while bound.
RowEntry* RowOrRaise(RuntimeListbox& list, int64_t row) {
  // The binding is tested first, so a bound list gives null without an exception, even for a row
  // that is out of range. Callers that must tell the two apart cannot do so from the result.
  if (list.IsDataBound() || !IsRow(list, row)) return nullptr;
  return list.RowEntryAt(row);
}

bool IsCell(RuntimeListbox& list, int64_t row, int64_t column) {
  // The row is checked before the column, so a call with both wrong raises once. The column is
  // held against kMaxListColumns and not against the list's own count: a cell in column 5 of a
  // list that shows 3 columns is accepted.
  if (!IsRow(list, row)) return false;
  if (column >= 0 && column < kMaxListColumns) return true;
  RaiseOutOfBounds();
  return false;
}

// The cell, made when asked to; null while bound or for a bad index.
CellEntry* CellOrRaise(RuntimeListbox& list, int64_t row, int64_t column, bool create) {
  if (list.IsDataBound() || !IsCell(list, row, column)) return nullptr;
  // With `create` false, null can also mean that the cell was never made. Getters treat that as
  // the default value and raise nothing for it.
  return list.FindCell(row, column, create);
}

// A column of the list, from 0 to the count less one, or to the count where `inclusive`.
bool IsColumn(int64_t column, int64_t count, int64_t lowest = 0) {
  // Callers shape the range through the two bounds. A count one higher lets in the column just
  // past the last, and a lowest of -1 lets in -1. For a list of 3 columns, passing 4 and -1
  // accepts -1 to 3.
  if (column >= lowest && column < count) return true;
  RaiseOutOfBounds();
  return false;
}

int64_t ColumnCountOf(const ListboxControl& control) {
  // The pane's count wins while there is a pane; before and after that the record's count answers.
  // The column properties check their index against this, so they work at either time.
  return control.Pane() ? control.Pane()->ColumnCount() : control.mColumnCount;
}

string Text(stringStorage* text) { return string(text); }

// A row and column of -1 stand for the whole list here, not for one cell.
void Redraw(RuntimeListbox& list) { list.InvalidateCell(-1, -1); }

// Shared by the calls that add a plain row and those that add a parent; the folder state is what
// differs between them. Without a pane nothing is added and nothing is remembered for later.
void AddOneRow(RuntimeObject* self, stringStorage* text, int16_t folderState) {
  ListboxControl* control = ControlOrRaise(self);
  RuntimeListbox* list = control ? control->Pane() : nullptr;
  if (!list) return;
  const int64_t row = list->AddRow(Text(text), folderState);
  if (row < 0) return;
  // Both fields hold 32 bits while rows are counted in 64, so the row is saturated and not cut. A
  // negative row has returned above, which leaves the fields at the row added before.
  control->mLastAddedRowIndex = control->mLastIndex = Saturate<int32_t>(row);
}

// Adds a row at a given place. The pane takes ownership of the first cell, which is built here
// with its text already set, so the row is complete when it goes in.
void InsertOneRow(RuntimeObject* self, int64_t row, stringStorage* text, int64_t depth,
                  int16_t folderState) {
  ListboxControl* control = ControlOrRaise(self);
  RuntimeListbox* list = control ? control->Pane() : nullptr;
  if (!list || list->IsDataBound()) return;
  // A place outside the list is moved to its nearest end and raises nothing. With 3 rows, 10
  // becomes 3, which appends, and -2 becomes 0. The count itself is valid here, unlike in IsRow.
  const int64_t at = std::clamp<int64_t>(row, 0, list->RowCount());
  auto cell = std::make_unique<CellEntry>(0);
  cell->SetText(Text(text));
  // The depth is narrowed to 16 bits by saturation, so 40000 goes in as 32767. The index that
  // comes back is the one recorded, and a negative one means that there is no row to record.
  const int64_t inserted =
      list->InsertRow(at, std::move(cell), Saturate<int16_t>(depth), folderState, true);
  if (inserted < 0) return;
  control->mLastAddedRowIndex = control->mLastIndex = Saturate<int32_t>(inserted);
}

// Called after rows were removed: the last index becomes the last remaining row, or -1 for an
// empty list. The last added row is left as it was. The record is looked up again from the object,
// so no pointer from before the removal is relied on.
void RecordLastIndex(RuntimeObject* self) {
  ListboxControl* control = ControlOrRaise(self);
  if (control && control->Pane()) {
    control->mLastIndex = Saturate<int32_t>(control->Pane()->RowCount() - 1);
  }
}

// Cell style bits.
template <uint8_t kBit>
bool GetStyle(RuntimeObject* self, int64_t row, int64_t column) {
  // Reads without making the cell, so asking for the style of an untouched cell costs no memory
  // and answers false.
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  return cell && (cell->styleBits & kBit);
}

// Sets or clears one style bit and leaves the others. Turning off bit 1 in a cell that holds 5
// leaves 4. If the bits come out the same, the cell is not redrawn.
template <uint8_t kBit>
void SetStyle(RuntimeObject* self, int64_t row, int64_t column, bool on) {
  RuntimeListbox* list = ListOf(self);
  CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr;
  if (!cell) return;
  const uint8_t bits = on ? cell->styleBits | kBit : cell->styleBits & ~kBit;
  if (bits == cell->styleBits) return;
  cell->styleBits = bits;
  list->InvalidateCell(row, column);
}

// Borders take the column count too, for the right edge of the last column.
template <CellSide kSide>
int64_t GetBorder(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  if (!list) return -1;
  // A bad index raises and then gives 0, while a list without a pane gives -1. With 3 columns,
  // column 3 is accepted as the edge past the last one.
  if (!IsRow(*list, row) || !IsColumn(column, list->ColumnCount() + 1)) return 0;
  return list->GetCellBorder(kSide, row, column, false);
}

template <CellSide kSide>
void SetBorder(RuntimeObject* self, int64_t row, int64_t column, int64_t style) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !IsRow(*list, row) || !IsColumn(column, list->ColumnCount() + 1)) return;
  // The extra column that the check above lets in must still be below kMaxListColumns. In a list
  // that already has the greatest number of columns, the count itself therefore raises here.
  if (column >= kMaxListColumns) return RaiseOutOfBounds();
  list->SetCellBorder(kSide, row, column, Saturate<int32_t>(style));
}

// A stored property that the pane takes over as it is.
template <auto kField, typename Value>
void Store(RuntimeObject* self, Value value, void (*apply)(RuntimeListbox&, Value)) {
  // The record is written before the pane is told, and it is written even when there is no pane. A
  // callback that leads the pane back to the control thus finds the new value, and a pane made
  // later starts from it.
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->*kField = value;
  if (RuntimeListbox* list = control->Pane()) apply(*list, value);
}

// Hands the whole font to the pane, whichever part of it changed, so one path serves every font
// property. The row height is dropped and the list redrawn last, once the name, size, unit and
// style are all in place.
void ApplyFont(RuntimeListbox& list, const ListboxControl& control) {
  list.SetTextFont(control.mFont.name);
  // A size of 0 or less means that none was chosen. The pane then gets the fallback size, but the
  // record keeps what was stored, and the size getter returns that.
  list.SetTextSize(control.mFont.size > 0 ? control.mFont.size : kListTextSizeIfNone);
  list.SetTextUnit(static_cast<FontUnit>(control.mFont.unit));
  list.SetTextStyle(GetControlFontStyle(control.mFont).StyleBits());
  list.InvalidateRowHeight();
  list.TextStyleChanged();
  Redraw(list);
}

// Changes one field of the font, named by the member pointer, then applies the font as a whole.
template <auto kField>
void SetFontField(RuntimeObject* self, auto value) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mFont.*kField = value;
  if (RuntimeListbox* list = control->Pane()) ApplyFont(*list, *control);
}

// Takes widths as a list separated by commas, one for each column. Without a pane the text is kept
// unread until the pane is made; with one it is split here and the record is not touched, since
// the getter builds its text anew from the pane.
void SetColumnWidths(ListboxControl& control, const string& widths) {
  RuntimeListbox* list = control.Pane();
  if (!list) {
    control.mColumnWidths = widths;
    return;
  }
  // The UTF-8 text is held in a local because `rest` and `field` are views into its bytes. It must
  // live until the loop ends.
  const string utf8 = widths.ToUTF8();
  std::string_view rest = utf8.View();
  // The loop runs over the list's columns and not over the text, so surplus fields are ignored and
  // missing ones become "1*". For 3 columns, "50, 2*" gives "50", "2*" and "1*".
  for (int64_t column = 0; column < list->ColumnCount(); ++column) {
    std::string_view field = "1*";
    if (!rest.empty()) {
      const size_t comma = rest.find(',');
      field = rest.substr(0, comma);
      // After the last comma `rest` becomes empty, which ends the reading. "50," thus gives the
      // second column "1*", just as "50" would, while the middle field of "50,,20" is passed on as
      // an empty expression.
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      // Spaces and tabs around a field are cut off. In " 50 " the first other character is at 1
      // and the last at 2, so 2 characters are taken. A field of blanks alone has no such
      // character and must be caught before the subtraction.
      const size_t first = field.find_first_not_of(" \t");
      field = first == std::string_view::npos
                  ? std::string_view()
                  : field.substr(first, field.find_last_not_of(" \t") - first + 1);
    }
    if (!list->SetWidthExpression(column, string(field, kEncodingUTF8))) return;
  }
  // The columns are worked out once, after each has its expression, since a share such as "2*"
  // depends on what the other columns ask for.
  list->RecalculateColumns();
  Redraw(*list);
}

// Presses the header of a column, as opposed to merely marking it sorted. Without a pane the
// number is stored unchecked, because the column count may still change; CreateListboxPane checks
// it when it is used.
void SetHeadingIndex(ListboxControl& control, int64_t column) {
  RuntimeListbox* list = control.Pane();
  if (!list) {
    control.mHeadingIndex = column;
    return;
  }
  // -1 is accepted beside the list's own columns and is passed on to the press like any other
  // number.
  if (!IsColumn(column, list->ColumnCount(), -1)) return;
  list->PressHeader(column);
}

void SetRequiresSelection(ListboxControl& control, bool required) {
  // The record is set even without a pane, and CreateListboxPane calls this again with that value,
  // so a rule set early still selects a row when the pane is made.
  control.mRequiresSelection = required;
  RuntimeListbox* list = control.Pane();
  if (!list) return;
  list->SetRequiresSelection(required);
  // As the selection setter does, which clears an empty list's selection with its notices.
  if (required && list->FirstSelectedRow() < 0) list->SelectOnly(0, true);
}

// Turns the heading on or off in the pane. When it goes on, the column widths are computed before
// the header is updated from them, and a column that is already sorted has its header pressed.
void SetHasHeading(RuntimeListbox& list, bool on) {
  list.SetHasHeading(on);
  if (on) {
    list.ComputeColumnWidths();
    list.UpdateHeader();
    // The press runs the header's and the sort's handlers, which may close the window.
    const EventScope scope(list);
    if (list.SortedColumn() >= 0) list.PressHeader(list.SortedColumn());
    if (scope.Closed()) return;
  }
  // The pane is given the bounds it already has, as the scroll bar setters below also do, since
  // its size stays the same while the space left for the rows changes. This must not be reached
  // once the pane has closed.
  list.SetBounds(list.GetBounds());
  list.Invalidate(true);
}

// Made when the control opens in its window.
void CreateListboxPane(ListboxControl& control) {
  // Builds the pane from the record in an order that matters: columns before rows, rows before the
  // widths, the sort and the scroll positions, and the required selection last. Several steps may
  // run the application's handlers, so the scope is asked after them whether the pane still exists
  // before it is touched again.
  control.mPaneCreated = true;
  auto* list = new RuntimeListbox(control, PlaceOfControl(control));
  AdoptPane(control, *list);
  // The delegate is set before any property, so events that the steps below cause already reach
  // the control's router.
  list->SetDelegate(&RouterOf<ControlRouter<>>(control, ListboxClass));
  const EventScope scope(*list);
  // A width of 0, the default, leaves the pane's own scroll bar width alone. The offset has no
  // such special value and is always handed over.
  if (control.mScrollWidth > 0) list->SetScrollbarWidth(Saturate<int32_t>(control.mScrollWidth));
  list->SetScrollbarOffset(Saturate<int32_t>(control.mScrollOffset));
  list->SetHierarchical(control.mHierarchical);
  if (control.mHasHeading) SetHasHeading(*list, true);
  list->SetShowFocusRow(control.mUseFocusRing);
  // The count has to stand before the initial value and the widths are applied, because
  // SetColumnWidths reads one field for each column that the pane has at that time.
  list->SetColumnCount(control.mColumnCount);
  if (control.mScrollBarVertical) list->CreateVScrollbar();
  list->SetColumnsResizable(control.mColumnsResizable);
  list->SetEnableDrag(control.mEnableDrag);
  list->SetEnableDragReorder(control.mEnableDragReorder);
  list->SetHeaderHeight(Saturate<int32_t>(control.mHeaderHeight));
  list->ApplyInitialValue();
  if (scope.Closed()) return;
  // Widths that the list cannot take leave it as it is, without an exception; one that was pending
  // before is the application's own.
  if (!control.mColumnWidths.IsEmpty()) {
    static_cast<void>(
        CallCatchingException([&] { SetColumnWidths(control, control.mColumnWidths); }));
  }
  // The stored index was never checked, so it is tested here against the real count. One that is
  // out of range is passed over silently, where SetHeadingIndex itself would raise.
  if (control.mHeadingIndex >= 0 && control.mHeadingIndex < list->ColumnCount()) {
    SetHeadingIndex(control, control.mHeadingIndex);
    if (scope.Closed()) return;
  }
  // The scroll positions come after the rows and the widths, which they refer to. A negative row
  // is taken as the top.
  list->SetTopRow(std::max<int64_t>(control.mScrollPosition, 0));
  if (control.mScrollBarHorizontal) list->CreateHScrollbar();
  // Without a scroll bar the columns are still scrolled by the offset given.
  list->SetHorizontalScroll(Saturate<int32_t>(control.mScrollPositionX));
  list->SetAutoHideScrollbars(control.mAutoHideScrollbars);
  list->UpdateScrollbars();
  list->SetDataSource(control.mDataSource);
  if (scope.Closed()) return;
  // The arrays are copied at their full length, so columns beyond the present count are handed
  // over as well.
  for (int64_t column = 0; column < kMaxListColumns; ++column) {
    const auto at = static_cast<size_t>(column);
    list->SetColumnAlignment(column, control.mColumnAlignments[at],
                             control.mColumnAlignmentOffsets[at]);
  }
  // If a selection is required, row 0 may be selected here; the batch encloses that change.
  list->BeginSelectionBatch();
  SetRequiresSelection(control, control.mRequiresSelection);
  list->EndSelectionBatch();
}

}  // namespace
}  // namespace vell

using namespace vell;

void ListboxCreatePane(RuntimeObject* self) {
  if (ListboxControl* control = ControlOrRaise(self)) CreateListboxPane(*control);
}

void listboxConstructor(RuntimeObject* self) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mColumnCount = 1;
  control->mLastIndex = -1;
  control->mBorder = true;
}

// Empties the receivers, strings and bound data in place, which gives up what they hold. Numbers
// and flags own nothing and stay.
void listboxDestructor(RuntimeObject* self) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mGotFocusReceivers.Clear();
  control->mLostFocusReceivers.Clear();
  control->mFont.name = {};
  control->mInitialValue = {};
  control->mColumnWidths = {};
  control->mDataSource = {};
  control->mDataField = {};
  control->mBoundData = {};
}

// Rows.

void RuntimeListAddRow(RuntimeObject* self, stringStorage* text) { AddOneRow(self, text, -1); }

// 0 is the folder state that both calls for parents pass; the calls for plain rows pass -1.
void RuntimeListAddParent(RuntimeObject* self, stringStorage* text) { AddOneRow(self, text, 0); }

// Adds a row for each text, or for a two-dimensional array a row of cells for each first index.
// All texts are copied out of the array before the list changes. The last row's number is recorded
// once at the end, and not at all if the adding stopped early.
void RuntimeListAddRows(RuntimeObject* self, RuntimeArray* texts) {
  ListboxControl* control = ControlOrRaise(self);
  RuntimeListbox* list = control ? control->Pane() : nullptr;
  if (!list || !texts || list->IsDataBound()) return;
  int64_t last = -1;
  if (DimensionsOf(texts) == 2) {
    // One row for each index of the first dimension, one cell for each of the second. Elements lie
    // with the first index running fastest.
    RuntimeArray* array = UnwrapArray(texts);
    // The buffer is about to be read as string pointers, so an array of anything else must stop
    // here.
    if (!VELL_CHECK(array && ElementTypeOf(array) == kArrayOfString)) return;
    // Bounds are the highest index, so the count is one more: an upper bound of 4 means 5 rows.
    // The bound is widened first, so that adding 1 cannot overflow. Columns beyond kMaxListColumns
    // are left out.
    const int64_t rows = int64_t{array->upperBounds[0]} + 1;
    const int64_t columns = std::min<int64_t>(int64_t{array->upperBounds[1]} + 1, kMaxListColumns);
    auto* const* elements = static_cast<stringStorage* const*>(array->buffer);
    if (!elements) return;
    // Taken before the first row goes in, whose end of an open edit runs handlers that may resize
    // the array.
    std::vector<string> cells;
    cells.reserve(static_cast<size_t>(rows * columns));
    for (int64_t i = 0; i < rows; ++i) {
      // The copy turns the array's order into row by row. With 3 rows, the element at row 1 and
      // column 2 is read from 1 + 2 * 3 = 7. The full number of rows is the stride, so leaving out
      // columns does not disturb it.
      for (int64_t j = 0; j < columns; ++j) cells.emplace_back(elements[i + j * rows]);
    }
    const EventScope scope(*list);
    for (int64_t i = 0; i < rows; ++i) {
      // The copied cells of row i start at i times the number of columns. With no columns there is
      // nothing to point at, which is why the next line uses an empty text in that case.
      const string* row = cells.data() + i * columns;
      // The last argument is true for the final row alone. It is the one that the call adding a
      // row with its columns fills from its redraw parameter, so a long array does not ask for a
      // redraw at each row.
      last = list->AddRow(columns ? row[0] : string(), -1, i + 1 == rows);
      // Adding a row may run handlers. Once the pane has closed, neither the remaining rows nor
      // the cells of this one may be written.
      if (last < 0 || scope.Closed()) return;
      for (int64_t j = 0; j < columns; ++j) list->SetCellText(last, j, row[j], false);
    }
    control->mLastAddedRowIndex = control->mLastIndex = Saturate<int32_t>(last);
    return;
  }
  // An array of any other number of dimensions is read as one run of texts, each the first cell of
  // a new row.
  const std::vector<string> values = ArrayToVector<string>(texts);
  const EventScope scope(*list);
  for (size_t i = 0; i < values.size(); ++i) {
    last = list->AddRow(values[i], -1, i + 1 == values.size());
    if (last < 0 || scope.Closed()) return;
  }
  control->mLastAddedRowIndex = control->mLastIndex = Saturate<int32_t>(last);
}

void RuntimeListInsertRow(RuntimeObject* self, int64_t row, stringStorage* text, int64_t depth) {
  InsertOneRow(self, row, text, depth, -1);
}

void RuntimeListInsertParent(RuntimeObject* self, int64_t row, stringStorage* text, int64_t depth) {
  InsertOneRow(self, row, text, depth, 0);
}

// Removes one row and then corrects the last index. The scope guards that second step, since the
// removal may run code that closes the pane.
void RuntimeRemoveRow(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  if (!list || list->IsDataBound() || !IsRow(*list, row)) return;
  const EventScope scope(*list);
  list->RemoveRow(row);
  if (!scope.Closed()) RecordLastIndex(self);
}

void RuntimeListEmpty(RuntimeObject* self) {
  RuntimeListbox* list = ListOf(self);
  if (!list) return;
  const EventScope scope(*list);
  list->RemoveAllRows();
  if (!scope.Closed()) RecordLastIndex(self);
}

stringStorage* RuntimeGetRow(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  // The text is asked of the pane and not of a row entry, so a bound list, which keeps no entries,
  // is not turned away here as it is in RuntimeSetRow.
  return list ? list->GetListText(true, row, 0).Release() : nullptr;
}

void RuntimeSetRow(RuntimeObject* self, int64_t row, stringStorage* text) {
  RuntimeListbox* list = ListOf(self);
  RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  if (!entry) return;
  // The cell of column 0 is held by the row entry itself, so it always exists and needs no making.
  // That is why only the cell at column 0 is redrawn.
  entry->firstCell->SetText(Text(text));
  list->InvalidateCell(row, 0);
}

int64_t listLastIndexGetter(RuntimeObject* self, uint32_t) {
  // This follows both adding and removing: it is the row added last, or after a removal the last
  // row of the list. The last added row below follows adding alone.
  return GetField<&ListboxControl::mLastIndex>(self);
}

int64_t ListboxLastAddedRowIndexGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ListboxControl::mLastAddedRowIndex>(self);
}

int64_t listCountGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  return list ? list->RowCount() : 0;
}

void RuntimeListResort(RuntimeObject* self) {
  if (RuntimeListbox* list = ListOf(self)) list->SortByColumn(list->SortedColumn());
}

// Tells a bound list that its source has gained a row. It does nothing for a list with its own
// entries, the reverse of the calls that insert rows. A place past the end is moved to the end, so
// with 5 rows a 9 becomes 5.
void listListDataInsertedRow(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !list->IsDataBound()) return;
  list->RowsInserted(std::clamp<int64_t>(row, 0, list->RowCount()), 1, true);
}

void listListDataRemovedRow(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  // A row that is out of range is ignored here without an exception, unlike in RuntimeRemoveRow.
  if (!list || !list->IsDataBound() || row < 0 || row >= list->RowCount()) return;
  list->RowsRemoved(row, 1);
}

RuntimeObject* listGetRowPicture(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  const RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  // The temporary handle takes a reference of its own, and Release hands that to the caller. The
  // cell's own reference is untouched.
  return entry ? ObjectHandle(entry->firstCell->Picture()).Release() : nullptr;
}

void listSetRowPicture(RuntimeObject* self, int64_t row, RuntimeObject* picture) {
  RuntimeListbox* list = ListOf(self);
  RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  // Setting the picture that is already there ends here, which also spares a cell without extras
  // from getting them just to hold nothing new.
  if (!entry || entry->firstCell->Picture() == picture) return;
  // The former picture is held until the function ends. The cell has its new picture and has been
  // marked for drawing before the old one can go.
  const ObjectHandle old =
      std::exchange(entry->firstCell->MutableExtras().picture, ObjectHandle(picture));
  list->InvalidateCell(row, 0);
}

RuntimeObject* ListGetRowTag(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  const RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  return entry ? ObjectHandle(entry->rowTag).Release() : nullptr;
}

void ListSetRowTag(RuntimeObject* self, int64_t row, RuntimeObject* tag) {
  RuntimeListbox* list = ListOf(self);
  RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  // The new tag is in place before the old one is let go. Releasing a tag may run the
  // application's code, which then sees the row in its new state.
  if (entry) const ObjectHandle old = std::exchange(entry->rowTag, ObjectHandle(tag));
}

bool listGetExpanded(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  // RowOrRaise serves purely as the check here: it turns away a bound list and raises for a bad
  // row before the pane is asked.
  return list && RowOrRaise(*list, row) && list->IsRowExpanded(row);
}

void listSetExpanded(RuntimeObject* self, int64_t row, bool expanded) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !RowOrRaise(*list, row)) return;
  if (expanded) {
    list->ExpandRow(row);
  } else {
    list->CollapseRow(row);
  }
}

bool listGetFolder(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  const RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  return entry && entry->IsFolder();
}

void listSetFolder(RuntimeObject* self, int64_t row, bool folder) {
  RuntimeListbox* list = ListOf(self);
  if (list && RowOrRaise(*list, row)) list->SetFolder(row, folder);
}

int64_t listGetDepth(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  const RowEntry* entry = list ? RowOrRaise(*list, row) : nullptr;
  // A missing pane, a bound list and a bad row all give 0, the same as a row at the outermost
  // depth; only the bad row raises.
  return entry ? entry->depth : 0;
}

// Cells.

stringStorage* listGetCell(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  return list ? list->GetListText(true, row, column).Release() : nullptr;
}

void listSetCell(RuntimeObject* self, int64_t row, int64_t column, stringStorage* text) {
  // Row and column are passed on as given, without the checks that the other cell setters make
  // here first.
  if (RuntimeListbox* list = ListOf(self)) list->SetCellText(row, column, Text(text), false);
}

RuntimeObject* listGetCellTag(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  // Extras exist only once something such as a tag, help text or alignment offset was set, so both
  // the cell and its extras may be missing. Either gives Nil.
  return cell && cell->Extras() ? ObjectHandle(cell->Extras()->tag).Release() : nullptr;
}

void listSetCellTag(RuntimeObject* self, int64_t row, int64_t column, RuntimeObject* tag) {
  RuntimeListbox* list = ListOf(self);
  CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr;
  if (!cell) return;
  // The old tag stays alive in `old` until after the cell is marked for redrawing, so code that
  // runs as it is released finds the change complete.
  const ObjectHandle old = std::exchange(cell->MutableExtras().tag, ObjectHandle(tag));
  list->InvalidateCell(row, column);
}

stringStorage* ListGetCellHelpTag(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  return cell && cell->Extras() ? cell->Extras()->helpTag.Retain() : nullptr;
}

void ListSetCellHelpTag(RuntimeObject* self, int64_t row, int64_t column, stringStorage* text) {
  RuntimeListbox* list = ListOf(self);
  if (CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr) {
    // The help text does not ask for a redraw, unlike the tag and the other cell setters around
    // it.
    cell->MutableExtras().helpTag = Text(text);
  }
}

bool listCellCheckGetter(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  // States 1 and 2 both read as checked. A cell set to 2 through the state setter is therefore
  // true here, and storing that true again through the setter below would pass 1.
  return cell && (cell->checkState == 1 || cell->checkState == 2);
}

void listCellCheckSetter(RuntimeObject* self, int64_t row, int64_t column, bool checked) {
  RuntimeListbox* list = ListOf(self);
  // The cell is made by the check itself, and the pane then changes the state. The flag arrives as
  // 1 or 0.
  if (list && CellOrRaise(*list, row, column, true)) list->SetCellCheckState(row, column, checked);
}

int64_t ListCellStateGetter(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  return cell ? cell->checkState : 0;
}

void ListCellStateSetter(RuntimeObject* self, int64_t row, int64_t column, int64_t state) {
  RuntimeListbox* list = ListOf(self);
  if (list && CellOrRaise(*list, row, column, true)) {
    list->SetCellCheckState(row, column, Saturate<int32_t>(state));
  }
}

int64_t listCellTypeGetter(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !IsCell(*list, row, column)) return 0;
  // The pane answers and not the cell, so this also works for a cell that was never made and for a
  // bound list.
  return list->GetCellType(row, column);
}

void listCellTypeSetter(RuntimeObject* self, int64_t row, int64_t column, int64_t type) {
  RuntimeListbox* list = ListOf(self);
  CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr;
  if (!cell) return;
  // The low 8 bits of the number are kept, so 257 is stored as 1.
  cell->cellType = static_cast<uint8_t>(type);
  list->InvalidateCell(row, column);
}

// Bold, italic and underline are the bits 1, 2 and 4, so they combine freely: a cell that is bold
// and underlined holds 5. The setters below must use the same bits.
bool listGetCellBold(RuntimeObject* self, int64_t row, int64_t column) {
  return GetStyle<1>(self, row, column);
}
bool listGetCellItalic(RuntimeObject* self, int64_t row, int64_t column) {
  return GetStyle<2>(self, row, column);
}
bool listGetCellUnderline(RuntimeObject* self, int64_t row, int64_t column) {
  return GetStyle<4>(self, row, column);
}
void listSetCellBold(RuntimeObject* self, int64_t row, int64_t column, bool on) {
  SetStyle<1>(self, row, column, on);
}
void listSetCellItalic(RuntimeObject* self, int64_t row, int64_t column, bool on) {
  SetStyle<2>(self, row, column, on);
}
void listSetCellUnderline(RuntimeObject* self, int64_t row, int64_t column, bool on) {
  SetStyle<4>(self, row, column, on);
}

int64_t listCellAlignmentGetter(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  return cell ? cell->alignment : 0;
}

void listCellAlignmentSetter(RuntimeObject* self, int64_t row, int64_t column, int64_t alignment) {
  RuntimeListbox* list = ListOf(self);
  CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr;
  if (!cell) return;
  cell->alignment = Saturate<int32_t>(alignment);
  list->InvalidateCell(row, column);
}

int64_t listCellAlignmentOffsetGetter(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  const CellEntry* cell = list ? CellOrRaise(*list, row, column, false) : nullptr;
  // The offset is kept in points as a floating-point number and given back as an integer. A cell
  // without an offset of its own, or one never made, needs no extras to answer.
  return cell ? Saturate<int64_t>(cell->AlignmentOffset().value) : 0;
}

void listCellAlignmentOffsetSetter(RuntimeObject* self, int64_t row, int64_t column,
                                   int64_t offset) {
  RuntimeListbox* list = ListOf(self);
  CellEntry* cell = list ? CellOrRaise(*list, row, column, true) : nullptr;
  if (!cell) return;
  // The offset is limited to 32 bits before it becomes points, so an extreme number is stored as
  // the nearest 32-bit one.
  cell->MutableExtras().alignmentOffset = static_cast<double>(Saturate<int32_t>(offset));
  list->InvalidateCell(row, column);
}

int64_t listGetCellBorderTop(RuntimeObject* self, int64_t row, int64_t column) {
  return GetBorder<CellSide::kTop>(self, row, column);
}
int64_t listGetCellBorderLeft(RuntimeObject* self, int64_t row, int64_t column) {
  return GetBorder<CellSide::kLeft>(self, row, column);
}
int64_t listGetCellBorderBottom(RuntimeObject* self, int64_t row, int64_t column) {
  return GetBorder<CellSide::kBottom>(self, row, column);
}
int64_t listGetCellBorderRight(RuntimeObject* self, int64_t row, int64_t column) {
  return GetBorder<CellSide::kRight>(self, row, column);
}
void listSetCellBorderTop(RuntimeObject* self, int64_t row, int64_t column, int64_t style) {
  SetBorder<CellSide::kTop>(self, row, column, style);
}
void listSetCellBorderLeft(RuntimeObject* self, int64_t row, int64_t column, int64_t style) {
  SetBorder<CellSide::kLeft>(self, row, column, style);
}
void listSetCellBorderBottom(RuntimeObject* self, int64_t row, int64_t column, int64_t style) {
  SetBorder<CellSide::kBottom>(self, row, column, style);
}
void listSetCellBorderRight(RuntimeObject* self, int64_t row, int64_t column, int64_t style) {
  SetBorder<CellSide::kRight>(self, row, column, style);
}

void listInvalidateCell(RuntimeObject* self, int64_t row, int64_t column) {
  if (RuntimeListbox* list = ListOf(self)) list->InvalidateCell(row, column);
}

void listEditCell(RuntimeObject* self, int64_t row, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  // With 3 columns, column 3 is let through as well, as long as it is below kMaxListColumns.
  if (!list || !IsRow(*list, row) || !IsColumn(column, list->ColumnCount() + 1)) return;
  if (column >= kMaxListColumns) return RaiseOutOfBounds();
  list->StartCellEdit(row, column);
}

RuntimeObject* listActiveCellGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  return list ? ObjectHandle(list->CellEditorObject()).Release() : nullptr;
}

// The selection.

int64_t listSelectionGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  return list ? list->ListIndex() : -1;
}

void listSelectionSetter(RuntimeObject* self, uint32_t, int64_t row) {
  // The row is not checked here and a bad one does not raise at this point; the pane decides what
  // to do with it. listSetSelected, by contrast, raises before it asks the pane.
  if (RuntimeListbox* list = ListOf(self)) list->SelectOnly(row, true);
}

int64_t listSelCountGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  return list ? list->SelectedRowCount() : 0;
}

bool listGetSelected(RuntimeObject* self, int64_t row) {
  RuntimeListbox* list = ListOf(self);
  return list && IsRow(*list, row) && list->IsRowSelected(row);
}

void listSetSelected(RuntimeObject* self, int64_t row, bool selected) {
  RuntimeListbox* list = ListOf(self);
  if (list && IsRow(*list, row)) list->SelectRow(row, selected);
}

stringStorage* listTextGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  // Without a pane the row is -1, and this is what keeps the next line from using a null list.
  // With several rows selected, the first one counts.
  const int64_t row = list ? list->FirstSelectedRow() : -1;
  return row >= 0 ? list->GetListText(true, row, 0).Release() : nullptr;
}

void listTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  RuntimeListbox* list = ListOf(self);
  const int64_t row = list ? list->FirstSelectedRow() : -1;
  // The row comes from the list itself, so it needs no range check. A null entry is still possible
  // and leaves the text unset.
  RowEntry* entry = row >= 0 ? list->RowEntryAt(row) : nullptr;
  if (!entry) return;
  entry->firstCell->SetText(Text(text));
  list->InvalidateRow(row);
}

void listSelectionTypeSetter(RuntimeObject* self, uint32_t, int64_t type) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mSelectionType = type;
  // The record keeps the number as given, but the pane gets 1 or 0 by its low byte: 2 becomes 1,
  // and 256, whose low byte is 0, becomes 0.
  if (RuntimeListbox* list = control->Pane()) list->SetSelectionType((type & 0xFF) != 0 ? 1 : 0);
}

int64_t ListboxSelectionTypeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ListboxControl::mSelectionType>(self);
}

void listRequiresSelectionSetter(RuntimeObject* self, uint32_t, bool required) {
  if (ListboxControl* control = ControlOrRaise(self)) SetRequiresSelection(*control, required);
}

// Columns, headings and sorting.

int64_t listColumnCountGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control ? ColumnCountOf(*control) : 0;
}

void listColumnCountSetter(RuntimeObject* self, uint32_t, int64_t count) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  // The count is brought into range without an exception: 0 becomes 1, and anything above
  // kMaxListColumns becomes that. The clamped number is what the record keeps.
  control->mColumnCount = std::clamp<int64_t>(count, 1, kMaxListColumns);
  RuntimeListbox* list = control->Pane();
  if (!list) return;
  // The tags of the columns that go may close the window as they go.
  const EventScope scope(*list);
  list->SetColumnCount(control->mColumnCount);
  if (scope.Closed()) return;
  list->RecalculateColumns();
  Redraw(*list);
}

stringStorage* listColumnWidthsGetter(RuntimeObject* self, uint32_t) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return nullptr;
  // The text is built from the pane once it is laid out, and then stored in the record. After the
  // pane closes, the getter still returns the widths as they were last read.
  if (RuntimeListbox* list = LaidOutListOf(self)) {
    std::string widths;
    for (int64_t column = 0; column < list->ColumnCount(); ++column) {
      // The space after the comma does no harm when the text is set again, since SetColumnWidths
      // trims each field.
      if (column) widths += ", ";
      widths += list->GetWidthExpression(column).ToUTF8().View();
    }
    control->mColumnWidths = string(widths, kEncodingUTF8);
  }
  return control->mColumnWidths.Retain();
}

void listColumnWidthsSetter(RuntimeObject* self, uint32_t, stringStorage* widths) {
  if (ListboxControl* control = ControlOrRaise(self)) SetColumnWidths(*control, Text(widths));
}

void listRecalculateColumns(RuntimeObject* self) {
  if (RuntimeListbox* list = ListOf(self)) list->RecalculateColumns();
}

void ListColumnsResizeableSetter(RuntimeObject* self, uint32_t, bool resizable) {
  Store<&ListboxControl::mColumnsResizable>(
      self, resizable, +[](RuntimeListbox& list, bool on) { list.SetColumnsResizable(on); });
}

bool ListboxColumnsResizableGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ListboxControl::mColumnsResizable>(self);
}

int64_t listColumnTypeGetter(RuntimeObject* self, int64_t column) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return 0;
  // Column types live in the record alone, with or without a pane. The setter just has the pane
  // redraw the column.
  return control->mColumnTypes[static_cast<size_t>(column)];
}

void listColumnTypeSetter(RuntimeObject* self, int64_t column, int64_t type) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return;
  control->mColumnTypes[static_cast<size_t>(column)] = static_cast<uint8_t>(type);
  if (RuntimeListbox* list = control->Pane()) list->InvalidateColumn(column);
}

int64_t listColumnAlignmentGetter(RuntimeObject* self, int64_t column) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return 0;
  // While there is a pane its value answers, not the record's; the setter writes both.
  if (RuntimeListbox* list = control->Pane()) return list->GetColumnAlignment(column);
  return control->mColumnAlignments[static_cast<size_t>(column)];
}

void listColumnAlignmentSetter(RuntimeObject* self, int64_t column, int64_t alignment) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return;
  control->mColumnAlignments[static_cast<size_t>(column)] = static_cast<uint8_t>(alignment);
  if (RuntimeListbox* list = control->Pane()) {
    list->SetColumnAlignment(column, Saturate<int32_t>(alignment));
    list->InvalidateColumn(column);
  }
}

int64_t listColumnAlignmentOffsetGetter(RuntimeObject* self, int64_t column) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return 0;
  if (RuntimeListbox* list = control->Pane()) {
    return Saturate<int64_t>(list->GetColumnAlignmentOffset(column).value);
  }
  return Saturate<int64_t>(control->mColumnAlignmentOffsets[static_cast<size_t>(column)].value);
}

void listColumnAlignmentOffsetSetter(RuntimeObject* self, int64_t column, int64_t offset) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control || !IsColumn(column, ColumnCountOf(*control))) return;
  const Points points = static_cast<double>(Saturate<int32_t>(offset));
  control->mColumnAlignmentOffsets[static_cast<size_t>(column)] = points;
  if (RuntimeListbox* list = control->Pane()) {
    list->SetColumnAlignmentOffset(column, points);
    list->InvalidateColumn(column);
  }
}

stringStorage* listGetHeading(RuntimeObject* self, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  // Headings take -1 and the column just past the last as well. With 3 columns, -1 to 3 are
  // accepted.
  if (!list || !IsColumn(column, list->ColumnCount() + 1, -1)) return nullptr;
  return list->GetHeading(column).Release();
}

void listSetHeading(RuntimeObject* self, int64_t column, stringStorage* text) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !IsColumn(column, list->ColumnCount() + 1, -1)) return;
  if (column >= kMaxListColumns) return RaiseOutOfBounds();
  list->SetHeading(column, Text(text));
  // The text is stored even when no heading is shown; the header is brought up to date only when
  // there is one to see.
  if (list->HasHeading()) list->UpdateHeader();
}

void listHeadingIndexSetter(RuntimeObject* self, uint32_t, int64_t column) {
  if (ListboxControl* control = ControlOrRaise(self)) SetHeadingIndex(*control, column);
}

int64_t listSortedColumnGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  return control->Pane() ? control->Pane()->SortedColumn() : control->mHeadingIndex;
}

void listSortedColumnSetter(RuntimeObject* self, uint32_t, int64_t column) {
  ListboxControl* control = ControlOrRaise(self);
  // Checked even without a pane, unlike SetHeadingIndex, so -1 or a column of the list is what
  // gets stored here.
  if (!control || !IsColumn(column, ColumnCountOf(*control), -1)) return;
  if (RuntimeListbox* list = control->Pane()) {
    // This names the sorted column without pressing its header, which is how it differs from
    // setting the heading index. Without a pane both write the same field, and CreateListboxPane
    // then presses the header.
    list->SetSortedColumn(column);
  } else {
    control->mHeadingIndex = column;
  }
}

int64_t listColumnSortDirectionGetter(RuntimeObject* self, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  if (!list) return 1;
  // The column past the last is accepted, except in a list that already has kMaxListColumns. With
  // 3 columns the limit is 4, so 0 to 3 pass. A bad column raises and gives 0, while a missing
  // pane gives 1.
  if (!IsColumn(column, std::min<int64_t>(list->ColumnCount() + 1, kMaxListColumns))) return 0;
  return list->GetColumnSortDirection(column);
}

void listColumnSortDirectionSetter(RuntimeObject* self, int64_t column, int64_t direction) {
  RuntimeListbox* list = ListOf(self);
  if (!list || !IsColumn(column, std::min<int64_t>(list->ColumnCount() + 1, kMaxListColumns), -1)) {
    return;
  }
  const int32_t value = Saturate<int32_t>(direction);
  if (column >= 0) return list->SetColumnSortDirection(column, value, false);
  // Reached for -1 alone, which means that each column of the list takes the direction.
  for (int64_t each = 0; each < list->ColumnCount(); ++each) {
    list->SetColumnSortDirection(each, value, false);
  }
}

void listColumnPressHeader(RuntimeObject* self, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  // -1 is not accepted here, unlike in the heading index, which can lead to the same press.
  if (list && IsColumn(column, list->ColumnCount())) list->PressHeader(column);
}

RuntimeObject* ListGetColumnTag(RuntimeObject* self, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  return list ? ObjectHandle(list->GetColumnTag(column)).Release() : nullptr;
}

void ListSetColumnTag(RuntimeObject* self, int64_t column, RuntimeObject* tag) {
  if (RuntimeListbox* list = ListOf(self)) list->SetColumnTag(column, tag);
}

int64_t ListGetHeaderType(RuntimeObject* self, int64_t column) {
  RuntimeListbox* list = ListOf(self);
  // The limit is kMaxListColumns and not the list's count, so the type of a column that is not
  // shown yet can be read and set. The setter takes -1 too and passes it on.
  if (!list || !IsColumn(column, kMaxListColumns)) return 0;
  return list->GetHeaderType(column);
}

void ListSetHeaderType(RuntimeObject* self, int64_t column, int64_t type) {
  RuntimeListbox* list = ListOf(self);
  if (list && IsColumn(column, kMaxListColumns, -1)) {
    list->SetHeaderType(column, Saturate<int32_t>(type));
  }
}

int64_t ListGetHeaderHeight(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  // A height of 0 or more was asked for by the application and is returned as it is. A negative
  // one leaves the height to the pane, which is then asked for the real figure; without a pane the
  // negative number itself comes back.
  if (!control->Pane() || control->mHeaderHeight >= 0) return control->mHeaderHeight;
  return Saturate<int64_t>(control->Pane()->GetHeaderHeight().value);
}

void ListSetHeaderHeight(RuntimeObject* self, uint32_t, int64_t height) {
  Store<&ListboxControl::mHeaderHeight>(
      self, height, +[](RuntimeListbox& list, int64_t value) {
        list.SetHeaderHeight(static_cast<double>(Saturate<int32_t>(value)));
      });
}

// Appearance, scrolling and behaviour.

void listHierarchicalSetter(RuntimeObject* self, uint32_t, bool on) {
  // The unary plus turns the lambda into a function pointer. Store deduces its value type from
  // that argument too, which would fail for a plain lambda.
  Store<&ListboxControl::mHierarchical>(
      self, on, +[](RuntimeListbox& list, bool value) { list.SetHierarchical(value); });
}

void listHasHeadingSetter(RuntimeObject* self, uint32_t, bool on) {
  // Turning the heading on may press a header, so this setter can run the application's handlers,
  // and the window may be closed when it returns.
  Store<&ListboxControl::mHasHeading>(
      self, on, +[](RuntimeListbox& list, bool value) { SetHasHeading(list, value); });
}

void listEnableDragSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mEnableDrag>(
      self, on, +[](RuntimeListbox& list, bool value) { list.SetEnableDrag(value); });
}

void ListEnableDragReorderSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mEnableDragReorder>(
      self, on, +[](RuntimeListbox& list, bool value) { list.SetEnableDragReorder(value); });
}

void listboxUseFocusRingSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mUseFocusRing>(
      self, on, +[](RuntimeListbox& list, bool value) {
        list.SetShowFocusRow(value);
        list.Invalidate(true);
      });
}

void listHScrollBarSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mScrollBarHorizontal>(
      self, on, +[](RuntimeListbox& list, bool value) {
        if (value) {
          list.CreateHScrollbar();
        } else {
          list.RemoveHScrollbar();
        }
        // The size has not changed, but the space for the rows has, so the bounds are set again to
        // have the pane laid out with or without the bar.
        list.SetBounds(list.GetBounds());
      });
}

void listVScrollBarSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mScrollBarVertical>(
      self, on, +[](RuntimeListbox& list, bool value) {
        if (value) {
          list.CreateVScrollbar();
        } else {
          list.RemoveVScrollbar();
        }
        list.SetBounds(list.GetBounds());
      });
}

void listAutoHideScrollbarSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mAutoHideScrollbars>(
      self, on, +[](RuntimeListbox& list, bool value) {
        list.SetAutoHideScrollbars(value);
        // The flag by itself does not show or hide anything, so the bars are brought up to date
        // straight after it.
        list.UpdateScrollbars();
      });
}

void listScrollbarWidthSetter(RuntimeObject* self, uint32_t, int64_t width) {
  Store<&ListboxControl::mScrollWidth>(
      self, width, +[](RuntimeListbox& list, int64_t value) {
        // 0 or a negative width is stored but not passed on, so a pane that had another width
        // keeps it. CreateListboxPane treats the number in the same way.
        if (value > 0) list.SetScrollbarWidth(static_cast<double>(Saturate<int32_t>(value)));
        list.SetBounds(list.GetBounds());
      });
}

void listScrollbarOffsetSetter(RuntimeObject* self, uint32_t, int64_t offset) {
  Store<&ListboxControl::mScrollOffset>(
      self, offset, +[](RuntimeListbox& list, int64_t value) {
        list.SetScrollbarOffset(static_cast<double>(Saturate<int32_t>(value)));
        list.SetBounds(list.GetBounds());
      });
}

void listHGridLinesSetter(RuntimeObject* self, uint32_t, int64_t style) {
  Store<&ListboxControl::mGridLinesHorizontal>(
      self, style, +[](RuntimeListbox& list, int64_t v) {
        // The pane takes both directions in one call, so the other one is read back from it and
        // passed on unchanged. The setter for vertical lines mirrors this.
        list.SetGridLines(Saturate<int32_t>(v), list.GridLinesVertical());
        Redraw(list);
      });
}

void listVGridLinesSetter(RuntimeObject* self, uint32_t, int64_t style) {
  Store<&ListboxControl::mGridLinesVertical>(
      self, style, +[](RuntimeListbox& list, int64_t v) {
        list.SetGridLines(list.GridLinesHorizontal(), Saturate<int32_t>(v));
        Redraw(list);
      });
}

void listDefaultRowHeightSetter(RuntimeObject* self, uint32_t, int64_t height) {
  Store<&ListboxControl::mDefaultRowHeight>(
      self, height, +[](RuntimeListbox& list, int64_t) {
        // The callback ignores the number it is given, because Store has already put it in the
        // record; what remains is to drop the old height. The scroll bar comes last, since how
        // many rows fit depends on the new height.
        list.InvalidateRowHeight();
        Redraw(list);
        list.UpdateVScrollbar();
      });
}

void ListBorderSetter(RuntimeObject* self, uint32_t, bool on) {
  Store<&ListboxControl::mBorder>(
      self, on, +[](RuntimeListbox& list, bool value) { list.SetBorder(value); });
}

void ListboxShowDropIndicatorSetter(RuntimeObject* self, uint32_t, bool on) {
  // No pane is told of this flag; it is written to the record alone.
  SetField<&ListboxControl::mShowDropIndicator>(self, on);
}

void ListboxDataSourceSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mDataSource = Text(name);
  if (RuntimeListbox* list = control->Pane()) list->SetDataSource(control->mDataSource);
}

void ListboxDataFieldSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mDataField = Text(name);
  // The binding call takes no argument, so the new field name has to be in the record before it is
  // made. The initial value below is stored first for the same reason.
  if (RuntimeListbox* list = control->Pane()) list->BindToDataControl();
}

void RuntimeListInitialValueSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  control->mInitialValue = Text(text);
  if (RuntimeListbox* list = control->Pane()) list->ApplyInitialValue();
}

int64_t listScrollPositionGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  return control->Pane() ? control->Pane()->TopRow() : control->mScrollPosition;
}

void listScrollPositionSetter(RuntimeObject* self, uint32_t, int64_t row) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  // Only the lower end is limited here, since the number of rows may not be known yet. The record
  // keeps the row asked for, while the getter reports the pane's actual top row.
  control->mScrollPosition = std::max<int64_t>(row, 0);
  if (RuntimeListbox* list = control->Pane()) list->SetTopRow(control->mScrollPosition);
}

int64_t listScrollPositionXGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  return control->Pane() ? Saturate<int64_t>(control->Pane()->ScrollX().value)
                         : control->mScrollPositionX;
}

void listScrollPositionXSetter(RuntimeObject* self, uint32_t, int64_t x) {
  ListboxControl* control = ControlOrRaise(self);
  if (!control) return;
  // Unlike the row position, the horizontal one is stored as it is given, negative numbers
  // included.
  control->mScrollPositionX = x;
  if (RuntimeListbox* list = control->Pane()) {
    list->SetHorizontalScroll(static_cast<double>(Saturate<int32_t>(x)));
  }
}

int64_t ListGetRowHeight(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  // Without a pane there is no font to measure, so a fixed 16 is returned.
  return control->Pane() ? Saturate<int64_t>(control->Pane()->RowHeight().value) : 16;
}

// The font.

stringStorage* listTextFontGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control ? control->mFont.name.Retain() : nullptr;
}
void listTextFontSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  // This and the other font setters go through SetFontField, so each hands the pane the whole font
  // again. The getters read the record and never the pane.
  SetFontField<&FontProperties::name>(self, Text(name));
}
float listTextSizeGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  // Gives the size as it was set: after storing 0 this returns 0, although ApplyFont has the pane
  // draw with the fallback size.
  return control ? control->mFont.size : 0;
}
void listTextSizeSetter(RuntimeObject* self, uint32_t, float size) {
  SetFontField<&FontProperties::size>(self, size);
}
uint8_t ListTextUnitGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control ? control->mFont.unit : 0;
}
void ListTextUnitSetter(RuntimeObject* self, uint32_t, uint8_t unit) {
  SetFontField<&FontProperties::unit>(self, unit);
}
bool listBoldGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control && control->mFont.bold;
}
void listBoldSetter(RuntimeObject* self, uint32_t, bool on) {
  SetFontField<&FontProperties::bold>(self, on);
}
bool listItalicGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control && control->mFont.italic;
}
void listItalicSetter(RuntimeObject* self, uint32_t, bool on) {
  SetFontField<&FontProperties::italic>(self, on);
}
bool listUnderlineGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  return control && control->mFont.underline;
}
void listUnderlineSetter(RuntimeObject* self, uint32_t, bool on) {
  SetFontField<&FontProperties::underline>(self, on);
}

// Stored properties.

#define VELL_LISTBOX_GETTER(Type, name, field) \
  Type name(RuntimeObject* self, uint32_t) { return GetField<&ListboxControl::field>(self); }

// These getters read the record alone and so answer the same with or without a pane. Properties
// that the pane can change by itself, such as the scroll position, the sorted column or the
// widths, have getters of their own above and must not be moved here.
VELL_LISTBOX_GETTER(bool, ListboxHierarchicalGetter, mHierarchical)
VELL_LISTBOX_GETTER(bool, ListboxEnableDragGetter, mEnableDrag)
VELL_LISTBOX_GETTER(bool, ListboxEnableDragReorderGetter, mEnableDragReorder)
VELL_LISTBOX_GETTER(stringStorage*, ListboxInitialValueGetter, mInitialValue)
VELL_LISTBOX_GETTER(bool, ListboxHasHeadingGetter, mHasHeading)
VELL_LISTBOX_GETTER(bool, ListboxScrollBarHorizontalGetter, mScrollBarHorizontal)
VELL_LISTBOX_GETTER(bool, ListboxScrollBarVerticalGetter, mScrollBarVertical)
VELL_LISTBOX_GETTER(stringStorage*, ListboxDataFieldGetter, mDataField)
VELL_LISTBOX_GETTER(stringStorage*, ListboxDataSourceGetter, mDataSource)
VELL_LISTBOX_GETTER(int64_t, ListboxGridLinesHorizontalGetter, mGridLinesHorizontal)
VELL_LISTBOX_GETTER(int64_t, ListboxGridLinesVerticalGetter, mGridLinesVertical)
VELL_LISTBOX_GETTER(int64_t, ListboxDefaultRowHeightGetter, mDefaultRowHeight)
VELL_LISTBOX_GETTER(bool, ListboxRequiresSelectionGetter, mRequiresSelection)
VELL_LISTBOX_GETTER(bool, ListboxAutoHideScrollbarsGetter, mAutoHideScrollbars)
VELL_LISTBOX_GETTER(int64_t, Listbox_ScrollWidthGetter, mScrollWidth)
VELL_LISTBOX_GETTER(int64_t, Listbox_ScrollOffsetGetter, mScrollOffset)
VELL_LISTBOX_GETTER(bool, ListboxBorderGetter, mBorder)
VELL_LISTBOX_GETTER(bool, ListboxShowDropIndicatorGetter, mShowDropIndicator)
VELL_LISTBOX_GETTER(bool, listboxUseFocusRingGetter, mUseFocusRing)

#undef VELL_LISTBOX_GETTER

// Hit testing.

namespace {

// Finds the row or the column under a point. The point is counted from the pane's top left corner,
// and -1 is returned when there is no pane or no cell there.
int64_t HitTest(RuntimeObject* self, int64_t x, int64_t y, bool wantsColumn) {
  RuntimeListbox* list = LaidOutListOf(self);
  if (!VELL_CHECK_AS(list, "lb")) return -1;
  const Rect bounds = list->GetBounds();
  int64_t row = -1;
  int64_t column = -1;
  // The pane expects the coordinates that its bounds are in, so the corner is added: with the left
  // edge at 20, an x of 5 is looked up at 25.
  if (!list->CellFromPoint(bounds.left + static_cast<double>(x),
                           bounds.top + static_cast<double>(y), row, column)) {
    return -1;
  }
  return wantsColumn ? column : row;
}

}  // namespace

// Both names for the row lead to the same test, as do both for the column, so a change in HitTest
// reaches all four.
int64_t listRowFromXY(RuntimeObject* self, int64_t x, int64_t y) {
  return HitTest(self, x, y, false);
}
int64_t ListboxRowFromPoint(RuntimeObject* self, int64_t x, int64_t y) {
  return HitTest(self, x, y, false);
}
int64_t listColFromXY(RuntimeObject* self, int64_t x, int64_t y) {
  return HitTest(self, x, y, true);
}
int64_t ListboxColumnFromPoint(RuntimeObject* self, int64_t x, int64_t y) {
  return HitTest(self, x, y, true);
}

// The debugger.

stringStorage* DebuggerCellTextGetter(RuntimeObject* self, int64_t cell) {
  // One number carries both places: the row in the low 24 bits and the column in the 8 above. Row
  // 5 of column 2 is 2 * 16777216 + 5 = 33554437. Rows from 16777216 on do not fit.
  return listGetCell(self, cell & 0xFFFFFF, (cell >> 24) & 0xFF);
}

RuntimeObject* DebuggerCellTagGetter(RuntimeObject* self, int64_t cell) {
  return listGetCellTag(self, cell & 0xFFFFFF, (cell >> 24) & 0xFF);
}

RuntimeObject* DebuggerRowTagGetter(RuntimeObject* self, int64_t row) {
  // The row is cut to the same 24 bits as in the cell numbers above.
  return ListGetRowTag(self, row & 0xFFFFFF);
}

// The newer class.

void VozedadArozEzu_AddRowAndColumns(RuntimeObject* self, RuntimeArray* texts, bool redraw) {
  RuntimeListbox* list = ListOf(self);
  if (!VELL_CHECK_AS(list, "lb") || list->IsDataBound()) return;
  // The texts are copied before the row goes in, because adding it may run handlers that change
  // the array.
  const std::vector<string> values = ArrayToVector<string>(texts);
  const EventScope scope(*list);
  // The row starts out empty and its cells, column 0 included, are filled in the loop. Texts
  // beyond kMaxListColumns are dropped.
  const int64_t row = list->AddRow({}, -1, redraw);
  if (row < 0 || scope.Closed()) return;
  for (size_t column = 0; column < values.size() && column < kMaxListColumns; ++column) {
    // A null string is skipped, so its cell is not written at all.
    if (values[column].Get())
      list->SetCellText(row, static_cast<int64_t>(column), values[column], false);
  }
}

RuntimeObject* VozedadArozEzu_CellBorderColorAtGetter(RuntimeObject* self, int64_t row,
                                                      int64_t column) {
  RuntimeListbox* list = ListOf(self);
  if (!VELL_CHECK_AS(list, "lb") || !IsCell(*list, row, column)) return nullptr;
  return list->GetCellBorderColor(row, column).Release();
}

void VozedadArozEzu_CellBorderColorAtSetter(RuntimeObject* self, int64_t row, int64_t column,
                                            RuntimeObject* color) {
  RuntimeListbox* list = ListOf(self);
  if (!VELL_CHECK_AS(list, "lb") || !IsCell(*list, row, column)) return;
  list->SetCellBorderColor(row, column, color);
}

stringStorage* VozedadArozEzu_ContentGetter(RuntimeObject* self, uint32_t) {
  RuntimeListbox* list = ListOf(self);
  if (!VELL_CHECK_AS(list, "lb")) return nullptr;
  // With -1 for both row and column, the request is for the list's text as a whole and not for one
  // cell.
  return list->GetListText(true, -1, -1).Release();
}

void VozedadArozEzu_ContentSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  RuntimeListbox* list = ListOf(self);
  if (VELL_CHECK_AS(list, "lb")) list->SetContentFromText(Text(text), false);
}

int64_t VozedadArozEzu_GridLineStylesGetter(RuntimeObject* self, uint32_t) {
  const ListboxControl* control = ControlOrRaise(self);
  if (!control) return 0;
  // The horizontal setting answers for both, which is exact after the setter below, since that
  // stores the same value in each. A value outside the three cases reads as 0.
  switch (control->mGridLinesHorizontal) {
    case kGridLinesHorizontal: return 1;
    case kGridLinesVertical: return 2;
    case kGridLinesBoth: return 3;
    default: return 0;
  }
}

void VozedadArozEzu_GridLineStylesSetter(RuntimeObject* self, uint32_t, int64_t style) {
  ListboxControl* control = ControlOrRaise(self);
  // A style outside 0 to 3 is ignored without an exception. The check also keeps the number within
  // the table below, which it indexes.
  if (!control || style < 0 || style > 3) return;
  static constexpr int32_t kStyles[] = {kGridLinesNone, kGridLinesHorizontal, kGridLinesVertical,
                                        kGridLinesBoth};
  // The position in the table is the number that the getter gives back: 2 selects
  // kGridLinesVertical, is stored in both fields, and is read again as 2. The table and the
  // getter's cases have to change together.
  const int32_t lines = kStyles[style];
  control->mGridLinesHorizontal = control->mGridLinesVertical = lines;
  if (RuntimeListbox* list = control->Pane()) list->SetGridLines(lines, lines);
}
