// Editing a cell in place: a text field of the list's own over the cell, whose text goes back into
// the cell when the edit is committed.

#include <algorithm>
#include <optional>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "ui/control/pane_creation.h"
#include "ui/listbox/runtime_listbox_internal.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/weak_pane.h"
#include "ui/textedit/edit_control.h"
#include "ui/textedit/text_control.h"

namespace vell {
namespace {

const Event<void(int64_t row, int64_t column)> kCellFocusReceived(DesktopListboxClass,
                                                                  "CellFocusReceived", ListboxClass,
                                                                  "CellGotFocus");
const Event<void(int64_t row, int64_t column)> kCellFocusLost(DesktopListboxClass, "CellFocusLost",
                                                              ListboxClass, "CellLostFocus");
const Event<void(int64_t row, int64_t column)> kCellTextChanged(DesktopListboxClass,
                                                                "CellTextChanged", ListboxClass,
                                                                "CellTextChange");
const Event<bool(int64_t row, int64_t column, stringStorage* key)> kCellKeyDown(DesktopListboxClass,
                                                                                ListboxClass,
                                                                                "CellKeyDown");

constexpr uint8_t kCellTypeEditable = 3;
constexpr uint8_t kCellTypeEditableLines = 4;
const Rect kOffScreen = Rect::FromEdges(-10, -10, -10, -10);

bool IsEditableType(int32_t type) {
  return type == kCellTypeEditable || type == kCellTypeEditableLines;
}

Rect ClippedRect(const Rect& a, const Rect& b) {
  return Rect::FromEdges(std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom));
}

}  // namespace

// The editor's router: the text field's own events and notices, as for any text field, and then
// the list's cell events.
class RuntimeListbox::CellEditorRouter final : public RuntimeEditRouter {
 public:
  CellEditorRouter(RuntimeControl& editor, RuntimeListbox* list)
      : RuntimeEditRouter(editor), mList(list) {}

  void TextChanged(EditControl& pane) override {
    RuntimeEditRouter::TextChanged(pane);
    if (mList) mList->CellEditorTextChanged();
  }
  void GotFocus(SubPane& pane) override {
    RuntimeEditRouter::GotFocus(pane);
    if (mList) mList->CellEditorGotFocus();
  }
  void LostFocus(SubPane& pane) override {
    RuntimeEditRouter::LostFocus(pane);
    if (mList) mList->EndCellEdit(true);
  }
  bool EditKeyDown(EditControl& pane, const EditKey& key) override {
    return mList && mList->CellEditorKeyDown(pane, key, *this);
  }

  bool DefaultKeyDown(EditControl& pane, const EditKey& key) {
    return RuntimeEditRouter::EditKeyDown(pane, key);
  }

 private:
  WeakPane<RuntimeListbox> mList;
};

// The cell whose edit is ending is edited anew: a handler of the end, such as one that refuses
// what was typed, asks for another edit of it.
bool RuntimeListbox::IsEditing(int64_t row, int64_t column) const {
  return IsEditOpen() && !mEndingEdit && row == mEditRow && column == mEditColumn;
}

void RuntimeListbox::StartCellEdit(int64_t row, int64_t column) {
  // The cell that is being edited goes on being edited.
  if (IsEditing(row, column)) return;
  const EventScope scope(*this);
  // An edit that no focus change would end, as in an inactive window, is committed here.
  if (IsEditOpen()) {
    ClearKeyboardFocus();
    if (scope.Closed()) return;
    EndCellEdit(true);
    if (scope.Closed()) return;
  }
  EditCell(row, column);
}

