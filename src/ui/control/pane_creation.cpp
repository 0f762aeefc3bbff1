/*
 * Opens a control's pane and brings it in line with the control's record. CreateControlPane fires
 * the event in which a handler makes the pane, placed by PlaceOfControl and bound by AdoptPane. It
 * then fills in what the handler left unset and has ApplyRecord copy the stored values over.
 */
#include "ui/control/pane_creation.h"

#include "base/check.h"
#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"

namespace vell {
namespace {

const Event<void()> kCreatePane(DesktopControlClass, ControlClass, "CreatePane");

void ApplyRecord(const RuntimeControl& control, SubPane& pane) {
  pane.SetTabStop(control.mTabStop);
  pane.StorePanelIndex(static_cast<int32_t>(control.mTabPanelIndex));
  // An index below 0, such as kNoTabIndex, leaves the pane's own order alone.
  if (control.mTabIndex >= 0) pane.ApplyTabIndex(control.mTabIndex);

  // A pane also starts hidden or disabled when its parent is. The record keeps the control's own
  // values, so mVisible can be true while the pane is hidden.
  const SubPane* parent = pane.GetParent();
  if (!control.mVisible || (parent && !parent->IsVisible())) pane.StateChanged(PaneState::kHidden);
  if (!control.mEnabled || (parent && !parent->IsEnabled())) {
    pane.StateChanged(PaneState::kDisabled);
  }

  if (!control.mHelpTag.IsEmpty()) pane.SetHelpTag(control.mHelpTag);
  if (control.mMouseCursor) pane.SetMouseCursor(CursorOfObject(control.mMouseCursor.Get()));
  pane.SetAutoDeactivate(control.mAutoDeactivate);
}

}  // namespace

void CreateControlPane(RuntimeControl* control) {
  if (!VELL_CHECK_FORMAT(control, "n", "We weren't passed in a control, we got nil.")) return;
  // The handler may let go of the last other reference, and the control is still used after the
  // event.
  const ControlHandle keepAlive(control);
  // A control can be given another pane later, so the marks left by an earlier one are cleared
  // before the handler runs.
  control->mOpeningFired = false;
  control->mClosingFired = false;
  control->mMouseInside = false;
  kCreatePane.Fire(control);
  control->mInitialParent = nullptr;

  // Read only after the event, since it is the handler that sets it. A handler may also make no
  // pane.
  SubPane* pane = control->mPane;
  if (!pane) return;
  if (!pane->GetRunControl()) pane->SetRunControl(control);
  if (!control->mRouter) control->mRouter = std::make_unique<ControlRouter<>>(*control);
  if (!pane->GetDelegate()) pane->SetDelegate(control->mRouter.get());
  EventScope scope(*pane);
  ApplyRecord(*control, *pane);
}

PanePlace PlaceOfControl(const RuntimeControl& control) {
  const RuntimeControl* parent = AsControl(control.mInitialParent.Get());
  return {.parent = parent && parent->mPane ? parent->mPane : control.mWindowPane,
          .bounds = control.mBounds,
          .panelIndex = static_cast<int32_t>(control.mTabPanelIndex)};
}

void AdoptPane(RuntimeControl& control, SubPane& pane) {
  control.mPane = &pane;
  pane.SetRunControl(&control);
  pane.SetTransparent(control.mTransparent);
}

}  // namespace vell
