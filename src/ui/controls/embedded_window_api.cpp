#include "base/check.h"
#include "core/exception/raise.h"
#include "ui/control/drag_events.h"
#include "ui/controls/canvas_control.h"
#include "ui/controls/canvas_router.h"
#include "ui/window/view_events.h"
#include "vell/embedded_window.h"

namespace vell {

using namespace view_events;

RuntimeView* EmbeddedWindowRouter::Container() const {
  RuntimeView* container = TemplateWindowOf(&Control<RuntimeControl>());
  VELL_CHECK_AS(container, "tw");
  return container;
}

void EmbeddedWindowRouter::Activated(RuntimeCanvas&) {
  if (RuntimeView* container = Container()) FireWindowActivateEvent(*container);
}

void EmbeddedWindowRouter::Deactivated(RuntimeCanvas&) {
  if (RuntimeView* container = Container()) FireWindowDeactivateEvent(*container);
}

void EmbeddedWindowRouter::Moved(RuntimeCanvas&) { kMoved.Fire(Container()); }

void EmbeddedWindowRouter::Resized(RuntimeCanvas&, bool isResizing) {
  (isResizing ? kResizing : kResized).Fire(Container());
}

}  // namespace vell

using namespace vell;
using namespace vell::view_events;

namespace {

const Event<void()> kFocusReceived(DesktopContainerClass, "FocusReceived", ContainerControlClass,
                                   "GotFocus");
const Event<void()> kFocusLost(DesktopContainerClass, "FocusLost", ContainerControlClass,
                               "LostFocus");

// Null, after a report, for a control without a container.
RuntimeView* ContainerOf(RuntimeObject* self) {
  const EmbeddedWindowControl* control = RecordOrRaise<EmbeddedWindowControl>(self);
  if (!control) return nullptr;
  RuntimeView* container = control->mTemplateWindow;
  VELL_CHECK_AS(container, "embeddedWindowControl->mTemplateWindow");
  return container;
}

// The views that share the control's focus, innermost first.
std::vector<ViewHandle> FocusedViewsOf(RuntimeObject* self) {
  RuntimeView* container = ContainerOf(self);
  if (!container || container->mReceivesWindowKeys) return {};
  const std::vector<ViewHandle> views = GatherViewHierarchy(*container);
  return {views.rbegin(), views.rend()};
}

}  // namespace

void EmbeddedWindowControlInitializer(RuntimeObject* self) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mEnabled = true;
  control->mAutoDeactivate = true;
}

void EmbeddedWindowControlFinalizer(RuntimeObject* self) {
  if (auto* control = RecordOrRaise<EmbeddedWindowControl>(self)) control->ReleaseTemplateWindow();
}

void ewcOpen(RuntimeObject*) {}
void ewcClose(RuntimeObject* self) { kClosing.Fire(ContainerOf(self)); }

void ewcPaint(RuntimeObject* self, RuntimeObject* graphics, RuntimeArray* areas) {
  kPaint.Fire(ContainerOf(self), graphics, areas);
}

void ewcScaleFactorChanged(RuntimeObject* self) { kScaleFactorChanged.Fire(ContainerOf(self)); }
void ewcGotFocus(RuntimeObject* self) { kFocusReceived.Fire(ContainerOf(self)); }
void ewcLostFocus(RuntimeObject* self) { kFocusLost.Fire(ContainerOf(self)); }
void ewcMouseEnter(RuntimeObject* self) { kMouseEnter.Fire(ContainerOf(self)); }
void ewcMouseExit(RuntimeObject* self) { kMouseExit.Fire(ContainerOf(self)); }

void ewcMouseMove(RuntimeObject* self, int64_t x, int64_t y) {
  kMouseMove.Fire(ContainerOf(self), x, y);
}

bool ewcMouseDown(RuntimeObject* self, int64_t x, int64_t y) {
  return kMouseDown.Fire(ContainerOf(self), x, y);
}

void ewcMouseDrag(RuntimeObject* self, int64_t x, int64_t y) {
  kMouseDrag.Fire(ContainerOf(self), x, y);
}

void ewcMouseUp(RuntimeObject* self, int64_t x, int64_t y) {
  kMouseUp.Fire(ContainerOf(self), x, y);
}

bool ewcMouseWheel(RuntimeObject* self, int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) {
  return kMouseWheel.Fire(ContainerOf(self), x, y, deltaX, deltaY);
}

void ewcDropObject(RuntimeObject* self, RuntimeObject* item, int64_t action) {
  if (RuntimeView* container = ContainerOf(self)) FireDropObject(container, item, action);
}

// A handler that raises ends the walk: none is called with its exception pending.
bool ewcKeyDown(RuntimeObject* self, stringStorage* key) {
  for (const ViewHandle& view : FocusedViewsOf(self)) {
    if (!view->HasClosed() && kKeyDown.Fire(view.Get(), key)) return true;
    if (IsExceptionPending()) return true;
  }
  return false;
}

void ewcEnableMenuItems(RuntimeObject* self) {
  for (const ViewHandle& view : FocusedViewsOf(self)) {
    if (IsExceptionPending()) return;
    if (!view->HasClosed()) kMenuBarSelected.Fire(view.Get());
  }
}