void RuntimeListbox::EditCell(int64_t row, int64_t column) {
  if (IsEditing(row, column)) return;
  // The edit keeps to its row by its place, which a sort that a handler opens it from would go on
  // moving.
  AbandonSort();
  const EventScope scope(*this);
  if (IsEditOpen()) {
    EndCellEdit(true);
    if (scope.Closed()) return;
  }
  if (IsVScrollbarShown()) {
    if (IsHScrollbarShown()) {
      ScrollCellToVisible(row, column);
    } else {
      ScrollRowToVisible(row);
    }
  } else if (IsHScrollbarShown()) {
    ScrollColumnToVisible(column);
  }
  SelectOnly(row, true);
  if (scope.Closed() || row >= RowCount()) return;

  CellEntry* cell = FindCell(row, column, true);
  ListboxControl* control = Control();
  FontStyle font = control ? GetControlFontStyle(control->mFont) : FontStyle{};
  RetireCellEditor();

  const bool lines = GetCellType(row, column) == kCellTypeEditableLines;
  const bool newer = IsNewAPIControl();
  const ClassDeclBase& decl =
      lines ? (newer ? static_cast<const ClassDeclBase&>(DesktopTextAreaClass) : TextAreaClass)
            : (newer ? static_cast<const ClassDeclBase&>(DesktopTextFieldClass) : TextFieldClass);
  ObjectHandle object = decl.NewInstance();
  auto* editor = object ? RecordOrRaise<EditControlObject>(object.Get()) : nullptr;
  if (!editor) return;
  editor->mHasBorder = false;
  editor->mMultiLine = lines;
  EditPaneOptions options = {.multiLine = lines,
                             .hasBorder = false,
                             .verticalScrollBar = false,
                             .horizontalScrollBar = false,
                             .font = font};
  auto& router = RouterOf<CellEditorRouter>(*editor, this);
  EditControl* pane = NewEditControlPane({.parent = this, .bounds = kOffScreen, .panelIndex = -1},
                                         &router, *editor, options);
  if (!pane) return;
  AdoptPane(*editor, *pane);
  mCellEditor = pane;
  mCellEditorObject = std::move(object);
  pane->Lock();
  pane->SubPane::StateChanged(PaneState::kHidden);
  if (cell) {
    if (cell->styleBits & 1) font.bold = true;
    if (cell->styleBits & 2) font.italic = true;
    if (cell->styleBits & 4) font.underline = true;
    pane->SetFontStyle(font);
    {
      const ScopedFlag filling(mFillingCellEditor);
      pane->SetText(cell->Text());
    }
    if (scope.Closed() || mCellEditor != pane) return;
    const int32_t alignment = GetCellAlignment(row, column);
    pane->SetTextAlignment(alignment == 3 || alignment == 4 ? 3 : 1);
  }

  SetCellEditorVisible(true);
  mEditRow = Saturate<int32_t>(row);
  mEditColumn = Saturate<int32_t>(column);
  PositionCellEditor();
  pane->SetFocus();
  if (scope.Closed() || mCellEditor != pane) return;
  if (cell) pane->SelectRange(0, pane->TextLength());
  InvalidateCell(row, column);
}

void RuntimeListbox::RetireCellEditor() {
  SubPane* pane = std::exchange(mCellEditor, nullptr);
  const ObjectHandle object = std::move(mCellEditorObject);
  if (!pane) return;
  pane->Unlock();
  pane->Close();
}

int64_t RuntimeListbox::EndCellEdit(bool commit) {
  if (mEndingEdit || !IsEditOpen()) return mEditRow;
  const EventScope scope(*this);
  mEndingEdit = true;
  const int64_t column = mEditColumn;
  // The handlers below may sort, add or remove rows; the edited row is followed by its serial, and
  // is -1 once it has gone.
  int64_t row = mEditRow;
  const RowEntry* entry = RowEntryAt(row);
  const bool isFollowed = entry != nullptr;
  const uint32_t serial = entry ? entry->serial : 0;
  const auto followRow = [&] {
    if (!isFollowed || row < 0) return;
    const RowEntry* there = RowEntryAt(row);
    if (!there || there->serial != serial) row = IndexOfSerial(serial);
  };
  // What the end of the edit reports: the row's place now, or the last one it had.
  int64_t reported = row;
  auto* pane = static_cast<EditControl*>(mCellEditor);
  // Kept while its edit ends, so that an editor that a handler opens meanwhile is told from it.
  std::optional<EventScope> editorScope;
  if (pane) editorScope.emplace(*pane);
  // A handler that opened the next edit meanwhile leaves that one open.
  const auto isNextEditOpen = [&] { return mCellEditor != pane; };
  if (commit && pane) {
    if (CellEntry* cell = FindCell(row, column, true)) cell->SetText(pane->Text());
    FireCellAction(row, column);
    if (scope.Closed()) return -1;
    followRow();
    if (row >= 0) reported = row;
    if (isNextEditOpen()) {
      mEndingEdit = false;
      InvalidateCell(reported, column);
      kCellFocusLost.FireInTurn(Control(), reported, column);
      return row;
    }
  }
  HideCellEditor();
  InvalidateCell(reported, column);
  // CellLostFocus hears of the end with nothing pending from CellAction.
  kCellFocusLost.FireInTurn(Control(), reported, column);
  if (scope.Closed()) return -1;
  followRow();
  if (isNextEditOpen()) {
    mEndingEdit = false;
    return row;
  }
  if (row >= 0) {
    BeginSelectionBatch();
    SuppressRowRedraw();
    SelectOnly(row, false);
    AllowRowRedraw();
    EndSelectionBatch();
    if (scope.Closed()) return -1;
  }
  mEditRow = -1;
  mEditColumn = -1;
  SetCellEditorVisible(false);
  mEndingEdit = false;
  UpdateEditCursor(0, 0);  // with no edit open, wherever the pointer is
  return row;
}

void RuntimeListbox::PositionCellEditor() {
  if (!IsEditOpen() || !mCellEditor) return;
  Rect rect = GetCellTextRect(mEditRow, mEditColumn);
  rect.top -= 1;
  Rect area = GetListRect();
  InsetRect(area, 2, 0);
  mCellEditor->SubPane::SetBounds(ClippedRect(rect, area));
}

