#include "ui/control/control_tree.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"

namespace vell {
namespace {

void AppendControlsInside(const SubPane& pane, std::vector<ControlHandle>& controls) {
  for (const SubPane* child : pane.GetChildren()) {
    if (RuntimeControl* control = child->GetRunControl()) controls.emplace_back(control);
    AppendControlsInside(*child, controls);
  }
}

// A container's controls follow it also when they were given a parent outside it.
std::vector<ControlHandle> FollowersOf(RuntimeControl& control) {
  std::vector<ControlHandle> followers = ControlsInside(control);
  RuntimeView* container = TemplateWindowOf(&control);
  if (!container) return followers;
  for (ControlHandle& member : GatherViewControls(*container)) {
    if (!control.mPane->ContainsSubPane(member->mPane, true))
      followers.push_back(std::move(member));
  }
  return followers;
}

PaneState StateOfFollower(const RuntimeControl& follower, PaneState state) {
  if (state == PaneState::kEnabled && !follower.mEnabled) return PaneState::kDisabled;
  if (state == PaneState::kShown && !follower.mVisible) return PaneState::kHidden;
  return state;
}

void TellPane(RuntimeControl& control, PaneState state) {
  if (!control.mPane) return;
  EventScope scope(*control.mPane);
  control.mPane->StateChanged(state);
}

PaneState EnabledState(bool enabled) {
  return enabled ? PaneState::kEnabled : PaneState::kDisabled;
}

PaneState VisibleState(bool visible) { return visible ? PaneState::kShown : PaneState::kHidden; }

// The pages of a panel have numbers of their own.
void StorePage(const SubPane& pane, int64_t page) {
  if (pane.IsPagePanel() || pane.IsTabPanel()) return;
  for (const SubPane* child : pane.GetChildren()) {
    if (RuntimeControl* control = child->GetRunControl()) control->mTabPanelIndex = page;
    StorePage(*child, page);
  }
}

// Where a control without a parent belongs: in its container, or else in its window.
SubPane* TopPaneOf(const RuntimeControl& control) {
  const RuntimeControl* host = HostControlOf(control);
  return host && host->mPane ? host->mPane : GetPaneWindow(control.mPane);
}

void MoveInto(RuntimeControl& control, SubPane& parent) {
  SubPane& pane = *control.mPane;
  if (&parent == &pane || &parent == pane.GetParent()) return;
  if (GetPaneWindow(&parent) != GetPaneWindow(&pane) || pane.ContainsSubPane(&parent, true)) {
    return RaiseFrameworkException(InvalidParentExceptionClass);
  }

  const bool isParentEnabled = parent.GetOwnEnabled();
  const bool isParentVisible = parent.GetOwnVisible();
  EventScope scope(pane);
  pane.SetParent(&parent);
  if (control.mEnabled) ApplyControlState(control, EnabledState(isParentEnabled));
  if (control.mVisible) ApplyControlState(control, VisibleState(isParentVisible));
}

}  // namespace

RuntimeControl* ParentControlOf(const RuntimeControl& control) {
  const SubPane* parent = control.mPane && control.mWindow ? control.mPane->GetParent() : nullptr;
  return parent ? parent->GetRunControl() : nullptr;
}

std::vector<ControlHandle> ControlsInside(const RuntimeControl& control) {
  std::vector<ControlHandle> controls;
  if (control.mPane) AppendControlsInside(*control.mPane, controls);
  return controls;
}

RuntimeControl* HostControlOf(const RuntimeControl& control) {
  const RuntimeView* view = control.mWindow;
  return view && view->mHostView ? view->mEmbeddedControl : nullptr;
}

Point OriginOf(const RuntimeControl& control) {
  const RuntimeControl* host = HostControlOf(control);
  return host ? Point{host->mBounds.left, host->mBounds.top} : Point{};
}

void ApplyControlState(RuntimeControl& control, PaneState state) {
  const ControlHandle keepAlive(&control);
  TellPane(control, state);
  if (!control.mPane) return;
  for (const ControlHandle& follower : FollowersOf(control)) {
    TellPane(*follower, StateOfFollower(*follower, state));
  }
}

}  // namespace vell

