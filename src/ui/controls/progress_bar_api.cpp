/*
 * Holds the value, maximum and indeterminate state of a progress bar control and passes them to
 * its pane. The record keeps what was set whether or not a pane exists: ProgressBarCreatePane
 * starts a new pane from it, and the setters update one that is there. The pane knows no
 * indeterminate state of its own and pulses when its maximum is 0.
 */
#include "vell/progress_bar.h"

#include "base/saturate.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/progress_bar.h"

namespace vell {
namespace {

struct ProgressBarControl : RuntimeControl {
  ProgressBar* Pane() const { return static_cast<ProgressBar*>(mPane); }
  // mMaximum itself is untouched, so it counts again once mIndeterminate is off.
  int32_t ShownMaximum() const { return mIndeterminate ? 0 : mMaximum; }

  double mValue = 0;
  // At 0 the pane pulses even while mIndeterminate is false.
  int32_t mMaximum = 0;
  bool mIndeterminate = false;
};

ClassDecl<ProgressBarControl> ProgressBarClass("ProgressBar", &RectControlClass,
                                               {"MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<ProgressBarControl> DesktopProgressBarClass("DesktopProgressBar", &DesktopUIControlClass);

}  // namespace
}  // namespace vell

using namespace vell;

void ProgressBarCreatePane(RuntimeObject* self) {
  ProgressBarControl* bar = RecordOrRaise<ProgressBarControl>(self);
  if (!bar) return;
  AdoptPane(*bar, *new ProgressBar(PlaceOfControl(*bar),
                                   &RouterOf<ControlRouter<>>(*bar, ProgressBarClass),
                                   Saturate<int32_t>(bar->mValue), bar->ShownMaximum()));
}

double progressValueGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ProgressBarControl::mValue>(self);
}

void progressValueSetter(RuntimeObject* self, uint32_t, double value) {
  ProgressBarControl* bar = RecordOrRaise<ProgressBarControl>(self);
  if (!bar) return;
  // Stored unrounded, so the getter answers 2.7 after 2.7 was set, although the pane works with
  // whole numbers.
  bar->mValue = value;
  if (ProgressBar* pane = bar->Pane()) pane->SetValue(Saturate<int32_t>(value));
}

int64_t progressMaximumGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ProgressBarControl::mMaximum>(self);
}

void progressMaximumSetter(RuntimeObject* self, uint32_t, int64_t maximum) {
  ProgressBarControl* bar = RecordOrRaise<ProgressBarControl>(self);
  if (!bar) return;
  bar->mMaximum = Saturate<int32_t>(maximum);
  if (ProgressBar* pane = bar->Pane()) pane->SetMaximum(bar->mMaximum);
}

bool ProgressIsIndeterminateGetter(RuntimeObject* self) {
  return GetField<&ProgressBarControl::mIndeterminate>(self);
}

void ProgressIsIndeterminateSetter(RuntimeObject* self, bool value) {
  ProgressBarControl* bar = RecordOrRaise<ProgressBarControl>(self);
  if (!bar) return;
  bar->mIndeterminate = value;
  // SetMaximum chooses the mode anew: with a maximum of 50, true sends 0 and starts the pulse, and
  // false sends 50 and brings the fraction back.
  if (ProgressBar* pane = bar->Pane()) pane->SetMaximum(bar->ShownMaximum());
}
