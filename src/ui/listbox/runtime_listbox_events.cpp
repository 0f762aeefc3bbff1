// What the user does with a run-time list box, and the events that follow: sorting, the
// selection, clicks on cells, check boxes and folder triangles, keys, menus and the focus.

#include <algorithm>
#include <unordered_set>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/object/action_receivers.h"
#include "core/string/string_ops.h"
#include "ui/control/control_events.h"
#include "ui/gtk/current_event.h"
#include "ui/input/double_click_tester.h"
#include "ui/input/modifiers.h"
#include "ui/input/mouse_cursor.h"
#include "ui/listbox/list_box_header.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/transfer/clipboard.h"
#include "vell/menu.h"

namespace vell {
namespace {

const Event<void()> kSelectionChanged(DesktopListboxClass, "SelectionChanged", ListboxClass,
                                      "Change");
const Event<void()> kDoublePressed(DesktopListboxClass, "DoublePressed", ListboxClass,
                                   "DoubleClick");
const Event<bool(int64_t column)> kColumnSorted(DesktopListboxClass, "ColumnSorted", ListboxClass,
                                                "SortColumn");
const Event<bool(int64_t column)> kHeaderPressed(DesktopListboxClass, ListboxClass,
                                                 "HeaderPressed");
const Event<bool(int64_t row1, int64_t row2, int64_t column, int64_t* result)> kRowComparison(
    DesktopListboxClass, "RowComparison", ListboxClass, "CompareRows");
const Event<void(int64_t row, int64_t column)> kCellAction(DesktopListboxClass, ListboxClass,
                                                           "CellAction");
const Event<void(int64_t row)> kRowExpanded(DesktopListboxClass, "RowExpanded", ListboxClass,
                                            "ExpandRow");
const Event<void(int64_t row)> kRowCollapsed(DesktopListboxClass, "RowCollapsed", ListboxClass,
                                             "CollapseRow");
const Event<bool(int64_t row, int64_t column, int64_t x, int64_t y)> kCellPressed(
    DesktopListboxClass, "CellPressed", ListboxClass, "CellClick");
const Event<bool(int64_t position, int64_t parentRow)> kDragReorderRows(DesktopListboxClass,
                                                                        ListboxClass,
                                                                        "DragReorderRows");
const Event<void()> kMenuBarSelected(DesktopListboxClass, "MenuBarSelected", ListboxClass,
                                     "EnableMenuItems");

void EnableMenuItemNamed(const char* name) {
  const string text(name, kEncodingASCII);
  const ObjectHandle item = ObjectHandle::Adopt(RuntimeMenuReference(text.Get()));
  if (item) RuntimeEnableMenu(item.Get());
}

// When the last press on an editable cell came, in ticks, for each of the two ways of editing by
// a click: a second press within the double-click time is a double click, not an edit.
int64_t sCellClickTicks = 0;
int64_t sEditClickTicks = 0;

bool IsLaterThanDoubleClick(int64_t since) {
  return GetCurrentEventTicks() > since + DoubleClickTester::GetDoubleClickTime();
}

// Texts compare as the language compares Strings, without case, and a missing cell comes before
// every text.
int32_t CompareKeys(const std::string* a, const std::string* b) {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  return CompareUTF8Text(*a, *b, CaseRule::kIgnore);
}

const std::string* SortKey(const RowEntry& row, int64_t column) {
  const CellEntry* cell = row.FindCell(column);
  return cell ? &cell->text : nullptr;
}

}  // namespace

// Sorting.

// A press whose handler raised sorts nothing.
void RuntimeListbox::HeaderPressed(int64_t column) {
  const EventScope scope(*this);
  if (kHeaderPressed.Fire(Control(), column) || scope.Closed() || IsExceptionPending()) return;
  SortByColumn(column);
}

void RuntimeListbox::SortByColumn(int64_t column) {
  if (column < 0) return;
  if (column >= kMaxListColumns || GetColumnSortDirection(column) == 0 || IsDataBound()) {
    return InvalidateColumn(std::min<int64_t>(column, kMaxListColumns - 1));
  }
  const EventScope scope(*this);
  // A handler of this list's own sort may sort it again; the first sort then ends.
  AbandonSort();
  CommitCellEdit();
  if (scope.Closed()) return;
  SetSortedColumn(column);
  if (RowCount() == 0) return;
  // The sort's handlers start with nothing pending from those of the commit.
  if (kColumnSorted.IsHandled(Control()) || kRowComparison.IsHandled(Control())) {
    HandOverPendingException();
  }

  bool sortedByHandler = false;
  bool raised = false;
  if (!mInColumnSorted) {
    const ScopedFlag sorting(mInColumnSorted);
    sortedByHandler = kColumnSorted.Fire(Control(), column);
    if (scope.Closed()) return;
    // A handler that raised ends the sort: the rows and the selection stay as it left them.
    if (IsExceptionPending()) return InvalidateCell(-1, -1);
  }
  // A handler that took the direction away leaves the rows and the selection alone.
  const int32_t direction = GetColumnSortDirection(column);
  if (direction == 0) return InvalidateCell(-1, -1);
  // The selection as the handlers have left it, by the rows' serials, since a handler may have
  // deleted rows and made new ones in their place.
  std::unordered_set<uint32_t> selected;
  for (const SelectionRange& range : SelectionRanges()) {
    for (int64_t row = range.first; row < int64_t{range.first} + range.count; ++row) {
      if (const RowEntry* entry = RowEntryAt(row)) selected.insert(entry->serial);
    }
  }
  if (!sortedByHandler) {
    // An edit that the handler opened goes on with its row, by its serial, as long as it is open.
    const RowEntry* edited = IsEditOpen() ? RowEntryAt(mEditRow) : nullptr;
    const uint32_t editedSerial = edited ? edited->serial : 0;
    const SubPane* editor = mCellEditor;
    SortRun run;
    run.column = column;
    SortRun* const outer = std::exchange(mSortRun, &run);
    SortHierarchicalRange(run, 0, EntryCount(), direction);
    mSortRun = outer;
    if (scope.Closed()) return;
    raised = run.raised;
    if (edited && IsEditOpen() && !mEndingEdit && mCellEditor == editor) {
      if (const int64_t now = IndexOfSerial(editedSerial); now >= 0) {
        mEditRow = Saturate<int32_t>(now);
        PositionCellEditor();
      }
    }
  }
  if (!selected.empty()) {
    // After a raise the same rows stay selected without a word: no more of the application's
    // code runs before the exception reaches it.
    if (raised) BeginSelectionBatch();
    HideFocusRow();
    ClearSelection();
    for (int64_t row = RowCount() - 1; row >= 0; --row) {
      const RowEntry* entry = RowEntryAt(row);
      if (!entry || !selected.contains(entry->serial)) continue;
      SelectRow(row, true);
      if (scope.Closed()) return;
    }
    if (raised) EndSelectionBatch();
  }
  InvalidateCell(-1, -1);
}

void RuntimeListbox::SortHierarchicalRange(SortRun& run, int64_t first, int64_t count,
                                           int32_t direction) {
  if (count < 2) return;
  const RowEntry* base = RowEntryAt(first);
  if (!base) return;
  // Rows keep their depths while the list shows no folders, and the sort keeps them with the row
  // above them as it does then, so that the folders stand whole once they are shown.
  const int16_t depth = base->depth;
  for (int64_t row = first; row < first + count && !run.abandoned;) {
    int64_t end = row + 1;
    while (end < first + count && mRows[static_cast<size_t>(end)]->depth > depth) ++end;
    if (end - row > 1) SortHierarchicalRange(run, row + 1, end - row - 1, direction);
    row = end;
  }
  if (!run.abandoned) SortLevel(run, first, count, direction);
}

void RuntimeListbox::SortLevel(SortRun& run, int64_t first, int64_t count, int32_t direction) {
  using Group = SortRun::Group;
  const int16_t depth = mRows[static_cast<size_t>(first)]->depth;
  std::vector<Group> groups;
  groups.reserve(static_cast<size_t>(count));
  for (int64_t row = first; row < first + count;) {
    int64_t end = row + 1;
    while (end < first + count && mRows[static_cast<size_t>(end)]->depth > depth) ++end;
    groups.push_back({static_cast<int32_t>(row - first), static_cast<int32_t>(end - row),
                      SortKey(*mRows[static_cast<size_t>(row)], run.column)});
    row = end;
  }
  if (groups.size() < 2) return;

  auto& rows = mRows.Flat();
  run.lent.assign(std::make_move_iterator(rows.begin() + first),
                  std::make_move_iterator(rows.begin() + first + count));
  run.levelFirst = first;
  run.levelCount = count;
  run.uniform = groups.size() == static_cast<size_t>(count);
  run.groupCount = static_cast<int32_t>(groups.size());
  IndexSort<Group> sort(groups);
  run.sort = &sort;
  const auto sign = [direction](int32_t order) { return direction == 1 ? order : -order; };
  const auto handler = kRowComparison.Find(Control());
  const auto groupCount = static_cast<int32_t>(groups.size());

  if (!handler) {
    sort.Sort(0, groupCount, [&](int32_t i, int32_t j) {
      return sign(CompareKeys(sort.At(i).key, sort.At(j).key));
    });
  } else {
    const EventScope scope(*this);
    const ObjectHandle control(Control());
    sort.Sort(0, groupCount, [&](int32_t i, int32_t j) {
      // An earlier comparison may have removed the handler, which is then not called again.
      const auto current = kRowComparison.Find(control.Get());
      int64_t result = 0;
      const bool wasPending = IsExceptionPending();
      const bool answered = current && current(control.Get(), run.FirstRowOf(i), run.FirstRowOf(j),
                                               run.column, &result);
      if (scope.Closed() || run.abandoned) {
        sort.Stop();
        return 0;
      }
      // A comparison that raises ends the sort where it has got to: the handler is not called
      // again with its exception pending, nor are its rows ordered by the texts instead.
      if (!wasPending && IsExceptionPending()) {
        run.raised = true;
        AbandonSort();
        return 0;
      }
      if (answered) return sign((result > 0) - (result < 0));
      // The handler may have changed the texts; the groups' rows are where they were.
      const Group& a = sort.At(i);
      const Group& b = sort.At(j);
      return sign(CompareKeys(SortKey(*run.lent[static_cast<size_t>(a.start)], run.column),
                              SortKey(*run.lent[static_cast<size_t>(b.start)], run.column)));
    });
  }
  run.sort = nullptr;
  if (run.abandoned) return;
  auto place = mRows.Flat().begin() + first;
  for (const Group& group : groups) {
    for (int32_t k = 0; k < group.count; ++k) {
      *place++ = std::move(run.lent[static_cast<size_t>(group.start + k)]);
    }
  }
  run.lent.clear();
}

void RuntimeListbox::AbandonSort() {
  SortRun* run = mSortRun;
  if (!run || run->abandoned) return;
  run->abandoned = true;
  if (!run->sort) return;
  // The rows go back in the order that the sort has reached.
  auto place = mRows.Flat().begin() + run->levelFirst;
  for (int32_t position = 0; position < run->groupCount; ++position) {
    const SortRun::Group& group = run->sort->At(position);
    for (int32_t k = 0; k < group.count; ++k) {
      *place++ = std::move(run->lent[static_cast<size_t>(group.start + k)]);
    }
  }
  run->sort->Stop();
  run->sort = nullptr;
  run->lent.clear();
}

// The selection and the other events of the row engine.

void RuntimeListbox::SelectionChanging(NuListbox& /*list*/) {
  if (mSelectionReceivers.empty()) return;
  // As for the change itself, nothing is pending from the handlers of what changes it.
  HandOverPendingException();
  NotifyReceivers(mSelectionReceivers, ListSelectionNotificationReceiverInterface,
                  "selectionChanging");
}

void RuntimeListbox::SelectionChanged(NuListbox& /*list*/) {
  ListboxControl* control = Control();
  if (!control || control->mInSelectionChanged) return;
  const EventScope scope(*this);
  const ObjectHandle keepAlive(control);
  // A selection that a collapse, a check box or the end of an edit changed is told with nothing
  // pending from the handlers of those: the application's own code changes none while it unwinds.
  if (kSelectionChanged.IsHandled(control)) HandOverPendingException();
  control->mInSelectionChanged = true;
  kSelectionChanged.Fire(control);
  control->mInSelectionChanged = false;
  if (scope.Closed() || mSelectionReceivers.empty()) return;
  // The receivers hear of it with nothing pending from the event.
  HandOverPendingException();
  NotifyReceivers(mSelectionReceivers, ListSelectionNotificationReceiverInterface,
                  "selectionChanged");
}

void RuntimeListbox::DoubleClick(NuListbox& /*list*/) {
  const EventScope scope(*this);
  // The release that toggled a check box tells of the double click with nothing pending from it.
  if (kDoublePressed.IsHandled(Control())) HandOverPendingException();
  kDoublePressed.Fire(Control());
}

bool RuntimeListbox::DragReorderRows(NuListbox& /*list*/, int64_t position, int64_t parentRow) {
  const EventScope scope(*this);
  return kDragReorderRows.Fire(Control(), position, parentRow) || scope.Closed();
}

void RuntimeListbox::FireCellAction(int64_t row, int64_t column) {
  if (mInCellAction) return;
  const EventScope scope(*this);
  // An edit that a collapse ends is committed with nothing pending from the collapse's handler.
  if (kCellAction.IsHandled(Control())) HandOverPendingException();
  mInCellAction = true;
  kCellAction.Fire(Control(), row, column);
  if (!scope.Closed()) mInCellAction = false;
}

void RuntimeListbox::FireExpandRow(int64_t row) {
  const EventScope scope(*this);
  ++mExpandNesting;
  const RowEntry* folder = RowEntryAt(row);
  const int32_t outer = std::exchange(mExpandingRow, Saturate<int32_t>(row));
  const uint32_t outerSerial = std::exchange(mExpandingSerial, folder ? folder->serial : 0);
  kRowExpanded.Fire(Control(), row);
  if (scope.Closed()) return;
  --mExpandNesting;
  mExpandingRow = outer;
  mExpandingSerial = outerSerial;
}

void RuntimeListbox::FireCollapseRow(int64_t row) {
  // The folder's children are about to go, and a sort that has lent the folder out would hide it
  // from the collapse that follows.
  AbandonSort();
  if (RowEntry* entry = RowEntryAt(row)) entry->folderState = 0;
  const EventScope scope(*this);
  kRowCollapsed.Fire(Control(), row);
}

std::vector<SelectionRange> RuntimeListbox::SortedSelection() const {
  std::vector<SelectionRange> ranges = SelectionRanges();
  std::ranges::sort(ranges, {}, &SelectionRange::first);
  return ranges;
}

// Clicks.

bool RuntimeListbox::MouseDown(const MouseEventInfo& event) {
  const EventScope scope(*this);
  mMouseIsDown = true;
  mMouseDownHandled = false;
  mLastPress = event.position;
  // A drag begins only from a press on a row, which sets the press again.
  mPressedRow = -1;
  mPressPoint = {-1, -1};
  if (PaneDelegate* router = LiveDelegate()) {
    const Point local = {event.position.x - mBounds.left, event.position.y - mBounds.top};
    mMouseDownHandled = router->MouseDown(*this, local);
    // A press whose handler raised goes no further: the list neither selects nor sorts for it.
    if (scope.Closed() || IsExceptionPending()) return true;
    if (mMouseDownHandled) {
      SetMouseCapture(this);
      return true;
    }
  }
  return CellListbox::MouseDown(event);
}

void RuntimeListbox::MouseDrag(Points x, Points y) {
  if (StartRowDragIfMoved(x, y)) return;
  if (!mMouseDownHandled) return CellListbox::MouseDrag(x, y);
  if (PaneDelegate* router = LiveDelegate()) {
    router->MouseDrag(*this, {x - mBounds.left, y - mBounds.top});
  }
}

void RuntimeListbox::MouseUp(Points x, Points y) {
  const EventScope scope(*this);
  mMouseIsDown = false;
  // The release edits or toggles in the row that it leaves selected.
  SelectPressedRowAlone();
  if (scope.Closed()) return;
  if (IsNewAPIControl() && !mDragMoved && !mMouseDownHandled) {
    const int64_t row = FirstSelectedRow();
    Rect rows;
    Rect clipped;
    if (row >= 0 && GetRowsBounds(row, 1, rows, clipped) && y >= rows.top && y < rows.bottom) {
      Points inColumn = 0;
      Rect cell;
      const int64_t column = ColumnUnderOffset(x - rows.left, inColumn, &cell, rows);
      const bool modified = GetModifiers() & (kControlModifier | kShiftModifier | kSuperModifier);
      if (column < ColumnCount() && IsCellEditable(row, column) && !modified) {
        if (row == mClickStartSelection && IsLaterThanDoubleClick(sEditClickTicks)) {
          EditCell(row, column);
          if (scope.Closed()) return;
        } else {
          sEditClickTicks = GetCurrentEventTicks();
        }
      } else if (column < ColumnCount() && GetCellType(row, column) == kCellTypeCheckBox &&
                 !IsInDisclosureTriangle({x - rows.left, y - rows.top}, row)) {
        ToggleCheckBoxCell({x - cell.left, y - cell.top}, cell, row, column);
        if (scope.Closed()) return;
      }
    }
  }
  if (!mMouseDownHandled) {
    CellListbox::MouseUp(x, y);
  } else if (PaneDelegate* router = LiveDelegate()) {
    router->MouseUp(*this, {x - mBounds.left, y - mBounds.top});
  }
  if (scope.Closed()) return;
  mMouseDownHandled = false;
}

void RuntimeListbox::RouteMouseDown(const MouseEventInfo& event) {
  if (ListBoxHeader* header = GetHeader(); header && event.position.y < GetListRect().top) {
    mHeaderTracking = header->MouseDown(event);
  }
}

bool RuntimeListbox::RowClicked(int64_t row, const RowClick& click) {
  const EventScope scope(*this);
  CommitCellEdit();
  if (scope.Closed()) return true;
  // The handlers of the commit and of the press go on with the pressed row, wherever they move it.
  row = ClickedRow();
  if (row < 0) return true;
  Rect rows;
  Rect clipped;
  if (GetRowsBounds(row, 1, rows, clipped)) {
    Points inColumn = 0;
    Rect cell;
    const int64_t column = ColumnUnderOffset(click.position.x, inColumn, &cell, rows);
    if (FireCellClick(row, column, {inColumn, click.position.y}, cell)) return true;
    row = ClickedRow();
  }
  if (IsDataBound()) return false;
  const RowEntry* entry = RowEntryAt(row);
  if (mHierarchical && entry && entry->IsFolder() && HandleDisclosureClick(row, click)) return true;
  if ((EnablesDrag() || EnablesDragReorder()) &&
      !(click.modifiers & (kShiftModifier | kControlModifier))) {
    PressRow(row, mLastPress);
  }
  return false;
}

bool RuntimeListbox::FireCellClick(int64_t row, int64_t column, Point inCell, Rect cellRect) {
  const EventScope scope(*this);
  const bool handled = kCellPressed.Fire(Control(), row, column, Saturate<int64_t>(inCell.x.value),
                                         Saturate<int64_t>(inCell.y.value));
  // A press whose handler raised neither selects, edits nor toggles.
  if (scope.Closed() || handled || IsExceptionPending()) return true;
  // A row put in or taken out above the pressed one moved it, and its cell with it.
  if (const int64_t now = ClickedRow(); now != row) {
    Rect rows;
    Rect clipped;
    if (now < 0 || !GetRowsBounds(now, 1, rows, clipped)) return now < 0;
    cellRect.top = rows.top;
    cellRect.bottom = rows.bottom;
    row = now;
  }
  if (row >= RowCount()) return true;
  if (column >= ColumnCount()) return false;
  // A press on a folder's triangle opens or closes the folder, and neither edits nor toggles.
  const bool onTriangle =
      IsInDisclosureTriangle({inCell.x + cellRect.left - GetListRect().left, inCell.y}, row);
  if (IsCellEditable(row, column)) {
    // The newer class opens the editor when the button is released.
    if (IsNewAPIControl()) {
      if (!onTriangle) SetMouseCapture(this);
      return false;
    }
    if (!onTriangle && row == FirstSelectedRow() && IsLaterThanDoubleClick(sCellClickTicks)) {
      EditCell(row, column);
      return true;
    }
    sCellClickTicks = GetCurrentEventTicks();
    return false;
  }
  // The newer class toggles its check boxes when the button is released.
  if (GetCellType(row, column) != kCellTypeCheckBox || IsNewAPIControl() || onTriangle) {
    return false;
  }
  return ToggleCheckBoxCell(inCell, cellRect, row, column);
}

bool RuntimeListbox::IsInDisclosureTriangle(Point inRow, int64_t row) {
  if (!mHierarchical) return false;
  Rect rows;
  Rect clipped;
  if (!GetRowsBounds(row, 1, rows, clipped)) return false;
  return PointInRect({rows.left + inRow.x, rows.top + inRow.y}, GetRowDisclosureRect(row));
}

bool RuntimeListbox::ToggleCheckBoxCell(Point inCell, const Rect& cellRect, int64_t row,
                                        int64_t column) {
  CellEntry* cell = FindCell(row, column, true);
  if (!cell) return false;
  const Point point = {inCell.x + cellRect.left, inCell.y + cellRect.top};
  Rect box = GetCheckBoxRect(row, column);
  box.right = box.left + 16;
  if (!PointInRect(point, box)) return false;
  cell->checkState = cell->checkState == 0 ? 1 : 0;
  InvalidateCell(row, column);
  FireCellAction(row, column);
  return true;
}

bool RuntimeListbox::HandleDisclosureClick(int64_t row, const RowClick& click) {
  if (click.clickCount != 1 || !IsInDisclosureTriangle(click.position, row)) return false;
  const EventScope scope(*this);
  if (IsRowExpanded(row)) {
    CollapseRow(row);
  } else {
    ExpandRow(row);
  }
  return true;
}

// Keys, menus and the focus.

// A key whose handler raised goes no further: neither the list nor the window does anything with
// it while the exception is pending.
bool RuntimeListbox::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  ListboxControl* control = Control();
  if (control) {
    const EventScope scope(*this);
    const string key(std::string_view(reinterpret_cast<const char*>(&character), 1),
                     kEncodingISOLatin1);
    if (FireControlKeyDown(*control, key) || scope.Closed() || IsExceptionPending()) return true;
  }
  return CellListbox::KeyDown(character, keyCode, modifiers);
}

