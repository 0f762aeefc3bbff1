#include "ui/controls/radio_button.h"

#include <algorithm>

#include "ui/input/modifiers.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

// The characters that the arrow keys come as.
constexpr uint8_t kLeftKey = 28;
constexpr uint8_t kRightKey = 29;
constexpr uint8_t kUpKey = 30;
constexpr uint8_t kDownKey = 31;

}  // namespace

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

// An arrow that the application leaves unused selects the next usable button, or the one before,
// and comes round again at the end.
bool RadioButton::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  const EventScope scope(*this);
  if (ControlPane::KeyDown(character, keyCode, modifiers) || scope.Closed()) return true;
  const bool isForward = character == kRightKey || character == kDownKey;
  if (!isForward && character != kLeftKey && character != kUpKey) return false;
  if (modifiers & (kControlModifier | kAltModifier)) return false;

  std::vector<RadioButton*> usable = Set();
  std::erase_if(usable, [this](const RadioButton* button) {
    return button != this && !(button->GetOwnEnabled() && button->IsVisible());
  });
  if (!isForward) std::reverse(usable.begin(), usable.end());
  const auto self = std::find(usable.begin(), usable.end(), this);
  if (usable.size() < 2 || self == usable.end()) return false;
  RadioButton* next = self + 1 == usable.end() ? usable.front() : *(self + 1);

  // Only a selected button takes the focus.
  const EventScope nextScope(*next);
  next->SetValue(true);
  if (!nextScope.Closed()) next->SetFocus();
  return true;
}

std::vector<RadioButton*> RadioButton::Set() {
  if (!GetParent()) return {this};
  std::vector<RadioButton*> set;
  for (SubPane* sibling : GetParent()->GetChildren()) {
    if (sibling->GetPanelIndex() != GetPanelIndex()) continue;
    if (auto* button = dynamic_cast<RadioButton*>(sibling)) set.push_back(button);
  }
  return set;
}

void RadioButton::TurnOthersOff() {
  for (RadioButton* other : Set()) {
    if (other != this) other->ShowValue(false);
  }
}

}  // namespace vell
