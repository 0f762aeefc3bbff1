#include <cstdint>
#include <string>
#include <string_view>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/encoding/unicode.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "core/object/handle.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/textedit/input_mask.h"
#include "ui/textedit/text_control.h"
#include "ui/transfer/clipboard.h"
#include "values/number/number_format.h"
#include "vell/global.h"
#include "vell/menu.h"
#include "vell/number.h"

namespace vell {
namespace {

// An event that each of the five classes declares itself, under its classic name or its newer
// one. It fires under the name of the class that the owner is an instance of.
template <typename Signature>
class TextControlEvent;

template <typename Result, typename... Args>
class TextControlEvent<Result(Args...)> {
 public:
  // The newer classes may inherit the event from the class that they share.
  TextControlEvent(const char* newerName, const char* classicName, bool isNewerShared = false)
      : mEditField(EditFieldClass, classicName),
        mTextField(TextFieldClass, classicName),
        mTextArea(TextAreaClass, classicName),
        mDesktopField(NewerClass(DesktopTextFieldClass, isNewerShared), newerName),
        mDesktopArea(NewerClass(DesktopTextAreaClass, isNewerShared), newerName) {}

  Result Fire(RuntimeObject* owner, Args... args) const {
    const Event<Result(Args...)>* event = For(owner);
    return event ? event->Fire(owner, args...) : Result();
  }

  // For an event that each handler of a change must hear of: what the one before it left pending,
  // of the text, the focus or the selection, is offered first.
  Result Tell(RuntimeObject* owner, Args... args) const {
    const Event<Result(Args...)>* event = For(owner);
    return event ? event->FireInTurn(owner, args...) : Result();
  }

  bool IsHandledBy(RuntimeObject* owner) const {
    const Event<Result(Args...)>* event = For(owner);
    return event && event->IsHandled(owner);
  }

 private:
  static const ClassDeclBase& NewerClass(const ClassDeclBase& own, bool isShared) {
    return isShared ? DesktopTextControlClass : own;
  }

  const Event<Result(Args...)>* For(RuntimeObject* owner) const {
    if (DesktopTextFieldClass.IsInstance(owner)) return &mDesktopField;
    if (DesktopTextAreaClass.IsInstance(owner)) return &mDesktopArea;
    if (EditFieldClass.IsInstance(owner)) return &mEditField;
    if (TextFieldClass.IsInstance(owner)) return &mTextField;
    if (TextAreaClass.IsInstance(owner)) return &mTextArea;
    return nullptr;
  }