bool RuntimeListbox::UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  if (codePoint < 0x80) return KeyDown(static_cast<uint8_t>(codePoint), keyCode, modifiers);
  ListboxControl* control = Control();
  if (!control) return CellListbox::UnicodeKeyDown(codePoint, keyCode, modifiers);
  // The pane's own delivery would offer the key to the same handler a second time.
  const EventScope scope(*this);
  return FireControlKeyDown(*control, StringFromCodePoint(codePoint)) || scope.Closed() ||
         IsExceptionPending();
}

void RuntimeListbox::EnableMenuItems() {
  const EventScope scope(*this);
  if (IsMultipleSelection()) EnableMenuItemNamed("EditSelectAll");
  if (FirstSelectedRow() >= 0) EnableMenuItemNamed("EditCopy");
  kMenuBarSelected.Fire(Control());
  // A handler that raises ends the enabling: none around is asked with its exception pending.
  if (!scope.Closed() && !IsExceptionPending()) CellListbox::EnableMenuItems();
}

bool RuntimeListbox::MenuAction(RuntimeObject* item) {
  const Menu* menu = MenuOf(item);
  const string name = menu ? menu->GetName() : string();
  if (IsMultipleSelection() && name == "EditSelectAll") {
    SelectAll();
    return true;
  }
  if (name == "EditCopy" && FirstSelectedRow() >= 0) {
    CopySelectionToClipboard();
    return true;
  }
  return CellListbox::MenuAction(item);
}

