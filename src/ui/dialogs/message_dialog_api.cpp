/*
 * Makes MessageDialog and its buttons available as runtime objects. A dialog object holds the
 * MessageDialog itself and creates three button objects, which keep no state but a pointer back to
 * it and their code; their properties are read from and written to the dialog. Showing goes
 * through AskUser, and the answer comes back as one of those same button objects, so a program can
 * compare it with the ones it got from MDButtonGetter. A button may outlive its dialog and then
 * has nothing left to act on.
 */
#include <array>
#include <string>

#include "core/exception/raise.h"
#include "ui/dialogs/ask_user.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/window/runtime_view.h"
#include "vell/message_dialog.h"

namespace vell {
namespace {

// One of a dialog's three buttons.
struct MessageDialogButton : RuntimeObject {
  MessageDialog* dialog = nullptr;  // null once that is gone
  DialogButton code = DialogButton::kNone;
};

ClassDecl<MessageDialogButton> MessageDialogButtonClass("MessageDialogButton");

// By button code.
constinit const ClassDefinition kButtonClasses[] = {ClassDefinition("_CancelButton"),
                                                    ClassDefinition("_ActionButton"),
                                                    ClassDefinition("_AlternateActionButton")};

struct MessageDialogObject : RuntimeObject {
  // Creates the buttons so that the place in the array equals the code: 0 cancel, 1 action, 2
  // alternate. kButtonClasses has to stay in the order of DialogButton for this, and
  // MDButtonGetter relies on it too.
  MessageDialogObject() {
    for (size_t code = 0; code < buttons.size(); ++code) {
      const ObjectHandle object = kButtonClasses[code].NewInstance();
      MessageDialogButton* button = MessageDialogButtonClass.GetDataIfInstance(object.Get());
      // A button that could not be made leaves its place empty, and the others are still set up.
      if (!button) continue;
      button->dialog = &dialog;
      button->code = static_cast<DialogButton>(code);
      buttons[code] = Handle<MessageDialogButton>(button);
    }
  }

  // The program may still hold a button when the dialog goes. The pointer back is a plain one, so
  // it is cleared here, and OwnedButton then turns the button away.
  ~MessageDialogObject() {
    for (const auto& button : buttons) {
      if (button) button->dialog = nullptr;
    }
  }

