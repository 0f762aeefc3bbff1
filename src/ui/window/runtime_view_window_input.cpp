// The keys, the mouse and the drags of a language window.

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "ui/control/contextual_menu.h"
#include "ui/control/control_events.h"
#include "ui/control/coordinates.h"
#include "ui/control/drag_events.h"
#include "ui/controls/canvas_control.h"
#include "ui/input/key_text.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/transfer/drag_item.h"
#include "ui/window/runtime_view_window.h"
#include "ui/window/view_events.h"

namespace vell {

using namespace view_events;

namespace {

// A container hears of the keys while its control shows it. A window hears of them whatever its
// pane says: one shown as a popover has its pane hidden and only its content on the screen.
bool TakesWindowKeys(const RuntimeView& view) {
  if (!view.mReceivesWindowKeys || view.HasClosed()) return false;
  // HasClosed is true for a view with neither a pane nor a control, so a view without a control
  // here is an open window.
  if (!view.mEmbeddedControl) return true;
  const SubPane* pane = view.mEmbeddedControl->mPane;
  return pane && pane->IsVisible();
}

// False for a control without a pane, so one that lost its pane with the pointer inside still gets
// its exit from MouseMove.
bool IsUnder(const RuntimeControl& control, Point point) {
  return control.mPane && control.mPane->IsHitBy(point);
}

// The control's router hears of it through the pane. A control whose pane has closed under the
// pointer hears of it directly.
void SendMouseExit(RuntimeControl& control) {
  SubPane* pane = control.mPane;
  if (!pane) {
    FireControlMouseExit(control);
    return;
  }
  EventScope scope(*pane);
  pane->MouseExit();
  // The router is looked up only after the pane has had its exit, and may be null by then.
  if (PaneDelegate* router = pane->LiveDelegate()) router->MouseExit(*pane);
}

void SendMouseMove(RuntimeControl& control, Point point) {
  SubPane& pane = *control.mPane;
  EventScope scope(pane);
  // A control that has the pointer inside already gets the move alone.
  if (!control.mMouseInside) {
    pane.MouseEnter();
    if (PaneDelegate* router = pane.LiveDelegate()) router->MouseEnter(pane);
  }
  // A handler of the entry may have closed the pane, which then gets no move.
  if (scope.Closed()) return;
  HandOverPendingException();
  const Point local = RelativeTo(pane.GetBounds(), point);
  pane.MouseMove(local.x, local.y);
  if (PaneDelegate* router = pane.LiveDelegate()) router->MouseMove(pane, local);
}

// True when the pane, or its control's handler, used the wheel, raised or closed.
bool OfferWheel(SubPane& pane, Point point, Points deltaX, Points deltaY) {
  EventScope scope(pane);
  const Point local = RelativeTo(pane.GetBounds(), point);
  PaneDelegate* delegate = pane.GetDelegate();
  // The delegate is asked first and gets the point relative to the pane; the pane itself gets it
  // as it came in. A delegate that closed the pane or raised ends the search just as one that used
  // the wheel.
  if (delegate && delegate->MouseWheel(pane, local, deltaX, deltaY)) return true;
  return scope.Closed() || IsExceptionPending() ||
         pane.MouseWheel(point.x, point.y, deltaX, deltaY);
}

}  // namespace

// Innermost container first. True when a handler used the key or raised, or the window has
// closed.
bool RuntimeViewWindow::OfferKeyToViews(const string& key) {
  // Has to come before mView is read, since closing lets go of the view. The key counts as used.
  if (IsClosing()) return true;
  const EventScope scope(*this);
  const std::vector<ViewHandle> views = GatherViewHierarchy(*mView);
  // The list has each host before its containers, so it is walked backwards: for a window W with a
  // container A that holds B, the order is B, A, W. TakesWindowKeys is asked at each view's turn,
  // so a container that an earlier handler closed or hid is passed over.
  return std::any_of(views.rbegin(), views.rend(), [&](const ViewHandle& view) {
    return TakesWindowKeys(*view) &&
           (kKeyDown.Fire(view.Get(), key.Get()) || scope.Closed() || IsExceptionPending());
  });
}

bool RuntimeViewWindow::KeyDown(uint8_t character, uint32_t, uint32_t) {
  return OfferKeyToViews(KeyText(character));
}

bool RuntimeViewWindow::UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  // KeyDown takes a single byte, so only ASCII may go that way; a larger code point would be cut
  // off.
  if (codePoint < kFirstNonASCII) return KeyDown(codePoint, keyCode, modifiers);
  return OfferKeyToViews(StringFromCodePoint(codePoint));
}

bool RuntimeViewWindow::KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  EventScope scope(*this);
  // Unlike a key press, the release is offered to the window's own view and not to its containers.
  // The base class gets it only if the handler left it unused and the window is still open.
  return kKeyUp.Fire(OpenView(), StringFromCodePoint(codePoint).Get()) || scope.Closed() ||
         Window::KeyUp(codePoint, keyCode, modifiers);
}

bool RuntimeViewWindow::MouseDown(const MouseEventInfo& event) {
  EventScope scope(*this);
  // The base class has the first say, and the window's own event fires only for a press that it
  // did not take.
  if (Window::MouseDown(event) || scope.Closed()) return true;
  const Point point = event.position;
  const bool accepted = kMouseDown.Fire(mView.Get(), ToInteger(point.x), ToInteger(point.y));
  // Checked before the capture, as a handler may accept the press and close the window, which must
  // not capture the mouse then.
  if (scope.Closed()) return true;
  if (accepted) SetMouseCapture(this);
  return accepted;
}