// The editor's control says so too, since the controls inside the list follow it when it is shown.
void RuntimeListbox::SetCellEditorVisible(bool visible) {
  if (!mCellEditor) return;
  if (RuntimeControl* editor = mCellEditor->GetRunControl()) editor->mVisible = visible;
  mCellEditor->SubPane::SetVisible(visible);
}

void RuntimeListbox::HideCellEditor() {
  if (!mCellEditor) return;
  mCellEditor->SubPane::SetBounds(kOffScreen);
  mCellEditor->SubPane::StateChanged(PaneState::kHidden);
}

void RuntimeListbox::ScrollRowToVisible(int64_t row) {
  if (row < mTopRow) return SetTopRow(row);
  Points height = RowHeight();
  if (height <= 0) height = 12;
  const auto fits = Saturate<int64_t>(GetListRect().Height() / height - 1);
  if (mTopRow + fits <= row) SetTopRow(row - fits);
}

void RuntimeListbox::ScrollColumnToVisible(int64_t column) {
  Points right = -1;
  Points left = 0;
  for (int64_t each = 0; each <= column && each < ColumnCount(); ++each) {
    left = right + 1;
    right = left + GetColumnWidthActual(each) - 1;
  }
  left -= ScrollX();
  right -= ScrollX();
  const Points visible = GetListRect().Width() + 1;
  if (right - left > visible) {
    if ((left < 0 && right < 0) || (left > visible && right > visible)) {
      SetHorizontalScroll(ScrollX() + left);
    }
  } else if (left < 0 || right < 0) {
    SetHorizontalScroll(ScrollX() + left);
  } else if (left > visible || right > visible) {
    SetHorizontalScroll(ScrollX() + (right - visible));
  }
}

void RuntimeListbox::ScrollCellToVisible(int64_t row, int64_t column) {
  if (row == -1 || column == -1) return;
  ScrollRowToVisible(row);
  ScrollColumnToVisible(column);
}

void RuntimeListbox::SetHorizontalScroll(Points x) {
  if (Scroller* bar = GetHScrollbar()) return bar->SetValue(Saturate<int64_t>(x.value));
  SetScrollX(x);
}

void RuntimeListbox::SetScrollX(Points x) {
  CellListbox::SetScrollX(x);
  ComputeColumnEdges();
  if (HasHeading()) UpdateHeader();
  PositionCellEditor();
  InvalidateRowArea();
}

void RuntimeListbox::RowsRemoved(int64_t position, int64_t count) {
  const EventScope scope(*this);
  EndCellEdit(!(mCellEditor && position <= mEditRow && mEditRow < position + count));
  if (!scope.Closed()) CellListbox::RowsRemoved(position, count);
}

void RuntimeListbox::Scrolled(NuListbox& /*list*/, int32_t /*pixels*/) { PositionCellEditor(); }

void RuntimeListbox::CellEditorTextChanged() {
  if (IsEditOpen() && !mFillingCellEditor) {
    kCellTextChanged.Fire(Control(), mEditRow, mEditColumn);
  }
}

void RuntimeListbox::CellEditorGotFocus() {
  if (IsEditOpen()) kCellFocusReceived.Fire(Control(), mEditRow, mEditColumn);
}

bool RuntimeListbox::CellEditorKeyDown(EditControl& pane, const EditKey& key,
                                       CellEditorRouter& router) {
  if (!IsEditOpen()) return false;
  const EventScope scope(*this);
  ScrollCellToVisible(mEditRow, mEditColumn);
  // A key whose handler raised goes no further, nor does it end the edit.
  if (router.DefaultKeyDown(pane, key) || scope.Closed() || IsExceptionPending()) return true;
  if (kCellKeyDown.Fire(Control(), mEditRow, mEditColumn, key.text.Get()) || scope.Closed() ||
      IsExceptionPending()) {
    return true;
  }
  // A handler that opened another edit has ended this one, for which the key was; the other one
  // keeps the keys.
  if (mCellEditor != &pane) return true;
  const bool isEscape = key.kind == EditKey::Kind::kEscape;
  if (!isEscape && key.kind != EditKey::Kind::kReturn && key.kind != EditKey::Kind::kEnter) {
    return false;
  }
  const int64_t row = EndCellEdit(!isEscape);
  // An edit that a handler opened meanwhile keeps the keys.
  if (scope.Closed() || IsEditOpen()) return true;
  SetFocusPane(this);
  if (!scope.Closed() && row >= 0) SelectOnly(row, true);
  return true;
}

RuntimeObject* RuntimeListbox::CellEditorObject() {
  if (!mCellEditorObject) return nullptr;
  SetCellEditorVisible(IsEditOpen());
  return mCellEditorObject.Get();
}

bool RuntimeListbox::IsCellEditable(int64_t row, int64_t column) {
  return IsEditableType(GetCellType(row, column));
}

}  // namespace vell
