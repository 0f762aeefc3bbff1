/*
 * Runs a canvas's pane: it paints in layers and turns presses, keys, focus and activation into
 * calls on the delegate. A handler behind such a call can close the pane, so an EventScope stands
 * where work follows the call, and Router() is fetched anew instead of being kept. A click starts
 * in MouseDown, may pass through HandleSecondPress and ends in MouseUp, with mClickTester carrying
 * the double click between them.
 */
#include "ui/controls/canvas.h"

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "graphics/drawing/graphics.h"
#include "ui/control/coordinates.h"
#include "ui/control/paint_event.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"
#include "vell/theme_colors.h"

namespace vell {
namespace {

RGBAColor BackgroundOf(const Window* window) {
  const auto custom = window ? window->CustomBackgroundColor() : std::nullopt;
  return custom.value_or(RGBAColor(getFillColor()));
}

}  // namespace

RuntimeCanvas::RuntimeCanvas(const PanePlace& place, CanvasDelegate* delegate)
    : SubPane(place.parent, place.bounds, place.panelIndex) {
  SetDelegate(delegate);
}

void RuntimeCanvas::Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) {
  if (!Canvas() || !IsVisible() || mBounds.IsEmpty()) return;
  const EventScope scope(*this);
  const Point corner = graphics->OwnerCorner();
  // The place comes from the Graphics and only the size from the canvas. With the owner's corner
  // at 0, 0, a canvas of 200 by 100 fills from 0, 0 wherever it lies in the window.
  PaintBackground(*graphics, Rect::FromSize(corner.x, corner.y, Width(), Height()));
  // Canvas() is null once the control is closed, and the next line reads the backdrop through it.
  if (scope.Closed()) return;
  DrawBackdrop(*graphics, Canvas()->mBackdrop.Get(), corner);
  if (CanvasDelegate* router = Router()) router->Paint(*this, graphics, areas);
}

void RuntimeCanvas::PaintBackground(Graphics& graphics, const Rect& area) {
  // Without double buffering nothing is filled, and what is already there shows behind the
  // backdrop.
  if (!Canvas()->mDoubleBuffer) return;
  // Puts color and anti-aliasing back, so that the paint handler does not inherit them.
  const GraphicsStateSaver saver(graphics);
  graphics.SetForeColor(BackgroundOf(GetPaneWindow(this)));
  graphics.SetAntiAlias(false);
  graphics.FillRect(area);
}

void RuntimeCanvas::DrawContentInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  // The handler gets an empty list of areas here. The children come afterwards and so lie on top.
  Paint(GraphicsInside(*graphics), {});
  DrawChildrenInto(graphics);
}

bool RuntimeCanvas::GetRedrawBounds(Rect& bounds) {
  bounds = mBounds;
  // A negative inset grows the rectangle, to take in the focus ring around the canvas.
  InsetRect(bounds, -kFocusRingMargin, -kFocusRingMargin);
  return true;
}

void RuntimeCanvas::ScaleFactorChanged(double scale) {
  SubPane::ScaleFactorChanged(scale);
  if (CanvasDelegate* router = Router()) router->ScaleFactorChanged(*this);
}

bool RuntimeCanvas::MouseDown(const MouseEventInfo& event) {
  if (!GetOwnEnabled()) return false;
  const EventScope scope(*this);
  const PixelsPoint pixel = PointToDevicePixels(event.position);
  const bool isSecondPress =
      ReportsDoubleClicks() && mClickTester.IsDoubleClick(event.modifiers, pixel.x, pixel.y);

  // With the canvas at 20, 30, a press at 25, 42 is reported as 5, 12.
  const Point local = RelativeTo(mBounds, event.position);
  const bool accepted = Router() && Router()->MouseDown(*this, local);
  // A press whose handler raised goes to none of the panes behind.
  if (scope.Closed() || IsExceptionPending()) return true;
  if (accepted) SetMouseCapture(this);
  // The second press stands first because it must be handled even when the press was accepted: the
  // other way round, || would skip it.
  return (isSecondPress && HandleSecondPress(local)) || accepted;
}

