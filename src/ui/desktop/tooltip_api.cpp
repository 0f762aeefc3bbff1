#include "vell/tooltip.h"

#include "base/saturate.h"
#include "ui/desktop/tooltip.h"

namespace vell {
namespace {

// Made by the first ShowTooltip after a HideTooltip; GTK may be gone when the process ends.
std::unique_ptr<TooltipImp>& FreeStandingTooltip() {
  static auto& sTooltip = *new std::unique_ptr<TooltipImp>;
  return sTooltip;
}

}  // namespace
}  // namespace vell

using namespace vell;

void ShowTooltip(stringStorage* text, int64_t x, int64_t y, bool autoHide) {
  std::unique_ptr<TooltipImp>& tooltip = FreeStandingTooltip();
  if (!tooltip) tooltip = TooltipImp::CreateFreeStanding();
  tooltip->SetAutoHide(autoHide);
  tooltip->SetText(string(text));
  tooltip->Show(Points(Saturate<int32_t>(x)), Points(Saturate<int32_t>(y)));
}

void HideTooltip() { FreeStandingTooltip().reset(); }
