#include "ui/controls/radio_button.h"

#include "ui/pane/event_scope.h"

namespace vell {

void RadioButton::SetValue(bool value) {
  const EventScope scope(*this);
  if (value) TurnOthersOff();
  ShowValue(value);
}

void RadioButton::Selected() {
  const EventScope scope(*this);
  TurnOthersOff();
  if (auto* delegate = LiveDelegate<RadioButtonDelegate>()) delegate->Action(*this);
}

void RadioButton::TurnOthersOff() {
  if (!GetParent()) return;
  for (SubPane* sibling : GetParent()->GetChildren()) {
    if (sibling == this || sibling->GetPanelIndex() != GetPanelIndex()) continue;
    if (auto* other = dynamic_cast<RadioButton*>(sibling)) other->ShowValue(false);
  }
}

}  // namespace vell