using namespace vell;

bool ControlVisibleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl& control = RecordOf(self);
  return control.mPane ? control.mPane->GetOwnVisible() : control.mVisible;
}

void ControlVisibleSetter(RuntimeObject* self, uint32_t, bool visible) {
  RecordOf(self).mVisible = visible;
  ApplyControlState(RecordOf(self), VisibleState(visible));
}

bool controlEnabledGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mEnabled; }

void controlEnabledSetter(RuntimeObject* self, uint32_t, bool enabled) {
  RecordOf(self).mEnabled = enabled;
  ApplyControlState(RecordOf(self), EnabledState(enabled));
}

int64_t ControlTabPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return RecordOf(self).mTabPanelIndex;
}

void ControlTabPanelIndexSetter(RuntimeObject* self, uint32_t, int64_t page) {
  RuntimeControl& control = RecordOf(self);
  control.mTabPanelIndex = page;
  if (!control.mPane) return;
  EventScope scope(*control.mPane);
  StorePage(*control.mPane, page);
  control.mPane->SetPanelIndex(static_cast<int32_t>(page));
}

int64_t ControlPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return SaturatingAdd<int64_t>(RecordOf(self).mTabPanelIndex, -1);
}

void ControlPanelIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t page) {
  ControlTabPanelIndexSetter(self, parameter, SaturatingAdd<int64_t>(page, 1));
}

RuntimeObject* controlWindowGetter(RuntimeObject* self, uint32_t) {
  return RuntimeLockObject(RecordOf(self).mWindow);
}

RuntimeObject* DesktopControl_WindowGetter(RuntimeObject* self) {
  RuntimeView* view = self ? RecordOf(self).mWindow : nullptr;
  return view ? RuntimeLockObject(&view->OutermostView()) : nullptr;
}

RuntimeObject* ControlParentGetter(RuntimeObject* self, uint32_t) {
  return RuntimeLockObject(ParentControlOf(RecordOf(self)));
}

void ControlParentSetter(RuntimeObject* self, uint32_t, RuntimeObject* parent) {
  RuntimeControl& control = RecordOf(self);
  // The item of a radio group has a pane that is not its own to move.
  if (!control.mPane || !control.mPane->GetRunControl()) return;
  const RuntimeControl* parentControl = AsControl(parent);
  SubPane* target =
      parentControl && parentControl->mPane ? parentControl->mPane : TopPaneOf(control);
  if (target) MoveInto(control, *target);
}

RuntimeObject* DesktopUIControl_ParentGetter(RuntimeObject* self) {
  RuntimeObject* parent = ParentControlOf(RecordOf(self));
  if (EmbeddedContainerClass.IsInstance(parent)) parent = TemplateWindowOf(parent);
  return RuntimeLockObject(parent ? parent : RecordOf(self).mWindow);
}

void DesktopUIControl_ParentSetter(RuntimeObject* self, RuntimeObject* parent) {
  if (const RuntimeView* container = DesktopContainerClass.GetDataIfInstance(parent)) {
    ControlParentSetter(self, 0, container->mEmbeddedControl);
  } else if (!parent || DesktopWindowClass.IsInstance(parent)) {
    ControlParentSetter(self, 0, nullptr);
  } else if (DesktopUIControlClass.IsInstance(parent)) {
    ControlParentSetter(self, 0, parent);
  }
}

void ControlInitialParentSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  RuntimeControl& control = RecordOf(self);
  if (!name || !control.mWindow) return;
  RuntimeObject* parent = control.mWindow->mMembers.Find(string(name));
  if (const RuntimeView* container = AsContainer(parent)) parent = container->mEmbeddedControl;
  if (AsControl(parent) && parent != self) control.mInitialParent = ObjectHandle(parent);
}
