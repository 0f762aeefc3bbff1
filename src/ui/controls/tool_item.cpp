/*
 * Sorts toolbar items by the kind fixed at construction, and derives from their stored properties
 * a button's effective style and the pane of a control item.
 */
#include "ui/controls/tool_item.h"

#include "ui/control/runtime_control.h"

namespace vell {
namespace {

// Only ever counts up, so the number of a destroyed item is not given out again.
uint64_t sItemsMade = 0;

}  // namespace

ToolItemImp::ToolItemImp(RuntimeObject& owner, ToolItemKind kind)
    : mOwner(owner), mID(sItemsMade++), mKind(kind) {}

ToolButtonImp* ToolItemImp::AsButton() {
  // Only ToolButtonImp's constructor passes kButton, which is what makes the cast valid.
  return mKind == ToolItemKind::kButton ? static_cast<ToolButtonImp*>(this) : nullptr;
}

ToolControlImp* ToolItemImp::AsControl() {
  return mKind == ToolItemKind::kControl ? static_cast<ToolControlImp*>(this) : nullptr;
}

ToolButtonStyle ToolButtonImp::StyleKind() const {
  // Relies on the styles running from 0 to 6 without a gap: 6 is a flexible space, while 7 and -1
  // become push buttons.
  if (mStyle < 0 || mStyle > static_cast<int32_t>(ToolButtonStyle::kFlexibleSpace)) {
    return ToolButtonStyle::kPush;
  }
  return static_cast<ToolButtonStyle>(mStyle);
}

bool ToolButtonImp::IsDropDown() const {
  const ToolButtonStyle style = StyleKind();
  return style == ToolButtonStyle::kDropDown || style == ToolButtonStyle::kOtherDropDown;
}

SubPane* ToolControlImp::ControlPane() const {
  // The qualifier is needed because the member AsControl hides the function of the namespace.
  const RuntimeControl* control = vell::AsControl(mControl.Get());
  return control ? control->mPane : nullptr;
}

}  // namespace vell