void RuntimeViewWindow::MouseDrag(Points x, Points y) {
  kMouseDrag.Fire(OpenView(), ToInteger(x), ToInteger(y));
}

void RuntimeViewWindow::MouseUp(Points x, Points y) {
  kMouseUp.Fire(OpenView(), ToInteger(x), ToInteger(y));
}

bool RuntimeViewWindow::ContextualClick(const MouseEventInfo& event) {
  EventScope scope(*this);
  gInContextualClick = true;
  // The result is dropped: a press that a handler accepted still leads to a contextual menu.
  MouseDown(event);
  gInContextualClick = false;
  // No menu is built for a press whose handler raised.
  if (scope.Closed() || IsExceptionPending()) return true;

  // Held weakly, because the handlers that run for the menu may close the pane. Whether there was
  // one is noted beforehand, to tell a pane that has gone from none at all.
  const WeakPane<> clicked = GetClickedPane();
  const bool hadClickedPane = static_cast<bool>(clicked);
  const bool isHandled = ContextualMenuAt(event.position.x, event.position.y);
  if (hadClickedPane && !clicked) return true;
  // The focus moves only after a menu was handled, with both the pane and the window still there.
  // The local reference still leads to the pane once the clicked pane is cleared.
  if (isHandled && clicked && !scope.Closed()) {
    ClearClickedPane();
    clicked->SetFocus();
  }
  return isHandled;
}

bool RuntimeViewWindow::ContextualMenuAt(Points x, Points y) {
  if (IsClosing()) return true;
  EventScope scope(*this);
  const SubPane* pane = PaneAtPoint(true, x, y);
  RuntimeObject* control = pane ? pane->GetRunControl() : nullptr;
  // A point over no pane, or over one without a control, gets the menu of the window itself.
  return RunContextualMenu(control ? control : mView.Get(), {x, y});
}

void RuntimeViewWindow::MouseMove(Points x, Points y) {
  if (IsClosing()) return;
  EventScope scope(*this);
  const Point point{x, y};
  // Each hears of the move with nothing pending: what the one before raised is offered first.
  const std::vector<ControlHandle> controls = GatherViewControls(*mView);
  // The list is taken once for both passes, so a control that a handler adds meanwhile waits for
  // the next move. Whether the pointer is inside or over a control is read at its turn. All exits
  // are sent before the first entry, so going from one control to its neighbour ends the first
  // before the second begins.
  for (const ControlHandle& control : controls) {
    if (!control->mMouseInside || IsUnder(*control, point)) continue;
    HandOverPendingException();
    SendMouseExit(*control);
    // A handler may close the window, and that sends the remaining controls nothing more.
    if (IsClosing()) return;
  }
  for (const ControlHandle& control : controls) {
    // The pass does not stop at the first hit: where controls overlap, each one that is hit gets
    // the move.
    if (!IsUnder(*control, point)) continue;
    HandOverPendingException();
    SendMouseMove(*control, point);
    if (IsClosing()) return;
  }
  HandOverPendingException();
  WindowMouseMove(x, y);
}

bool RuntimeViewWindow::MouseWheel(Points x, Points y, Points deltaX, Points deltaY) {
  if (IsClosing()) return true;
  EventScope scope(*this);
  // The panes are held weakly, since the handler of one may close another that is still to come.
  // The window's own event fires only when no pane has used the wheel.
  for (const WeakPane<>& pane : PanesHitBy({x, y})) {
    if (pane && OfferWheel(*pane, {x, y}, deltaX, deltaY)) return true;
  }
  return FireMouseWheel(x, y, deltaX, deltaY);
}

void RuntimeViewWindow::WindowMouseEnter() { kMouseEnter.Fire(OpenView()); }

void RuntimeViewWindow::WindowMouseExit() {
  if (IsClosing()) return;
  EventScope scope(*this);
  for (const ControlHandle& control : GatherViewControls(*mView)) {
    // Controls that the pointer has left already are skipped, so none gets a second exit. The
    // window hears of its own exit after them.
    if (!control->mMouseInside) continue;
    HandOverPendingException();
    SendMouseExit(*control);
    if (IsClosing()) return;
  }
  HandOverPendingException();
  kMouseExit.Fire(mView.Get());
}

void RuntimeViewWindow::WindowMouseMove(Points x, Points y) {
  kMouseMove.Fire(OpenView(), ToInteger(x), ToInteger(y));
}

bool RuntimeViewWindow::FireMouseWheel(Points x, Points y, Points deltaX, Points deltaY) {
  return kMouseWheel.Fire(OpenView(), ToInteger(x), ToInteger(y), ToInteger(deltaX),
                          ToInteger(deltaY));
}

// A handler that raised has not taken the drag.
bool RuntimeViewWindow::DragEnter(DragItemObject* item) {
  EventScope scope(*this);
  return FireDragEnter(OpenView(), item, item->mAction) || scope.Closed() || IsExceptionPending();
}

bool RuntimeViewWindow::DragOver(DragItemObject* item, Points x, Points y) {
  EventScope scope(*this);
  return FireDragOver(OpenView(), {x, y}, item, item->mAction) || scope.Closed();
}

void RuntimeViewWindow::DragExit(DragItemObject* item) {
  EventScope scope(*this);
  FireDragExit(OpenView(), item, item->mAction);
}

// The position is not passed on to the handler; of the drag events here, only DragOver carries
// one.
void RuntimeViewWindow::DropObject(DragItemObject* item, Points, Points) {
  EventScope scope(*this);
  FireDropObject(OpenView(), item, item->mAction);
}

}  // namespace vell
