#include "standin/properties.h"
#include "vell/progress_bar.h"

namespace standin {
namespace {

Class ProgressBarClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .events = std::move(events),
      .handlers = {{"CreatePane", ProgressBarCreatePane}},
      .properties = {{"Value", "f8", progressValueGetter, progressValueSetter},
                     {"Maximum", "i8", progressMaximumGetter, progressMaximumSetter},
                     {"Indeterminate", "b", kWithParameter<ProgressIsIndeterminateGetter>,
                      kWithParameter<ProgressIsIndeterminateSetter>}},
  };
}

const BuiltInClasses kProgressBars = {
    ProgressBarClass("ProgressBar", "RectControl", {"MouseDown", "MouseDrag", "MouseUp"}),
    ProgressBarClass("DesktopProgressBar", "DesktopUIControl", {}),
};

}  // namespace
}  // namespace standin
