/*
 * Carries a push from the widget or from code to the delegate, and answers searches for the
 * default or cancel button.
 */
#include "ui/controls/push_button.h"

#include "ui/pane/event_scope.h"

namespace vell {

PushButton::PushButton(const PanePlace& place, PushButtonDelegate* delegate)
    : ControlPane(place, delegate, {.capturesRefusedPress = true}) {}

void PushButton::Clicked() {
  auto* delegate = LiveDelegate<PushButtonDelegate>();
  if (!delegate) return;
  // The delegate may close the pane during the call.
  EventScope scope(*this);
  delegate->Action(*this);
}

bool PushButton::Push() {
  Clicked();
  return true;
}

SubPane* PushButton::FindDefaultButton() { return mIsDefault && CanBePushed() ? this : nullptr; }
SubPane* PushButton::FindCancelButton() { return mIsCancel && CanBePushed() ? this : nullptr; }

}  // namespace vell