  const Event<Result(Args...)> mEditField;
  const Event<Result(Args...)> mTextField;
  const Event<Result(Args...)> mTextArea;
  const Event<Result(Args...)> mDesktopField;
  const Event<Result(Args...)> mDesktopArea;
};

const TextControlEvent<void()> kTextChanged("TextChanged", "TextChange");
const TextControlEvent<void()> kSelectionChanged("SelectionChanged", "SelChange");
const TextControlEvent<void()> kMenuEnabling("MenuBarSelected", "EnableMenuItems", true);
const TextControlEvent<void(stringStorage* text, int64_t position)> kValidationFailed(
    "ValidationFailed", "ValidationError");

const ClassDeclBase& ClassicClassOf(const RuntimeObject& owner) {
  for (const ClassDeclBase* classic : {static_cast<const ClassDeclBase*>(&EditFieldClass),
                                       static_cast<const ClassDeclBase*>(&TextFieldClass),
                                       static_cast<const ClassDeclBase*>(&TextAreaClass)}) {
    if (classic->IsInstance(&owner)) return *classic;
  }
  return RectControlClass;
}

void EnableMenuItem(const char* name) {
  const string itemName(name, kEncodingASCII);
  const ObjectHandle item = ObjectHandle::Adopt(RuntimeMenuReference(itemName.Get()));
  if (item) RuntimeEnableMenu(item.Get());
}

bool IsItemNamed(RuntimeObject* item, const char* name) {
  const Menu* menu = MenuOf(item);
  return menu && menu->GetName() == name;
}

// `start` and `length` count characters of a UTF-8 text.
std::string WithoutCharacters(std::string text, int64_t start, int64_t length) {
  const size_t from = AdvanceUTF8(text, static_cast<uint64_t>(start));
  const size_t count = AdvanceUTF8(std::string_view(text).substr(from), length);
  return text.erase(from, count);
}

std::string WithInsertion(std::string text, int64_t before, std::string_view insertion) {
  return text.insert(AdvanceUTF8(text, static_cast<uint64_t>(before)), insertion);
}

int64_t CharacterCount(std::string_view utf8) {
  return static_cast<int64_t>(CountUTF8Characters(utf8));
}

}  // namespace

RuntimeEditRouter::RuntimeEditRouter(RuntimeControl& owner)
    : ControlRouter(owner, ClassicClassOf(owner)) {}

// A key would change the text of a field with a mask: the field takes the change only if it fits
// the mask, which it then applies itself.
bool RuntimeEditRouter::ValidateChange(EditControl& pane, int64_t start, int64_t length,
                                       int64_t insertAt, const string& text, bool keepSelected) {
  EditControlObject& field = Owner();
  if (field.mMask.IsEmpty()) return false;

  const std::string current(pane.Text().View());
  std::string candidate = current;
  int64_t insertBefore = insertAt;
  if (length != 0) {
    candidate = WithoutCharacters(std::move(candidate), start, length);
    if (pane.SelLength() == 0) insertBefore = start;
  }
  const std::string inserted(text.ToUTF8().View());
  if (!inserted.empty()) candidate = WithInsertion(std::move(candidate), insertBefore, inserted);

  MaskMatch match = MatchMask(candidate, field.mMask.ToUTF8().View(), GetLocaleSeparators());
  if (match.outcome == MaskMatch::Outcome::kReserved) {
    RaiseExceptionWithMessage(UnsupportedFormatExceptionClass,
                              "Invalid Mask.  The tilde character (~) is reserved for future use.");
    return true;
  }
  if (match.outcome == MaskMatch::Outcome::kFails) {
    Refuse(string(candidate, kEncodingUTF8), CharacterCount(match.accepted) + 1);
    return true;
  }

  // The pane's limit holds for what the mask makes of a key as for any typed key: set whole, the
  // new text would lose its end to it. The literals that the mask fills in stop at it too.
  const int64_t limit = pane.LimitText();
  const int64_t room = limit > 0 ? limit - CharacterCount(match.accepted) : INT64_MAX;
  if (room < 0) {
    RuntimeBeep();
    return true;
  }
  int64_t caret = insertBefore;
  int64_t span = CharacterCount(inserted);
  const bool isDeletion = length >= 1 && inserted.empty();
  if (!isDeletion) {
    const std::string_view tail =
        std::string_view(match.tail)
            .substr(0, AdvanceUTF8(match.tail, static_cast<uint64_t>(room)));
    match.accepted += tail;
    span += CharacterCount(tail);
  }
  if (!keepSelected) {
    caret += span;
    span = 0;
  }
  // Letter case counts: the mask may have changed only that.
  const bool isUnchanged =
      match.accepted == current && pane.SelStart() == caret && pane.SelLength() == span;
  if (isUnchanged) return true;

  const EventScope scope(pane);
  pane.SetTextAndSelection(string(match.accepted, kEncodingUTF8), caret,
                           SaturatingAdd(caret, span));
  return true;
}

void RuntimeEditRouter::ShowMaskLiterals(EditControl& pane) {
  const EditControlObject& field = Owner();
  if (field.mMask.IsEmpty()) return;
  const MaskMatch match =
      MatchMask(pane.Text().View(), field.mMask.ToUTF8().View(), GetLocaleSeparators());
  if (match.outcome == MaskMatch::Outcome::kFits) {
    ValidateChange(pane, 0, 0, pane.SelStart(), {}, false);
  }
}

// While the handler runs, a refusal only beeps: a handler that sets a Mask which the text does not
// fit would otherwise be called again for that, and set it again, without end.
void RuntimeEditRouter::Refuse(const string& candidate, int64_t position) {
  EditControlObject& field = Owner();
  if (!field.mInValidationFailure && kValidationFailed.IsHandledBy(&field)) {
    const ObjectHandle keepAlive(&field);
    const ScopedFlag refusing(field.mInValidationFailure);
    kValidationFailed.Fire(&field, candidate.Get(), position);
  } else {
    RuntimeBeep();
  }
}

void RuntimeEditRouter::TextChanged(EditControl& pane) {
  EditControlObject& field = Owner();
  if (field.mInTextChange) return;
  field.mShowsFormattedText = false;
  const ScopedFlag changing(field.mInTextChange);
  const EventScope scope(pane);
  kTextChanged.Tell(&field);
  if (!scope.Closed()) RefreshFormattedText(field, pane);
}

void RuntimeEditRouter::SelectionChanged(EditControl&) {
  EditControlObject& field = Owner();
  if (field.mInSelChange) return;
  const ScopedFlag changing(field.mInSelChange);
  kSelectionChanged.Tell(&field);
}

// A formatted field shows its text without the formatting while it has the focus. A field that
// gets the focus back before it showed the formatting, from a handler of its lost focus, keeps what
// it shows: that is the text, which the kept one may not be yet.
void RuntimeEditRouter::GotFocus(SubPane& subPane) {
  EditControlObject& field = Owner();
  auto& pane = static_cast<EditControl&>(subPane);
  const EventScope scope(pane);
  if (!field.mFormat.IsEmpty() && field.mShowsFormattedText) {
    const ScopedFlag changingText(field.mInTextChange);
    const ScopedFlag changingSelection(field.mInSelChange);
    pane.SetText(field.mText);
    pane.SetLimitText(field.mLimitText);
    field.mShowsFormattedText = false;
    if (scope.Closed()) return;
    pane.SelectRange(field.mSavedSelStart, field.mSavedSelEnd);
    if (scope.Closed()) return;
  }
  ControlRouter::GotFocus(pane);
}

void RuntimeEditRouter::LostFocus(SubPane& subPane) {
  auto& pane = static_cast<EditControl&>(subPane);
  const EventScope scope(pane);
  ControlRouter::LostFocus(pane);
  if (!scope.Closed()) RefreshFormattedText(Owner(), pane);
}

bool RuntimeEditRouter::EditKeyDown(EditControl& pane, const EditKey& key) {
  const EventScope scope(pane);
  return FireControlKeyDown(Owner(), key.text) || scope.Closed();
}

// Not while the library moves the selection itself, which the application is not told of.
void RuntimeEditRouter::EnableMenuItems(EditControl& pane) {
  const EditControlObject& field = Owner();
  if (field.mInSelChange) return;
  const bool isReadOnly = pane.IsReadOnly();
  if (pane.HasSelection()) {
    if (!field.mPassword) {
      if (!isReadOnly) EnableMenuItem("EditCut");
      EnableMenuItem("EditCopy");
    }
    if (!isReadOnly) EnableMenuItem("EditClear");
  }
  if (!isReadOnly && IsClipboardTextAvailable()) EnableMenuItem("EditPaste");
  EnableMenuItem("EditSelectAll");
  kMenuEnabling.Tell(&Owner());
}

bool RuntimeEditRouter::MenuAction(EditControl& pane, RuntimeObject* item) {
  const EditControlObject& field = Owner();
  const bool isReadOnly = pane.IsReadOnly();
  if (pane.HasSelection()) {
    if (!isReadOnly && !field.mPassword && IsItemNamed(item, "EditCut")) {
      pane.Cut();
      return true;
    }
    if (!field.mPassword && IsItemNamed(item, "EditCopy")) {
      pane.Copy();
      return true;
    }
    if (!isReadOnly && IsItemNamed(item, "EditClear")) {
      pane.DeleteSelection();
      return true;
    }
  }
  if (!isReadOnly && IsItemNamed(item, "EditPaste")) {
    if (!IsClipboardTextAvailable()) return false;
    pane.Paste();
    return true;
  }
  if (IsItemNamed(item, "EditSelectAll")) {
    pane.SelectRange(0, pane.TextLength());
    return true;
  }
  return false;
}

void RuntimeEditRouter::PaneClosing(EditControl&) { BindValueSource(Owner(), nullptr); }

void RefreshFormattedText(EditControlObject& field, EditControl& pane) {
  if (field.mFormat.IsEmpty()) return;
  const ScopedFlag changingText(field.mInTextChange);
  const ScopedFlag changingSelection(field.mInSelChange);
  const bool hasFocus = GetFocusPane() == &pane;
  // Formatted once already, the pane's text is no longer the one to format: a handler of the lost
  // focus that set the text had it formatted before the focus's own turn came.
  const bool isShown = field.mShowsFormattedText && !hasFocus;
  if (!isShown) {
    field.mSavedSelStart = pane.SelStart();
    field.mSavedSelEnd = SaturatingAdd(field.mSavedSelStart, pane.SelLength());
  }
  // The text is held to the limit, and its formatting, which may be longer, is not.
  if (!isShown) pane.SetLimitText(field.mLimitText);
  const string text = isShown ? field.mText : pane.Text();
  const double value = text.IsEmpty() ? 0 : runCDbl(text.Get());
  field.mFormattedText = FormatNumberWithSpec(field.mFormat, true, value);
  if (hasFocus) return;
  field.mText = text;
  pane.SetLimitText(0);
  pane.SetText(field.mFormattedText);
  field.mShowsFormattedText = true;
}

EditControlObject* EditFieldOrRaise(RuntimeObject* self) {
  if (!self) RaiseNilObjectException();
  return static_cast<EditControlObject*>(self);
}

}  // namespace vell