  MessageDialog dialog;
  std::array<Handle<MessageDialogButton>, std::size(kButtonClasses)> buttons;
};

ClassDecl<MessageDialogObject> MessageDialogClass("MessageDialog");

MessageDialog* DialogOf(RuntimeObject* self) {
  MessageDialogObject* object = MessageDialogClass.GetData(self);
  return object ? &object->dialog : nullptr;
}

// Null for Nil and for a button without a dialog.
MessageDialogButton* OwnedButton(RuntimeObject* object) {
  // The functions for button properties all come through here, so a button whose dialog is gone
  // reads as false or null and ignores changes.
  MessageDialogButton* button = MessageDialogButtonClass.GetDataIfInstance(object);
  return button && button->dialog ? button : nullptr;
}

// The member pointer picks the text, so title, message and explanation share one getter and one
// setter.
stringStorage* GetText(RuntimeObject* self, string MessageDialog::*field) {
  const MessageDialog* dialog = DialogOf(self);
  return dialog ? (dialog->*field).Retain() : nullptr;
}

void SetText(RuntimeObject* self, string MessageDialog::*field, stringStorage* text) {
  if (MessageDialog* dialog = DialogOf(self)) dialog->*field = string(text);
}

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* MessageDialogTitleGetter(RuntimeObject* self) {
  return GetText(self, &MessageDialog::title);
}

void MessageDialogTitleSetter(RuntimeObject* self, stringStorage* title) {
  SetText(self, &MessageDialog::title, title);
}

stringStorage* MessageDialogMessageGetter(RuntimeObject* self) {
  return GetText(self, &MessageDialog::message);
}

void MessageDialogMessageSetter(RuntimeObject* self, stringStorage* message) {
  SetText(self, &MessageDialog::message, message);
}

stringStorage* MessageDialogExplanationGetter(RuntimeObject* self) {
  return GetText(self, &MessageDialog::explanation);
}

void MessageDialogExplanationSetter(RuntimeObject* self, stringStorage* explanation) {
  SetText(self, &MessageDialog::explanation, explanation);
}

int64_t MessageDialogIconGetter(RuntimeObject* self) {
  const MessageDialog* dialog = DialogOf(self);
  return dialog ? static_cast<int64_t>(dialog->icon) : 0;
}

void MDIconSetter(RuntimeObject* self, uint32_t, int64_t icon) {
  // The valid range is -1 to 3. The check is made on the 64-bit number, before the cast could cut
  // a large value down to one that looks valid.
  if (icon < static_cast<int64_t>(DialogIcon::kNone) ||
      icon > static_cast<int64_t>(DialogIcon::kQuestion)) {
    const std::string message =
        "The integer value " + std::to_string(icon) +
        " is not in the range of enumerated icons for the MessageDialog class.";
    return RaiseExceptionWithMessage(OutOfBoundsExceptionClass, message.c_str());
  }
  if (MessageDialog* dialog = DialogOf(self)) dialog->icon = static_cast<DialogIcon>(icon);
}

// The number is a button code. kNone, cast to unsigned, becomes 4294967295 and fails the range
// check, so a dialog that ended without a button gives Nil.
RuntimeObject* MDButtonGetter(RuntimeObject* self, uint32_t button) {
  const MessageDialogObject* object = MessageDialogClass.GetData(self);
  return object && button < object->buttons.size() ? object->buttons[button].Retain() : nullptr;
}

RuntimeObject* MessageDialogShowModal(RuntimeObject* self) {
  return MessageDialogShowModalWithin(self, nullptr);
}

RuntimeObject* MessageDialogShowModalWithin(RuntimeObject* self, RuntimeObject* window) {
  // Checked before anything is shown; the closure below uses the result of DialogOf without a
  // check of its own.
  if (!DialogOf(self)) return nullptr;
  // Handlers run while the dialog is shown and may drop the last other reference to it. This
  // handle keeps it until the button has been looked up, and the closure holds the parent in the
  // same way.
  const ObjectHandle object(self);
  const std::optional<DialogButton> button = AskUser([object, parent = ObjectHandle(window)] {
    // A container is shown in the window that holds it.
    const RuntimeView* view = AsView(parent.Get());
    return DialogOf(object.Get())->RunModal(view ? GetViewWindowPane(*view) : nullptr);
  });
  // Nil if AskUser brings no answer.
  return button ? MDButtonGetter(self, static_cast<uint32_t>(*button)) : nullptr;
}

bool MDBBooleanGetter(RuntimeObject* object, uint32_t which) {
  const MessageDialogButton* button = OwnedButton(object);
  if (!button) return false;
  switch (which) {
    // For the action button this is true whatever was set.
    case kVellButtonIsVisible: return button->dialog->IsShown(button->code);
    case kVellButtonIsDefault: return button->dialog->defaultButton == button->code;
    case kVellButtonIsCancel: return button->dialog->cancelRole == button->code;
    default: return false;
  }
}

void MDBBooleanSetter(RuntimeObject* object, uint32_t which, bool value) {
  const MessageDialogButton* button = OwnedButton(object);
  if (!button) return;
  MessageDialog& dialog = *button->dialog;
  // The dialog stores one code for each role and not a flag for each button, so giving a role to a
  // button takes it from the one that had it. Making cancel the default changes defaultButton from
  // 1 to 0, and the action button then reads as not default.
  const DialogButton holder = value ? button->code : DialogButton::kNone;
  switch (which) {
    case kVellButtonIsVisible:
      // There is no flag for the action button, so setting its visibility has no effect.
      if (button->code == DialogButton::kCancel) dialog.isCancelShown = value;
      if (button->code == DialogButton::kAlternate) dialog.isAlternateShown = value;
      break;
    case kVellButtonIsDefault: dialog.defaultButton = holder; break;
    case kVellButtonIsCancel: dialog.cancelRole = holder; break;
  }
}

stringStorage* MDBCaptionGetter(RuntimeObject* object) {
  const MessageDialogButton* button = OwnedButton(object);
  return button ? button->dialog->CaptionOf(button->code).Retain() : nullptr;
}

void MDBCaptionSetter(RuntimeObject* object, uint32_t, stringStorage* caption) {
  if (const MessageDialogButton* button = OwnedButton(object)) {
    // An empty caption brings back the usual one at the next showing.
    button->dialog->CaptionOf(button->code) = string(caption);
  }
}