// The rows take the place of everything on the clipboard, as a copy through a new Clipboard does.
void RuntimeListbox::CopySelectionToClipboard() {
  ClearClipboard();
  SetClipboardText(GetListText(false, -1, -1));
}

void RuntimeListbox::MouseMove(Points x, Points y) {
  const EventScope scope(*this);
  CellListbox::MouseMove(x, y);
  if (scope.Closed()) return;
  UpdateCellHelpTag(x, y);
  UpdateEditCursor(x, y);
}

// The pointer over the edited cell, beside its editor too, shows that text goes there.
void RuntimeListbox::UpdateEditCursor(Points x, Points y) {
  static const MouseCursor* const sIBeam = new MouseCursor(CursorKind::kIBeam);
  int64_t row = -1;
  int64_t column = -1;
  const bool overEdit = IsEditOpen() && IsEnabled() && IsVisible() &&
                        y + mBounds.top >= GetListRect().top &&
                        CellFromPoint(x + mBounds.left, y + mBounds.top, row, column) &&
                        row == mEditRow && column == mEditColumn;
  if (overEdit) {
    if (GetMouseCursor() != sIBeam) SetMouseCursor(sIBeam);
  } else if (GetMouseCursor() == sIBeam) {
    const ListboxControl* control = Control();
    SetMouseCursor(control ? CursorOfObject(control->mMouseCursor.Get()) : nullptr);
  }
}

