#pragma once

#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/controls/radio_button.h"
#include "ui/databound/toggle_actions.h"

namespace vell {

class RuntimeRadioRouter final : public ControlRouter<RadioButtonDelegate> {
 public:
  explicit RuntimeRadioRouter(RuntimeControl& control);
  void Action(RadioButton& pane) override;

 private:
  bool mIsReporting = false;
};

// The record of a radio button, in a window or in a radio group.
struct RadioControl : RuntimeControl {
  RadioButton* Pane() const { return static_cast<RadioButton*>(mPane); }

  string mCaption;
  FontProperties mFont;
  bool mValue = false;  // A pane knows better: it goes off without a word.
  ToggleReceivers mActionReceivers;
};

extern ClassDecl<RadioControl> DesktopRadioButtonClass;

}  // namespace vell
