/*
 * Gives a figure an empty GtkFixed as its widget, and puts the subclass's PaintShape between a
 * visibility check and a saver of the graphics state.
 */
#include "ui/controls/shape_pane.h"

#include "core/exception/raise.h"
#include "graphics/drawing/graphics.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {

ShapePane::ShapePane(RuntimeControl& control, const ClassDeclBase& classicClass, MouseRules rules)
    : ControlPane(PlaceOfControl(control), &RouterOf<ControlRouter<>>(control, classicClass),
                  rules) {
  InstallWidget(gtk_fixed_new());
  ConnectDrawSignal(GetWidget(), *this);
}

bool ShapePane::MouseDown(const MouseEventInfo& event) {
  // The base runs first, so the handler has finished when the exception is looked for; a pending
  // one makes the press count as used.
  return ControlPane::MouseDown(event) || IsExceptionPending();
}

void ShapePane::Paint(const GraphicsRef& graphics, const std::vector<Rect>&) {
  if (!GetRunControl() || !IsVisible()) return;
  const GraphicsStateSaver saver(*graphics);
  PaintShape(*graphics);
}

}  // namespace vell
