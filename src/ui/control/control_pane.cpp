/*
 * Passes presses, drags and releases to the delegate, with positions made relative to the pane's
 * corner. The press governs what follows: its answer is kept in mPressAccepted, without which
 * drags and the release go unreported, and the release clears it. Each event looks up the delegate
 * anew, so a pane that has lost it reports nothing.
 */
#include "ui/control/control_pane.h"

#include <utility>

#include "ui/control/coordinates.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"

namespace vell {

ControlPane::ControlPane(const PanePlace& place, PaneDelegate* delegate, MouseRules rules)
    : SubPane(place.parent, place.bounds, place.panelIndex, place.role), mMouseRules(rules) {
  SetDelegate(delegate);
}

bool ControlPane::MouseDown(const MouseEventInfo& event) {
  PaneDelegate* delegate = LiveDelegate();
  if (!delegate || !(GetOwnEnabled() || mMouseRules.reportsWhileDisabled)) return false;

  EventScope scope(*this);
  mPressAccepted = delegate->MouseDown(*this, RelativeTo(mBounds, event.position));
  // The handler closed the pane, so the capture must not be set; the press counts as taken.
  if (scope.Closed()) return true;
  // A modal window of the handler may have taken the release already.
  if ((mPressAccepted || mMouseRules.capturesRefusedPress) && IsMouseButtonDown(*this)) {
    SetMouseCapture(this);
  }
  return mPressAccepted;
}

void ControlPane::MouseDrag(Points x, Points y) {
  PaneDelegate* delegate = LiveDelegate();
  if (!delegate || !mPressAccepted || !mMouseRules.reportsDrags) return;
  EventScope scope(*this);
  delegate->MouseDrag(*this, RelativeTo(mBounds, {x, y}));
}

void ControlPane::MouseUp(Points x, Points y) {
  PaneDelegate* delegate = LiveDelegate();
  // The exchange stands first so that the flag is cleared even when the delegate is gone.
  if (!std::exchange(mPressAccepted, false) || !delegate) return;
  EventScope scope(*this);
  delegate->MouseUp(*this, RelativeTo(mBounds, {x, y}));
}

void ControlPane::DrawContentInto(const GraphicsRef& graphics) {
  DrawWidgetInto(*this, *graphics, mBounds.left, mBounds.top);
}

}  // namespace vell
