/*
 * Finds controls by walking the tree of panes, and spreads changes of enabled state, visibility
 * and page through it. The setters store the new value in the record before they tell any pane, so
 * code that runs meanwhile reads the new value. A change of parent moves the pane and then sends
 * the new parent's state down the same path, ApplyControlState. The controls to be told are
 * gathered into a list of handles first, so they outlive the loop and a change in the tree does
 * not disturb it.
 */
#include "ui/control/control_tree.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"

namespace vell {
namespace {

// A pane without a control is passed through, so controls further down are still found.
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
    // Members inside the pane are in the list already, and adding them again would tell them
    // twice. The control must have a pane here, which ApplyControlState has tested.
    if (!control.mPane->ContainsSubPane(member->mPane, true))
      followers.push_back(std::move(member));
  }
  return followers;
}

// The follower's own flag counts only against enabling and showing. Enabling a group sends
// kDisabled to a member whose mEnabled is false, while disabling the group reaches all members
// unchanged.
PaneState StateOfFollower(const RuntimeControl& follower, PaneState state) {
  if (state == PaneState::kEnabled && !follower.mEnabled) return PaneState::kDisabled;
  if (state == PaneState::kShown && !follower.mVisible) return PaneState::kHidden;
  return state;
}

// The pane is tested for each control at its turn, since telling an earlier one may have closed
// it.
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
  // Tested before the children: the panel itself has got its page from the loop of its parent's
  // call, but nothing below it does.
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
  // Not an error: the control simply stays where it is.
  if (&parent == &pane || &parent == pane.GetParent()) return;
  // A pane cannot change windows, nor go into a pane that lies inside it, which would make the
  // tree a loop.
  if (GetPaneWindow(&parent) != GetPaneWindow(&pane) || pane.ContainsSubPane(&parent, true)) {
    return RaiseFrameworkException(InvalidParentExceptionClass);
  }

  // Read before the move, because the scope holds only the moved pane; the parent is not touched
  // after SetParent.
  const bool isParentEnabled = parent.GetOwnEnabled();
  const bool isParentVisible = parent.GetOwnVisible();
  EventScope scope(pane);
  pane.SetParent(&parent);
  // A control that is itself disabled has nothing to take over. Otherwise, in a disabled parent,
  // its pane is disabled while mEnabled stays true, so moving it to an enabled parent enables it
  // again.
  if (control.mEnabled) ApplyControlState(control, EnabledState(isParentEnabled));
  if (control.mVisible) ApplyControlState(control, VisibleState(isParentVisible));
}

}  // namespace

// Asks only the pane directly above. If that one has no control, the result is null; the search
// does not go further up.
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

// The host's bounds are already measured in the outermost window, so one corner is enough however
// deep the containers are nested.
Point OriginOf(const RuntimeControl& control) {
  const RuntimeControl* host = HostControlOf(control);
  return host ? Point{host->mBounds.left, host->mBounds.top} : Point{};
}

void ApplyControlState(RuntimeControl& control, PaneState state) {
  const ControlHandle keepAlive(&control);
  TellPane(control, state);
  // Telling the pane may have closed it, and FollowersOf needs one.
  if (!control.mPane) return;
  for (const ControlHandle& follower : FollowersOf(control)) {
    TellPane(*follower, StateOfFollower(*follower, state));
  }
}

}  // namespace vell

using namespace vell;

bool ControlVisibleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return false;
  // The pane's answer goes before the record's flag, which serves only while there is no pane.
  return control->mPane ? control->mPane->GetOwnVisible() : control->mVisible;
}

void ControlVisibleSetter(RuntimeObject* self, uint32_t, bool visible) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mVisible = visible;
  ApplyControlState(*control, VisibleState(visible));
}

bool controlEnabledGetter(RuntimeObject* self, uint32_t) {
  // This is the control's own flag, which stays true when its pane is disabled only because of a
  // parent.
  return GetField<&RuntimeControl::mEnabled>(self);
}

