#include "vell/progress_bar.h"

#include "base/saturate.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/progress_bar.h"

namespace vell {
namespace {

struct ProgressBarControl : RuntimeControl {
  ProgressBar* Pane() const { return static_cast<ProgressBar*>(mPane); }
  int32_t ShownMaximum() const { return mIndeterminate ? 0 : mMaximum; }

  double mValue = 0;
  int32_t mMaximum = 0;
  bool mIndeterminate = false;
};

ClassDecl<ProgressBarControl> ProgressBarClass("ProgressBar", &RectControlClass,
                                               {"MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<ProgressBarControl> DesktopProgressBarClass("DesktopProgressBar", &DesktopUIControlClass);

ProgressBarControl& Bar(RuntimeObject* self) { return RecordOf<ProgressBarControl>(self); }

}  // namespace
}  // namespace vell

using namespace vell;

void ProgressBarCreatePane(RuntimeObject* self) {
  ProgressBarControl& bar = Bar(self);
  AdoptPane(bar,
            *new ProgressBar(PlaceOfControl(bar), &RouterOf<ControlRouter<>>(bar, ProgressBarClass),
                             Saturate<int32_t>(bar.mValue), bar.ShownMaximum()));
}

double progressValueGetter(RuntimeObject* self, uint32_t) { return Bar(self).mValue; }

void progressValueSetter(RuntimeObject* self, uint32_t, double value) {
  Bar(self).mValue = value;
  if (ProgressBar* pane = Bar(self).Pane()) pane->SetValue(Saturate<int32_t>(value));
}

int64_t progressMaximumGetter(RuntimeObject* self, uint32_t) { return Bar(self).mMaximum; }

void progressMaximumSetter(RuntimeObject* self, uint32_t, int64_t maximum) {
  ProgressBarControl& bar = Bar(self);
  bar.mMaximum = static_cast<int32_t>(maximum);
  if (ProgressBar* pane = bar.Pane()) pane->SetMaximum(bar.mMaximum);
}

bool ProgressIsIndeterminateGetter(RuntimeObject* self) { return Bar(self).mIndeterminate; }

void ProgressIsIndeterminateSetter(RuntimeObject* self, bool value) {
  ProgressBarControl& bar = Bar(self);
  bar.mIndeterminate = value;
  if (ProgressBar* pane = bar.Pane()) pane->SetMaximum(bar.ShownMaximum());
}
