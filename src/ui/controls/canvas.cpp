#include "ui/controls/canvas.h"

#include "base/scoped_flag.h"
#include "core/loop/main_loop.h"
#include "graphics/drawing/clipped_graphics.h"
#include "ui/control/coordinates.h"
#include "ui/control/paint_event.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"
#include "vell/theme_colors.h"

namespace vell {
namespace {

template <typename Signature>
Event<Signature> CanvasEvent(const char* newerName, const char* classicName) {
  return {DesktopCanvasClass, newerName, CanvasClass, classicName};
}

using PointEvent = Event<void(int64_t x, int64_t y)>;

const PaintEvent kPaint(DesktopCanvasClass, CanvasClass, "Paint");
const Event<void()> kScaleFactorChanged(DesktopCanvasClass, CanvasClass, "ScaleFactorChanged");
// The newer class has these of "DesktopUIControl".
const Event<bool(int64_t x, int64_t y)> kMouseDown(DesktopUIControlClass, CanvasClass, "MouseDown");
const PointEvent kMouseDrag(DesktopUIControlClass, CanvasClass, "MouseDrag");
const PointEvent kMouseUp(DesktopUIControlClass, CanvasClass, "MouseUp");
const Event<void()> kFocusReceived(DesktopUIControlClass, "FocusReceived", CanvasClass, "GotFocus");
const Event<void()> kFocusLost(DesktopUIControlClass, "FocusLost", CanvasClass, "LostFocus");
const auto kDoublePressed = CanvasEvent<void(int64_t, int64_t)>("DoublePressed", "DoubleClick");
const auto kMenuBarSelected = CanvasEvent<void()>("MenuBarSelected", "EnableMenuItems");
const auto kActivated = CanvasEvent<void()>("Activated", "Activate");
const auto kDeactivated = CanvasEvent<void()>("Deactivated", "Deactivate");

RGBAColor BackgroundOf(const Window* window) {
  const auto custom = window ? window->CustomBackgroundColor() : std::nullopt;
  return custom.value_or(RGBAColor(getFillColor()));
}

}  // namespace

RuntimeCanvas::RuntimeCanvas(const PanePlace& place)
    : SubPane(place.parent, place.bounds, place.panelIndex) {}

bool RuntimeCanvas::WantsPaint() {
  return Canvas() && (Canvas()->mBackdrop || kPaint.IsHandled(Canvas()));
}

void RuntimeCanvas::Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) {
  if (!Canvas() || !IsVisible() || mBounds.IsEmpty()) return;
  const EventScope scope(*this);
  const Point corner = graphics->OwnerCorner();
  PaintBackground(*graphics, Rect::FromSize(corner.x, corner.y, Width(), Height()));
  if (scope.Closed()) return;
  DrawBackdrop(*graphics, Canvas()->mBackdrop.Get(), corner);
  FirePaint(kPaint, Canvas(), graphics, areas);
}

void RuntimeCanvas::PaintBackground(Graphics& graphics, const Rect& area) {
  if (!Canvas()->mDoubleBuffer) return;
  const GraphicsStateSaver saver(graphics);
  graphics.SetForeColor(BackgroundOf(GetPaneWindow(this)));
  graphics.SetAntiAlias(false);
  graphics.FillRect(area);
}

void RuntimeCanvas::DrawContentInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  Paint(GraphicsInside(*graphics), {});
  DrawChildrenInto(graphics);
}

GraphicsRef RuntimeCanvas::GraphicsInside(Graphics& target) const {
  const Point corner = target.OwnerCorner();
  Rect area = mBounds;
  OffsetRect(area, -corner.x - target.GetOriginX(), -corner.y - target.GetOriginY());
  const auto inside = std::make_shared<ClippedGraphics>(target, target.ScaledRect(area));
  inside->SetOrigin(-area.left, -area.top);
  return inside;
}

bool RuntimeCanvas::GetRedrawBounds(Rect& bounds) {
  bounds = mBounds;
  InsetRect(bounds, -kFocusRingMargin, -kFocusRingMargin);
  return true;
}