void controlEnabledSetter(RuntimeObject* self, uint32_t, bool enabled) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mEnabled = enabled;
  ApplyControlState(*control, EnabledState(enabled));
}

int64_t ControlTabPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mTabPanelIndex>(self);
}

void ControlTabPanelIndexSetter(RuntimeObject* self, uint32_t, int64_t page) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mTabPanelIndex = page;
  // Without a pane the number is just kept in the record.
  if (!control->mPane) return;
  EventScope scope(*control->mPane);
  // The controls inside get the number before the pane changes its page, so code that
  // SetPanelIndex runs finds them up to date.
  StorePage(*control->mPane, page);
  control->mPane->SetPanelIndex(static_cast<int32_t>(page));
}

// One less than the stored number: 1 reads as 0, and 0 as -1. The addition saturates, so the
// smallest stored number does not overflow.
int64_t ControlPanelIndexGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  return control ? SaturatingAdd<int64_t>(control->mTabPanelIndex, -1) : 0;
}

// The reverse of the getter: page 2 is stored as 3, and the largest integer stays as it is.
void ControlPanelIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t page) {
  ControlTabPanelIndexSetter(self, parameter, SaturatingAdd<int64_t>(page, 1));
}

RuntimeObject* controlWindowGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  return control ? RuntimeLockObject(control->mWindow) : nullptr;
}

// Nil in gives Nil out, without an exception. For a control in an embedded container this is the
// window around everything, where controlWindowGetter gives the container.
RuntimeObject* DesktopControl_WindowGetter(RuntimeObject* self) {
  RuntimeView* view = self ? RecordOrRaise<RuntimeControl>(self)->mWindow : nullptr;
  return view ? RuntimeLockObject(&view->OutermostView()) : nullptr;
}

RuntimeObject* ControlParentGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  return control ? RuntimeLockObject(ParentControlOf(*control)) : nullptr;
}

void ControlParentSetter(RuntimeObject* self, uint32_t, RuntimeObject* parent) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  // The item of a radio group has a pane that is not its own to move.
  if (!control || !control->mPane || !control->mPane->GetRunControl()) return;
  const RuntimeControl* parentControl = AsControl(parent);
  // A parent that is Nil, is no control or has no pane sends the control back to its container or
  // window.
  SubPane* target =
      parentControl && parentControl->mPane ? parentControl->mPane : TopPaneOf(*control);
  if (target) MoveInto(*control, *target);
}

RuntimeObject* DesktopUIControl_ParentGetter(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return nullptr;
  RuntimeObject* parent = ParentControlOf(*control);
  // The newer property shows the container itself, not the control that stands for it. Without a
  // parent control, the window or container that owns this one is the answer.
  if (EmbeddedContainerClass.IsInstance(parent)) parent = TemplateWindowOf(parent);
  return RuntimeLockObject(parent ? parent : control->mWindow);
}

void DesktopUIControl_ParentSetter(RuntimeObject* self, RuntimeObject* parent) {
  if (!RecordOrRaise<RuntimeControl>(self)) return;
  // Turns a container back into the control that stands for it, as the panes need. A window, like
  // Nil, means no parent control, and an object of any other class is ignored.
  if (const RuntimeView* container = DesktopContainerClass.GetDataIfInstance(parent)) {
    ControlParentSetter(self, 0, container->mEmbeddedControl);
  } else if (!parent || DesktopWindowClass.IsInstance(parent)) {
    ControlParentSetter(self, 0, nullptr);
  } else if (DesktopUIControlClass.IsInstance(parent)) {
    ControlParentSetter(self, 0, parent);
  }
}

// Only notes the parent in the record; no pane moves here. A name that finds no control, or finds
// this one, leaves mInitialParent as it was.
void ControlInitialParentSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control || !name || !control->mWindow) return;
  RuntimeObject* parent = control->mWindow->mMembers.Find(string(name));
  if (const RuntimeView* container = AsContainer(parent)) parent = container->mEmbeddedControl;
  if (AsControl(parent) && parent != self) control->mInitialParent = ObjectHandle(parent);
}