// A classic canvas reports a double click now, a newer one when the button is released.
bool RuntimeCanvas::HandleSecondPress(Point position) {
  CanvasDelegate* router = Router();
  const bool isHandled = router && router->HandlesDoublePress(*this);
  if (!IsNewAPIControl()) {
    // A third quick press then starts anew instead of pairing with this one. A newer canvas leaves
    // the tester as it is, for MouseUp to find.
    mClickTester.Reset();
    if (router) router->DoublePressed(*this, position);
  } else if (isHandled) {
    // The double click is reported on release, so the release has to come here even if the press
    // itself was not accepted.
    SetMouseCapture(this);
  }
  return isHandled;
}

void RuntimeCanvas::MouseDrag(Points x, Points y) {
  if (CanvasDelegate* router = Router()) router->MouseDrag(*this, RelativeTo(mBounds, {x, y}));
}

void RuntimeCanvas::MouseUp(Points x, Points y) {
  const EventScope scope(*this);
  const bool endsDoubleClick = mClickTester.WithinDoubleClickTime();
  // Reset before the handlers run, so that a release they bring about does not report the same
  // double click again.
  if (endsDoubleClick) mClickTester.Reset();

  const Point local = RelativeTo(mBounds, {x, y});
  if (CanvasDelegate* router = Router()) router->MouseUp(*this, local);
  if (!endsDoubleClick || scope.Closed()) return;
  if (CanvasDelegate* router = Router()) router->DoublePressed(*this, local);
}

bool RuntimeCanvas::ContextualClick(const MouseEventInfo& event) {
  const EventScope scope(*this);
  // A canvas closed by the first handler must not get the press too, so the click counts as used.
  if (SubPane::ContextualClick(event) || scope.Closed()) return true;
  // Set just while MouseDown runs, so that a handler can tell this press from a plain one.
  const ScopedFlag contextual(gInContextualClick);
  return MouseDown(event);
}

bool RuntimeCanvas::AcceptFocus() {
  return Canvas() && Canvas()->mAcceptFocus && GetOwnEnabled() && IsVisible();
}

void RuntimeCanvas::GotFocus() {
  if (CanvasDelegate* router = Router()) router->GotFocus(*this);
}

void RuntimeCanvas::LostFocus() {
  CanvasDelegate* router = Router();
  if (router && !IsClosing()) router->LostFocus(*this);
}

bool RuntimeCanvas::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  // A refused tab is reported as unused and never reaches the delegate. A canvas without its
  // control refuses it too.
  if (character == '\t' && !(Canvas() && Canvas()->mAcceptTabs)) return false;
  return SubPane::KeyDown(character, keyCode, modifiers);
}

void RuntimeCanvas::EnableMenuItems() {
  const EventScope scope(*this);
  if (CanvasDelegate* router = Router()) router->MenuBarSelected(*this);
  // A handler that raises ends the enabling: none around is asked with its exception pending.
  if (!scope.Closed() && !IsExceptionPending()) SubPane::EnableMenuItems();
}

// Each canvas hears of it with nothing pending: what one before raised is offered first.
void RuntimeCanvas::Activate() {
  const EventScope scope(*this);
  SubPane::Activate();
  if (scope.Closed() || !IsVisible()) return;
  HandOverPendingException();
  if (CanvasDelegate* router = Router()) router->Activated(*this);
}

void RuntimeCanvas::Deactivate() {
  const EventScope scope(*this);
  CanvasDelegate* router = Router();
  if (router && !scope.Closed() && IsVisible()) {
    HandOverPendingException();
    router->Deactivated(*this);
  }
  // Runs even for a hidden canvas, and after the delegate has heard, the reverse of the order in
  // Activate.
  SubPane::Deactivate();
}

void RuntimeCanvas::SetBoundsAndLayout(const Rect& bounds, bool) {
  SubPane::SetBoundsAndLayout(bounds, false);
}

}  // namespace vell
