#include "vell/canvas.h"

#include "base/check.h"
#include "ui/control/coordinates.h"
#include "ui/control/paint_event.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/canvas_gtk.h"
#include "ui/controls/canvas_router.h"
#include "ui/controls/embedded_window_pane.h"

namespace vell {
namespace {

template <typename Signature>
Event<Signature> CanvasEvent(const char* newerName, const char* classicName) {
  return Event<Signature>(DesktopCanvasClass, newerName, CanvasClass, classicName);
}

const PaintEvent kPaint(DesktopCanvasClass, CanvasClass, "Paint");
const Event<void()> kScaleFactorChanged(DesktopCanvasClass, CanvasClass, "ScaleFactorChanged");
const auto kDoublePressed = CanvasEvent<void(int64_t, int64_t)>("DoublePressed", "DoubleClick");
const auto kMenuBarSelected = CanvasEvent<void()>("MenuBarSelected", "EnableMenuItems");
const auto kActivated = CanvasEvent<void()>("Activated", "Activate");
const auto kDeactivated = CanvasEvent<void()>("Deactivated", "Deactivate");

}  // namespace

CanvasRouter::CanvasRouter(RuntimeControl& control) : ControlRouter(control, CanvasClass) {}

void CanvasRouter::Paint(RuntimeCanvas&, const GraphicsRef& graphics,
                         const std::vector<Rect>& areas) {
  FirePaint(kPaint, &Control<CanvasControl>(), graphics, areas);
}

bool CanvasRouter::HandlesDoublePress(RuntimeCanvas&) {
  return kDoublePressed.IsHandled(&Control<CanvasControl>());
}

void CanvasRouter::DoublePressed(RuntimeCanvas&, Point position) {
  kDoublePressed.Fire(&Control<CanvasControl>(), ToInteger(position.x), ToInteger(position.y));
}

void CanvasRouter::MenuBarSelected(RuntimeCanvas&) {
  kMenuBarSelected.Fire(&Control<CanvasControl>());
}

void CanvasRouter::Activated(RuntimeCanvas&) { kActivated.Fire(&Control<CanvasControl>()); }
void CanvasRouter::Deactivated(RuntimeCanvas&) { kDeactivated.Fire(&Control<CanvasControl>()); }

void CanvasRouter::ScaleFactorChanged(RuntimeCanvas&) {
  kScaleFactorChanged.Fire(&Control<CanvasControl>());
}

}  // namespace vell

using namespace vell;

void CanvasCreatePane(RuntimeObject* self) {
  CanvasControl* canvas = RecordOrRaise<CanvasControl>(self);
  if (!canvas) return;
  const EmbeddedWindowControl* embedded = AsEmbeddedWindowControl(self);
  if (!embedded) {
    return AdoptPane(*canvas,
                     *new CanvasGTK(PlaceOfControl(*canvas), &RouterOf<CanvasRouter>(*canvas)));
  }

  if (!VELL_CHECK_AS(embedded->mTemplateWindow, "embeddedWindowControl->mTemplateWindow")) return;
  canvas->mAcceptTabs = true;
  AdoptPane(*canvas, *NewEmbeddedWindowPane(PlaceOfControl(*canvas),
                                            &RouterOf<EmbeddedWindowRouter>(*canvas),
                                            *embedded->mTemplateWindow));
}

void RuntimeCanvasInitializer(RuntimeObject*) {}
void RuntimeCanvasDestructor(RuntimeObject* self) {
  SetField<&CanvasControl::mBackdrop>(self, nullptr);
}

RuntimeObject* CanvasBackdropGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mBackdrop>(self);
}

void canvasBackdropSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  if (CanvasControl* canvas = RecordOrRaise<CanvasControl>(self)) canvas->SetBackdrop(picture);
}

bool CanvasAcceptFocusGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mAcceptFocus>(self);
}

void CanvasAcceptFocusSetter(RuntimeObject* self, bool value) {
  SetField<&CanvasControl::mAcceptFocus>(self, value);
}

bool CanvasAcceptTabsGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mAcceptTabs>(self);
}

void CanvasAcceptTabsSetter(RuntimeObject* self, bool value) {
  SetField<&CanvasControl::mAcceptTabs>(self, value);
}

bool CanvasDoubleBufferGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mDoubleBuffer>(self);
}

void CanvasDoubleBufferSetter(RuntimeObject* self, bool value) {
  SetField<&CanvasControl::mDoubleBuffer>(self, value);
}

bool CanvasUseFocusRingGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mUseFocusRing>(self);
}

void CanvasUseFocusRingSetter(RuntimeObject* self, bool value) {
  SetField<&CanvasControl::mUseFocusRing>(self, value);
}

bool CanvasEraseBackgroundGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CanvasControl::mEraseBackground>(self);
}

void CanvasEraseBackgroundSetter(RuntimeObject* self, bool value) {
  SetField<&CanvasControl::mEraseBackground>(self, value);
}

double CanvasScaleFactorGetter(RuntimeObject* self) {
  CanvasControl* canvas = RecordOrRaise<CanvasControl>(self);
  if (!canvas) return 0;
  const SubPane* pane = canvas->mPane;
  return pane ? pane->GetWidgetScaleFactor() : 1.0;
}

void canvasScroll(RuntimeObject* self, int64_t dx, int64_t dy, int64_t, int64_t, int64_t, int64_t,
                  bool scrollControls) {
  CanvasControl* canvas = RecordOrRaise<CanvasControl>(self);
  if (!canvas) return;
  SubPane* pane = canvas->mPane;
  if (!pane || (dx == 0 && dy == 0)) return;
  pane->Invalidate(true);
  if (scrollControls) pane->MoveChildrenBy(FromInteger(dx), FromInteger(dy));
}
