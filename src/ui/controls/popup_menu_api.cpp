// The rows, text and appearance of pop-up menus and combo boxes.
#include "vell/popup_menu.h"

#include "base/saturate.h"
#include "ui/controls/popup_control.h"
#include "ui/gtk/entry_editor.h"
#include "ui/pane/event_scope.h"
#include "values/array/array.h"
#include "vell/exception.h"

using namespace vell;

namespace {

// Null for a control without a pane, and for Nil, which raises NilObjectException.
PopupMenu* PaneOf(RuntimeObject* self) {
  const ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  return control ? control->Pane() : nullptr;
}

// Null wherever PaneOf is null, and for a pop-up menu as well. The accessors built on it then
// ignore what is set, or answer 0.
EntryEditor* EntryOf(RuntimeObject* self) {
  PopupMenu* pane = PaneOf(self);
  return pane ? pane->Entry() : nullptr;
}

// Null without a pane, and with OutOfBoundsException when the pane has no such row.
PopupMenu* PaneWithRow(RuntimeObject* self, int64_t index) {
  PopupMenu* pane = PaneOf(self);
  // A missing pane is returned before the index is judged, so a control without one raises no
  // OutOfBoundsException.
  if (!pane || pane->HasRow(index)) return pane;
  RaiseOutOfBoundsException();
  return nullptr;
}

}  // namespace

// With a pane the text becomes a row at once. Without one it is kept as a further line of
// mInitialValue, and mLastAddedRowIndex stays as it was.
void RuntimeComboBoxAddRow(RuntimeObject* self, stringStorage* text) {
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  if (PopupMenu* pane = control->Pane()) {
    // The count before the addition is the index that the new row gets: 3 when there are three
    // rows, 0 to 2.
    control->mLastAddedRowIndex = pane->GetCount();
    return pane->AddRow(string(text));
  }
  // A carriage return goes between lines, not after them: adding "A" and then "B" to an empty
  // value gives "A\rB".
  if (!control->mInitialValue.IsEmpty()) control->mInitialValue.Append(string('\r'));
  control->mInitialValue.Append(text);
}

// A Nil array raises before the control is looked at. Without a pane nothing is added, not even to
// mInitialValue.
void RuntimeComboBoxAddRows(RuntimeObject* self, RuntimeArray* texts) {
  if (!texts) return RaiseNilObjectException();
  if (!PaneOf(self)) return;
  // The array is turned into a vector before the first row is added. Each turn looks the pane up
  // anew instead of relying on the one found above, since adding a row may run the application's
  // code.
  for (const string& text : ArrayToVector<string>(texts)) RuntimeComboBoxAddRow(self, text.Get());
}

void RuntimeComboBoxAddSeparator(RuntimeObject* self) {
  if (PopupMenu* pane = PaneOf(self)) pane->AddSeparator();
}

void RuntimeComboBoxInsertRow(RuntimeObject* self, int64_t index, stringStorage* text) {
  PopupMenu* pane = PaneOf(self);
  if (!pane) return;
  const EventScope scope(*pane);
  // InsertRow makes the same choice, but it has to be made here while the index is still 64 bits
  // wide. Narrowed first, 4294967296 would turn into 0 and insert at the top instead of appending.
  // The result is also what mLastAddedRowIndex needs.
  const int32_t row = pane->HasRow(index) ? static_cast<int32_t>(index) : pane->GetCount();
  // The record needs no check, since PaneOf has just found the pane through it. It is set before
  // the insertion, so code that the insertion runs already reads the new index.
  RecordOrRaise<ComboBoxControl>(self)->mLastAddedRowIndex = row;
  pane->InsertRow(row, string(text));
}

void RuntimeComboBoxRemoveRow(RuntimeObject* self, int64_t index) {
  PopupMenu* pane = PaneWithRow(self, index);
  if (!pane) return;
  const EventScope scope(*pane);
  // PaneWithRow has checked the 64-bit index against the rows, so the narrowing loses nothing.
  // This holds for the other functions that use it too.
  pane->RemoveRow(static_cast<int32_t>(index));
}

