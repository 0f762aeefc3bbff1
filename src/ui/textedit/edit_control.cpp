#include "ui/textedit/edit_control.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/drawing/fonts.h"
#include "ui/pane/event_scope.h"

namespace vell {

EditControl::EditControl(const PanePlace& place, EditControlDelegate* delegate,
                         DataAwareControl& control, const EditPaneOptions& options)
    : DataAwarePane(place, delegate, control, BoundControlKind::kEditControl),
      mMultiline(options.multiLine || options.styled),
      mStyled(options.styled) {}

void EditControl::SetSelLength(int64_t length) {
  const int64_t start = SelStart();
  SelectRange(start, SaturatingAdd(start, length));
}

string EditControl::SelTextFont() {
  return MapSystemFontName(MapSystemFontName(GetFontStyle().name, FontNameMapping::kToGtk),
                           FontNameMapping::kFromGtk);
}

void EditControl::Close() {
  if (auto* delegate = static_cast<EditControlDelegate*>(GetDelegate()); delegate && !IsClosed()) {
    delegate->PaneClosing(*this);
  }
  DataAwarePane::Close();
}

bool EditControl::AcceptFocus() { return GetOwnEnabled() && IsVisible(); }

// The selection that the delegate has been told of is the one that the focus found: what a
// handler of the focus event selects is not reported as a change.
void EditControl::GotFocus() {
  FocusInnerWidget();
  if (auto* delegate = LiveDelegate<EditControlDelegate>()) {
    const EventScope scope(*this);
    delegate->GotFocus(*this);
    if (scope.Closed()) return;
  }
  mReportedSelection = CurrentSelection();
}

// A handler that raises ends the pass: the panes around are not asked with its exception pending.
void EditControl::EnableMenuItems() {
  if (auto* delegate = LiveDelegate<EditControlDelegate>()) {
    const EventScope scope(*this);
    delegate->EnableMenuItems(*this);
    if (scope.Closed() || IsExceptionPending()) return;
  }
  DataAwarePane::EnableMenuItems();
}

bool EditControl::MenuAction(RuntimeObject* item) {
  if (auto* delegate = LiveDelegate<EditControlDelegate>()) {
    const EventScope scope(*this);
    if (delegate->MenuAction(*this, item) || scope.Closed()) return true;
  }
  return DataAwarePane::MenuAction(item);
}

bool EditControl::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  return HandleKey(ClassifyEditKey(character, keyCode, modifiers));
}

bool EditControl::UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  return HandleKey(ClassifyEditKey(codePoint, keyCode, modifiers));
}

bool EditControl::HandleKey(const EditKey& key) {
  const EventScope scope(*this);
  const bool isUsed = DecideKey(key);
  if (isUsed && !scope.Closed()) ForgetComposing();
  return isUsed;
}

// True keeps the key from GTK. Once a handler has closed the pane or raised, every key is used up:
// neither the pane nor the window does anything more with it while the exception is pending.
bool EditControl::DecideKey(const EditKey& key) {
  auto* delegate = LiveDelegate<EditControlDelegate>();
  const EventScope scope(*this);
  if (delegate) {
    if (delegate->EditKeyDown(*this, key) || scope.Closed() || IsExceptionPending()) return true;
    CheckSelectionChanged();
    if (scope.Closed()) return true;
  }
  if (IsReadOnly()) return false;

  using Kind = EditKey::Kind;
  if ((key.kind == Kind::kTab && mAcceptsTabs) || (key.kind == Kind::kReturn && mMultiline)) {
    SetSelText(string(key.kind == Kind::kTab ? '\t' : '\n'));
    return true;
  }
  if (!delegate) return false;

  int64_t start = SelStart();
  int64_t length = SelLength();
  string text;
  switch (key.kind) {
    case Kind::kBackspace:
      if (length == 0) {
        if (start == 0) return false;
        --start;
        length = 1;
      }
      break;
    case Kind::kDelete:
      if (length == 0) length = 1;
      break;
    case Kind::kCharacter: text = key.text; break;
    default: return false;
  }
  if (delegate->ValidateChange(*this, start, length, start, text, false) || scope.Closed()) {
    return true;
  }
  if (key.kind == Kind::kCharacter) ExpectTyping();
  return false;
}

// The handlers of the widget's signals stay blocked while the delegate hears of a change, so a
// change that a handler makes is not reported as another. Its selection is reported afterwards.
void EditControl::ReportTextChanged() {
  auto* delegate = LiveDelegate<EditControlDelegate>();
  if (!delegate) return;
  const EventScope scope(*this);
  BlockChangeHandlers();
  delegate->TextChanged(*this);
  if (scope.Closed()) return;
  UnblockChangeHandlers();
  CheckSelectionChanged();
}

// Each change is reported once, however many signals tell of it. The selection counts as told
// before the handlers run, so what they select is not reported again.
void EditControl::CheckSelectionChanged() {
  auto* delegate = LiveDelegate<EditControlDelegate>();
  if (!delegate) return;
  const Selection now = CurrentSelection();
  if (now == mReportedSelection) return;
  mReportedSelection = now;
  const EventScope scope(*this);
  delegate->EnableMenuItems(*this);
  if (scope.Closed()) return;
  delegate->SelectionChanged(*this);
}

}  // namespace vell