void RuntimeCanvas::ScaleFactorChanged(double scale) {
  SubPane::ScaleFactorChanged(scale);
  kScaleFactorChanged.Fire(Canvas());
}

bool RuntimeCanvas::MouseDown(const MouseEventInfo& event) {
  if (!GetOwnEnabled()) return false;
  const EventScope scope(*this);
  const PixelsPoint pixel = PointToDevicePixels(event.position);
  const bool isSecondPress =
      ReportsDoubleClicks() && mClickTester.IsDoubleClick(event.modifiers, pixel.x, pixel.y);

  const auto [x, y] = LocalIntegers(mBounds, event.position);
  const bool accepted = kMouseDown.Fire(Canvas(), x, y);
  if (scope.Closed()) return true;
  if (accepted) SetMouseCapture(this);
  return (isSecondPress && HandleSecondPress(x, y)) || accepted;
}

// A classic canvas reports a double click now, a newer one when the button is released.
bool RuntimeCanvas::HandleSecondPress(int64_t x, int64_t y) {
  const bool isHandled = kDoublePressed.IsHandled(Canvas());
  if (!IsNewAPIControl()) {
    mClickTester.Reset();
    kDoublePressed.Fire(Canvas(), x, y);
  } else if (isHandled) {
    SetMouseCapture(this);
  }
  return isHandled;
}

void RuntimeCanvas::MouseDrag(Points x, Points y) {
  const auto local = LocalIntegers(mBounds, {x, y});
  kMouseDrag.Fire(Canvas(), local.x, local.y);
}

void RuntimeCanvas::MouseUp(Points x, Points y) {
  const EventScope scope(*this);
  const bool endsDoubleClick = mClickTester.WithinDoubleClickTime();
  if (endsDoubleClick) mClickTester.Reset();

  const auto local = LocalIntegers(mBounds, {x, y});
  kMouseUp.Fire(Canvas(), local.x, local.y);
  if (endsDoubleClick && !scope.Closed()) kDoublePressed.Fire(Canvas(), local.x, local.y);
}

bool RuntimeCanvas::ContextualClick(const MouseEventInfo& event) {
  const EventScope scope(*this);
  if (SubPane::ContextualClick(event) || scope.Closed()) return true;
  const ScopedFlag contextual(gInContextualClick);
  return MouseDown(event);
}

bool RuntimeCanvas::AcceptFocus() {
  return Canvas() && Canvas()->mAcceptFocus && GetOwnEnabled() && IsVisible();
}

void RuntimeCanvas::GotFocus() { kFocusReceived.Fire(Canvas()); }

void RuntimeCanvas::LostFocus() {
  if (!IsClosing()) kFocusLost.Fire(Canvas());
}

bool RuntimeCanvas::KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) {
  if (character == '\t' && !(Canvas() && Canvas()->mAcceptTabs)) return false;
  return SubPane::KeyDown(character, keyCode, modifiers);
}

void RuntimeCanvas::EnableMenuItems() {
  const EventScope scope(*this);
  kMenuBarSelected.Fire(Canvas());
  if (!scope.Closed()) SubPane::EnableMenuItems();
}

void RuntimeCanvas::Activate() {
  const EventScope scope(*this);
  SubPane::Activate();
  if (!scope.Closed() && IsVisible()) FireActivated();
}

void RuntimeCanvas::Deactivate() {
  const EventScope scope(*this);
  if (!scope.Closed() && IsVisible()) FireDeactivated();
  SubPane::Deactivate();
}

void RuntimeCanvas::FireActivated() { kActivated.Fire(Canvas()); }
void RuntimeCanvas::FireDeactivated() { kDeactivated.Fire(Canvas()); }

void RuntimeCanvas::SetBoundsAndLayout(const Rect& bounds, bool) {
  SubPane::SetBoundsAndLayout(bounds, false);
}

}  // namespace vell