void RuntimeListbox::MouseExit() {
  CellListbox::MouseExit();
  HideCellHelpTag();
}

void RuntimeListbox::Deactivate() {
  CellListbox::Deactivate();
  HideCellHelpTag();
}

void RuntimeListbox::UpdateCellHelpTag(Points x, Points y) {
  if (!mTooltip || !IsActive()) return;
  int64_t row = -1;
  int64_t column = -1;
  const CellEntry* cell = nullptr;
  if (CellFromPoint(x + mBounds.left, y + mBounds.top, row, column) && column < ColumnCount()) {
    cell = FindCell(row, column, false);
  }
  if (!cell || !cell->Extras() || cell->Extras()->helpTag.IsEmpty()) return HideCellHelpTag();
  if (cell == mHelpTagCell && row == mHelpTagRow && column == mHelpTagColumn) return;
  mHelpTagCell = cell;
  mHelpTagRow = row;
  mHelpTagColumn = column;
  mTooltip->SetText(cell->Extras()->helpTag);
  const Rect rect = GetCellRect(row, column);
  mTooltip->Show(rect.left - mBounds.left, rect.top - mBounds.top);
}

void RuntimeListbox::HideCellHelpTag() {
  if (!mTooltip || !mHelpTagCell) return;
  mHelpTagCell = nullptr;
  mHelpTagRow = mHelpTagColumn = -1;
  mTooltip->Hide();
}

void RuntimeListbox::GotFocus() {
  if (IsMultipleSelection() && SelectedRowCount() != 1) {
    InvalidateCell(-1, -1);
  } else if (FirstSelectedRow() != -1) {
    InvalidateRow(FirstSelectedRow());
  }
  // Keys go to the list itself, not to a widget of its window, such as the editor it had.
  ClearWindowWidgetFocus();
  const EventScope scope(*this);
  CellListbox::GotFocus();
  if (scope.Closed()) return;
  if (PaneDelegate* router = LiveDelegate()) router->GotFocus(*this);
  if (scope.Closed()) return;
  // The receivers hear of it with nothing pending from the event.
  HandOverPendingException();
  if (ListboxControl* control = Control()) NotifyActionReceivers(control->mGotFocusReceivers);
}

void RuntimeListbox::LostFocus() {
  const EventScope scope(*this);
  CellListbox::LostFocus();
  if (scope.Closed() || IsClosing()) return;
  if (PaneDelegate* router = LiveDelegate()) router->LostFocus(*this);
  if (scope.Closed()) return;
  HandOverPendingException();
  if (ListboxControl* control = Control()) NotifyActionReceivers(control->mLostFocusReceivers);
}

}  // namespace vell
