#include <algorithm>
#include <vector>

#include "core/exception/raise.h"
#include "ui/control/control_events.h"
#include "ui/control/control_tree.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"

namespace vell {
namespace {

// In the order of closing: a container's controls, the controls inside from the innermost, and the
// control itself. One may be listed twice.
std::vector<ControlHandle> ControlsClosingWith(RuntimeControl& control) {
  std::vector<ControlHandle> controls;
  // A control whose container was let go of before it was embedded stands for none.
  if (RuntimeView* templateWindow = TemplateWindowOf(&control)) {
    controls = GatherViewControls(*templateWindow);
  }
  if (!control.mPane || !control.mWindow) return controls;

  const std::vector<ControlHandle> inside = ControlsInside(control);
  controls.insert(controls.end(), inside.rbegin(), inside.rend());
  controls.emplace_back(&control);
  return controls;
}

bool HasFocus(const ControlHandle& control) {
  return control->mPane && control->mPane == GetFocusPane();
}

void ClosePane(RuntimeControl& control) {
  SubPane* pane = control.mPane;
  if (!pane) return;
  EventScope scope(*pane);
  pane->ControlClosing();
  pane->SetRunControl(nullptr);
  pane->MoveChildrenToParent();
  pane->SetVisible(false);
  pane->Close();
}

// Closes the gap that a member leaves in its control set.
void RenumberFrom(ViewMembers& members, const string& name, int64_t gap) {
  for (;; ++gap) {
    const string nextKey = ViewMembers::KeyOf(name, gap + 1);
    RuntimeObject* next = members.Find(nextKey);
    if (!next) return;
    if (RuntimeControl* control = AsControl(next)) control->mIndex = gap;
    members.Rename(nextKey, ViewMembers::KeyOf(name, gap));
  }
}

void LeaveWindow(RuntimeControl& control) {
  if (!control.mWindow) return;
  ViewMembers& members = control.mWindow->mMembers;
  const auto index = static_cast<int32_t>(control.mIndex);
  const bool isInSet =
      index >= 0 && members.Find(ViewMembers::KeyOf(control.mName, index)) == &control;
  members.Remove(&control);
  if (isInSet) RenumberFrom(members, control.mName, index);
  control.SetWindow(nullptr);
}

}  // namespace
}  // namespace vell

using namespace vell;

void ControlClose(RuntimeObject* self) {
  ControlHandle control(AsControl(self));
  if (!control || control->mCloseUnderWay) return;

  const bool wasPending = IsExceptionPending();
  std::vector<ControlHandle> candidates = ControlsClosingWith(*control);
  if (std::any_of(candidates.begin(), candidates.end(), HasFocus)) {
    ClearKeyboardFocus();
    candidates = ControlsClosingWith(*control);
  }

  std::vector<ControlHandle> closing;
  for (ControlHandle& candidate : candidates) {
    if (!std::exchange(candidate->mCloseUnderWay, true)) closing.push_back(std::move(candidate));
  }
  candidates.clear();
  // Each hears of the close with nothing pending: what the one before raised, or the focus that it
  // lost, is offered first, and what the last raises stays pending for whoever closed the control.
  // An exception that was pending before the close is the caller's own, and stays so.
  for (const ControlHandle& each : closing) {
    if (!wasPending) HandOverPendingException();
    FireControlClosing(*each);
    ClosePane(*each);
    LeaveWindow(*each);
    each->mCloseUnderWay = false;
  }

  // No destructor runs before every control has closed, and then they run in the reverse order of
  // the closing: the control itself, then those inside it, outermost first.
  control = nullptr;
  while (!closing.empty()) closing.pop_back();
}
