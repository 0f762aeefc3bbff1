// A control's place and size, and the requests to draw it.

#include "graphics/drawing/graphics_object.h"
#include "ui/control/control_tree.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/window/view_geometry.h"
#include "vell/window.h"

namespace vell {
namespace {

// For a widget that asks for no height.
constexpr int64_t kUsualControlHeight = 28;

// Stores the bounds in the record first, so a control without a pane still keeps them, and code
// that the pane runs during the change already reads the new ones. Equal bounds end here and cause
// no layout.
void ChangeBounds(RuntimeControl& control, const Rect& bounds) {
  const Rect previous = std::exchange(control.mBounds, bounds);
  SubPane* pane = control.mPane;
  if (!pane || bounds == previous) return;
  EventScope scope(*pane);
  // A mere move needs no new layout: going from 10, 10 to 30, 10 at 80 by 22 takes this branch,
  // while a width of 90 takes the other.
  if (bounds.Width() == previous.Width() && bounds.Height() == previous.Height()) {
    pane->SetBounds(bounds);
  } else {
    pane->SetBoundsAndLayout(bounds, false);
  }
}

// Null when the control is hidden by its own flag, has no pane, or has one that is not visible.
// Callers take null to mean that there is nothing to draw.
SubPane* VisiblePaneOf(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control || !control->mVisible || !control->mPane) return nullptr;
  return control->mPane->IsVisible() ? control->mPane : nullptr;
}

// Gives 0, 0 for a control without a pane.
Point MousePositionOf(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  return control && control->mPane ? GetMousePositionInWindow(*control->mPane) : Point{};
}

// The rectangle comes in relative to the control and is shifted by the pane's corner: with the
// pane at 20, 30, one at 5, 5 is invalidated at 25, 35.
void InvalidatePaneRect(SubPane& pane, int64_t x, int64_t y, int64_t width, int64_t height,
                        bool erase) {
  Rect rect = RectFromIntegers(x, y, width, height);
  OffsetRect(rect, pane.GetBounds().left, pane.GetBounds().top);
  pane.InvalidateRect(&rect, erase);
}

// A result that is not null implies a pane, so callers that got a widget use mPane without another
// test.
GtkWidget* WidgetOf(const RuntimeControl& control) {
  return control.mPane ? control.mPane->GetWidget() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

// The record holds places in the outermost window, so the host's corner is taken off left and top,
// but not off the sizes. With a host at 100, a stored left of 112.8 reads as 12, because the
// fraction is cut last.
int64_t ctlPosGetter(RuntimeObject* self, uint32_t which) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return 0;
  const Point origin = OriginOf(*control);
  Points position = GetPosition(control->mBounds, which);
  if (which == kVellLeft) position -= origin.x;
  if (which == kVellTop) position -= origin.y;
  return ToInteger(position);
}

void ctlPosSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  // The control is used again after SetViewPosition, so a handle holds it until the end.
  const ControlHandle control(RecordOrRaise<RuntimeControl>(self));
  if (!control) return;
  // For the control that stands for an embedded container, the container's view gets the value
  // first, and then this control's own bounds follow below.
  if (RuntimeView* container = TemplateWindowOf(self)) {
    SetViewPosition(*container, which, FromInteger(value));
  }

  const Point origin = OriginOf(*control);
  Points position = static_cast<int16_t>(value);
  // The reverse of the getter: with the host at 100, a left of 12 is stored as 112.
  if (which == kVellLeft) position = origin.x + FromInteger(value);
  if (which == kVellTop) position = origin.y + FromInteger(value);
  Rect bounds = control->mBounds;
  SetPosition(bounds, which, position);
  ChangeBounds(*control, bounds);
}

void RuntimeControlMove(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                        int64_t height) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  // Here the container's move is left wholly to WindowMove; the bounds of this control are not
  // touched in this function.
  if (RuntimeView* container = TemplateWindowOf(self)) {
    return WindowMove(container, left, top, width, height);
  }
  const Point origin = OriginOf(*control);
  // All four values change in one step, so the pane is laid out at most once.
  ChangeBounds(*control, Rect::FromSize(origin.x + FromInteger(left), origin.y + FromInteger(top),
                                        FromInteger(width), FromInteger(height)));
}

int64_t RuntimeControlDefaultWidth(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return 0;
  int natural = 0;
  // Only the natural width is asked for; the null skips the minimum.
  if (GtkWidget* widget = WidgetOf(*control))
    gtk_widget_get_preferred_width(widget, nullptr, &natural);
  // The natural size is in device pixels and needs the pane's scale to become points. It stays 0
  // without a widget, so mPane is not touched when there is none, and the present width is the
  // answer.
  return ToInteger(natural > 0 ? control->mPane->FromDevicePixels(natural)
                               : control->mBounds.Width());
}

// Differs from the width in its fallback: a control without a widget gives its present height, but
// a widget that reports 0 gives kUsualControlHeight.
int64_t RuntimeControlDefaultHeight(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return 0;
  GtkWidget* widget = WidgetOf(*control);
  if (!widget) return ToInteger(control->mBounds.Height());
  int natural = 0;
  gtk_widget_get_preferred_height(widget, nullptr, &natural);
  return natural > 0 ? ToInteger(control->mPane->FromDevicePixels(natural)) : kUsualControlHeight;
}

int64_t controlMouseXGetter(RuntimeObject* self, uint32_t) {
  return ToInteger(MousePositionOf(self).x);
}

int64_t controlMouseYGetter(RuntimeObject* self, uint32_t) {
  return ToInteger(MousePositionOf(self).y);
}

// Hands out the widget itself and adds no reference to it here.
void* controlMacControlHandleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  return control ? WidgetOf(*control) : nullptr;
}

void RuntimeControlInvalidate(RuntimeObject* self, bool erase) {
  if (SubPane* pane = VisiblePaneOf(self)) pane->Invalidate(erase);
}

void RuntimeControlInvalidateRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                                  int64_t height, bool erase) {
  // Asks only for a pane; unlike the form for the whole control, it does not test whether the
  // control is visible.
  if (SubPane* pane = GetField<&RuntimeControl::mPane>(self)) {
    InvalidatePaneRect(*pane, x, y, width, height, erase);
  }
}

void RuntimeControlRefresh(RuntimeObject* self, bool erase) {
  SubPane* pane = VisiblePaneOf(self);
  if (!pane) return;
  // The area has to be marked before Update, which works on what has been marked.
  pane->Invalidate(erase);
  pane->Update();
}

void RuntimeControlRefreshRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                               int64_t height, bool erase) {
  SubPane* pane = GetField<&RuntimeControl::mPane>(self);
  if (!pane) return;
  InvalidatePaneRect(*pane, x, y, width, height, erase);
  pane->Update();
}

void RuntimeControlDrawInto(RuntimeObject* self, RuntimeObject* graphics, int64_t x, int64_t y) {
  // Nil is tested first, so a Nil control draws nothing instead of raising an exception. The
  // control's own flag decides, not whether its pane is visible on the screen.
  const RuntimeControl* control = self ? RecordOrRaise<RuntimeControl>(self) : nullptr;
  SubPane* pane = control && control->mVisible ? control->mPane : nullptr;
  const GraphicsRef target = GraphicsOf(graphics);
  if (!pane || pane->GetBounds().IsEmpty() || !target) return;
  // The position counts from the drawing origin of the target: with that at 10, 0, drawing at 5, 5
  // lands at 15, 5.
  const Point origin = GetGraphicsDrawingOrigin(graphics);
  EventScope scope(*pane);
  pane->DrawInto(target, origin.x + FromInteger(x), origin.y + FromInteger(y));
}
