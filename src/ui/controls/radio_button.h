#pragma once

#include <cstdint>
#include <vector>

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/control_pane.h"

namespace vell {

class RadioButton;

class RadioButtonDelegate : public PaneDelegate {
 public:
  // The button went on, by the user or from code. Going off is not reported.
  virtual void Action(RadioButton& /*button*/) {}
};

// The pane of a radio button. It is exclusive with those that have, at the time, the same parent
// and panel index.
class RadioButton : public ControlPane {
 public:
  virtual void SetCaption(const string& caption) = 0;
  virtual void SetFont(const FontStyle& font) = 0;

  // Turning it on turns the others off and tells the delegate. The pane may be gone on return.
  void SetValue(bool value);
  virtual bool GetValue() const = 0;

  // The Tab key stops only at the selected one, and the arrows choose among the others.
  bool AcceptFocus() override { return GetOwnEnabled() && IsVisible() && GetValue(); }
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;

 protected:
  RadioButton(const PanePlace& place, RadioButtonDelegate* delegate)
      : ControlPane(place, delegate) {}

  // Changes this button alone, and calls Selected if that turns it on.
  virtual void ShowValue(bool value) = 0;
  void Selected();

 private:
  // Those that it is exclusive with, itself included, in the order of their parent's children.
  std::vector<RadioButton*> Set();
  void TurnOthersOff();
};

// The delegate is not owned, and lives at least until the pane closes. The first value is not
// reported and turns no other button off.
RadioButton* NewRadioButtonPane(const PanePlace& place, RadioButtonDelegate* delegate,
                                const FontStyle& font, const string& caption, bool value);

}  // namespace vell