// Empties the pane alone: mInitialValue and mLastAddedRowIndex keep their values, so the latter
// may name a row that is gone.
void RuntimeComboBoxEmpty(RuntimeObject* self) {
  PopupMenu* pane = PaneOf(self);
  if (!pane) return;
  const EventScope scope(*pane);
  pane->RemoveAllRows();
}

stringStorage* RuntimeComboBoxGetRow(RuntimeObject* self, int64_t index) {
  const PopupMenu* pane = PaneWithRow(self, index);
  return pane ? pane->GetRowText(static_cast<int32_t>(index)).Release() : nullptr;
}

// The new text comes first, ahead of the control and the index. RuntimeComboBoxSetRowTag takes its
// tag in the same place.
void RuntimeComboBoxSetRow(stringStorage* text, RuntimeObject* self, int64_t index) {
  if (PopupMenu* pane = PaneWithRow(self, index)) {
    pane->SetRowText(static_cast<int32_t>(index), string(text));
  }
}

RuntimeObject* RuntimeComboBoxGetRowTag(RuntimeObject* self, int64_t index) {
  const PopupMenu* pane = PaneWithRow(self, index);
  return pane ? pane->GetRowTag(static_cast<int32_t>(index)).Release() : nullptr;
}

void RuntimeComboBoxSetRowTag(RuntimeObject* tag, RuntimeObject* self, int64_t index) {
  PopupMenu* pane = PaneWithRow(self, index);
  if (!pane) return;
  // The widget does not show tags, but replacing one may release the old object, whose destructor
  // can run the application's code.
  const EventScope scope(*pane);
  pane->SetRowTag(static_cast<int32_t>(index), tag);
}

RuntimeObject* getPopupRowTag(RuntimeObject* self, int64_t index) {
  return RuntimeComboBoxGetRowTag(self, index);
}

// Takes the tag last, so the arguments change places on the way.
void setPopupRowTag(RuntimeObject* self, int64_t index, RuntimeObject* tag) {
  RuntimeComboBoxSetRowTag(tag, self, index);
}

int64_t RuntimeComboBoxCountGetter(RuntimeObject* self) {
  const PopupMenu* pane = PaneOf(self);
  return pane ? pane->GetCount() : 0;
}

int64_t RuntimeComboBoxLastAddedRowIndexGetter(RuntimeObject* self) {
  return GetField<&ComboBoxControl::mLastAddedRowIndex>(self);
}

int64_t RuntimeComboBoxSelectionGetter(RuntimeObject* self) {
  const PopupMenu* pane = PaneOf(self);
  // The answer is -1 without a pane, even when an index waits in mPendingSelection. In a combo box
  // the row is looked up from the text at each call.
  return pane ? pane->GetSelection() : kNoRow;
}

void RuntimeComboBoxSelectionSetter(RuntimeObject* self, uint32_t, int64_t index) {
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  PopupMenu* pane = control->Pane();
  if (!pane) {
    // The index is stored unchecked, as there are no rows yet to compare it with.
    control->mPendingSelection = index;
    return;
  }
  const EventScope scope(*pane);
  // Saturating keeps a huge index beyond the rows: 4294967296 becomes 2147483647, which selects
  // nothing new but is reported, where plain narrowing would select row 0.
  pane->SetSelection(Saturate<int32_t>(index), PopupMenu::Report::kYes);
}

stringStorage* PopupMenuInitialValueGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ComboBoxControl::mInitialValue>(self);
}

// Changes the stored lines and leaves the rows of an existing pane alone.
void PopupMenuInitialValueSetter(RuntimeObject* self, stringStorage* lines) {
  SetField<&ComboBoxControl::mInitialValue>(self, lines);
}

stringStorage* RuntimeComboBoxGetString(RuntimeObject* self) {
  const PopupMenu* pane = PaneOf(self);
  return pane ? pane->GetText().Release() : nullptr;
}

stringStorage* RuntimeComboBoxTextGetter(RuntimeObject* self, uint32_t) {
  return RuntimeComboBoxGetString(self);
}

void RuntimeComboBoxTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  PopupMenu* pane = PaneOf(self);
  EntryEditor* entry = pane ? pane->Entry() : nullptr;
  // A pop-up menu has no entry, so its text cannot be set this way and the call does nothing.
  if (!entry) return;
  const EventScope scope(*pane);
  entry->SetText(string(text));
}

stringStorage* RuntimeComboBoxHintGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ComboBoxControl::mHint>(self);
}

void RuntimeComboBoxHintSetter(RuntimeObject* self, uint32_t, stringStorage* hint) {
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  // Stored before the entry is looked for, so the getter answers the new hint even when there is
  // no entry to show it.
  control->mHint = string(hint);
  if (EntryEditor* entry = EntryOf(self)) entry->SetHint(control->mHint);
}

int64_t RuntimeComboBoxSelStartGetter(RuntimeObject* self, uint32_t) {
  const EntryEditor* entry = EntryOf(self);
  return entry ? entry->GetSelStart() : 0;
}

void RuntimeComboBoxSelStartSetter(RuntimeObject* self, uint32_t, int64_t position) {
  if (EntryEditor* entry = EntryOf(self)) entry->SetSelStart(Saturate<int32_t>(position));
}

int64_t RuntimeComboBoxSelLengthGetter(RuntimeObject* self, uint32_t) {
  const EntryEditor* entry = EntryOf(self);
  return entry ? entry->GetSelLength() : 0;
}

void RuntimeComboBoxSelLengthSetter(RuntimeObject* self, uint32_t, int64_t length) {
  if (EntryEditor* entry = EntryOf(self)) entry->SetSelLength(Saturate<int32_t>(length));
}

bool ComboBoxAutoCompleteGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ComboBoxControl::mAutoComplete>(self);
}

void RuntimeComboBoxAutoCompleteSetter(RuntimeObject* self, uint32_t, bool value) {
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  control->mAutoComplete = value;
  // For a pop-up menu the pane's SetAutoComplete does nothing, yet the stored value still changes.
  if (PopupMenu* pane = control->Pane()) pane->SetAutoComplete(value);
}

bool ComboBoxUseFocusRingGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ComboBoxControl::mUseFocusRing>(self);
}

void ComboBoxUseFocusRingSetter(RuntimeObject* self, bool value) {
  SetField<&ComboBoxControl::mUseFocusRing>(self, value);
}

float RuntimeComboBoxTextSizeGetter(RuntimeObject* self, uint32_t) {
  const ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  return control ? control->mFont.size : 0;
}

void RuntimeComboBoxTextSizeSetter(RuntimeObject* self, uint32_t, float size) {
  // Sizes are kept as whole 16-bit numbers, so the getter may answer something other than what was
  // set: 40000 is stored as 32767.
  const int16_t whole = Saturate<int16_t>(size);
  SetFontProperty<ComboBoxControl>(self, &FontProperties::size, whole);
}

uint8_t RuntimeComboBoxTextUnitGetter(RuntimeObject* self, uint32_t) {
  const ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  return control ? control->mFont.unit : 0;
}

void RuntimeComboBoxTextUnitSetter(RuntimeObject* self, uint8_t unit) {
  SetFontProperty<ComboBoxControl>(self, &FontProperties::unit, unit);
}

// Each of these lines names a font property, then the getter and the setter that the macro makes
// for it.
VELL_FONT_PROPERTY(ComboBoxControl, name, RuntimeComboBoxTextFontGetter,
                   RuntimeComboBoxTextFontSetter)
VELL_FONT_PROPERTY(ComboBoxControl, bold, RuntimeComboBoxBoldGetter, RuntimeComboBoxBoldSetter)
VELL_FONT_PROPERTY(ComboBoxControl, italic, RuntimeComboBoxItalicGetter,
                   RuntimeComboBoxItalicSetter)
VELL_FONT_PROPERTY(ComboBoxControl, underline, RuntimeComboBoxUnderlineGetter,
                   RuntimeComboBoxUnderlineSetter)
