// A pane's widget, its redrawing and its scale.
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/saturate.h"
#include "graphics/drawing/clipped_graphics.h"
#include "graphics/drawing/graphics.h"
#include "graphics/drawing/native_window.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/optional_functions.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/sub_pane.h"
#include "ui/pane/weak_pane.h"
#include "ui/window/window.h"

namespace vell {
namespace {

// Invalidates `rect` on a GdkWindow whose top-left corner is at `origin` of the pane's window.
void InvalidateOn(GdkWindow* target, Point origin, const Rect& rect, const SubPane& pane) {
  if (!target) return;
  // Both `rect` and `origin` are in points of the pane's window, so the subtraction comes before
  // the scaling. With rect.left 30, origin.x 10 and a scale of 2, the area starts at (30 - 10) * 2
  // = 40 on the target.
  const GdkRectangle area = {pane.ToWidgetPosition(rect.left - origin.x),
                             pane.ToWidgetPosition(rect.top - origin.y),
                             pane.ToWidgetSize(rect.Width()), pane.ToWidgetSize(rect.Height())};
  gdk_window_invalidate_rect(target, &area, TRUE);
}

Point TopLeft(const Rect& rect) { return {rect.left, rect.top}; }

}  // namespace

// Sinking takes over the floating reference that GTK gives a new widget, so the pane holds it
// whether or not a container does.
void SubPane::AdoptWidget(GtkWidget* widget) { mWidget = GObjectRef<GtkWidget>::Sink(widget); }

// The widget is adopted first because PutPaneInContainer gets only the pane and has to find the
// widget there. The signals are connected before that call, so that an allocation or mapping it
// causes is already reported.
void SubPane::InstallWidget(GtkWidget* widget) {
  AdoptWidget(widget);
  g_signal_connect(widget, "size-allocate", G_CALLBACK(OnPaneSizeAllocate), this);
  g_signal_connect_after(widget, "map", G_CALLBACK(OnPaneMap), this);
  PutPaneInContainer(*this);
  gtk_widget_set_size_request(widget, ToWidgetSize(Width()), ToWidgetSize(Height()));
  gtk_widget_set_visible(widget, mShown);
}

void SubPane::RehomeWidget() {
  if (!mWidget) return;
  // The move may have to wait until drawing is over, and the pane can be gone by then. The weak
  // reference turns the call into nothing in that case.
  WhenNotDrawing([pane = WeakPane<>(this)] {
    if (pane) PutPaneInContainer(*pane);
  });
}

// Null without a widget and before the widget is realized. For a widget without a window of its
// own GTK returns the one it draws on, which belongs to an ancestor, so a caller must not take the
// result for the pane's own; InvalidateRect tells these cases apart.
GdkWindow* SubPane::GetGdkWindow() const {
  return mWidget ? gtk_widget_get_window(mWidget.Get()) : nullptr;
}

ChildContainer SubPane::GetChildContainer(SubPane*) { return {}; }

// The nearest ancestor that is not transparent and offers a GtkFixed for this very child. The
// default GetChildContainer offers none, so plain panes are passed over.
SubPane* SubPane::FindContainerAncestor() const {
  for (SubPane* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->IsTransparent()) continue;
    if (ancestor->GetChildContainer(const_cast<SubPane*>(this)).fixed) return ancestor;
  }
  return nullptr;
}

// The GTK_IS_FIXED test is false for null, so a pane without a widget is transparent only by its
// flag.
bool SubPane::IsTransparent() const { return mTransparent || GTK_IS_FIXED(mWidget.Get()); }

void SubPane::SetTransparent(bool transparent) {
  mTransparent = transparent;
  Invalidate(true);
}

void SubPane::SetHelpTag(const string& text) {
  if (!mWidget) return;
  if (text.IsEmpty()) {
    // Setting a text turns the tooltip on again by itself, so only the empty text needs the flag.
    gtk_widget_set_has_tooltip(mWidget.Get(), FALSE);
    return;
  }
  gtk_widget_set_tooltip_text(mWidget.Get(), ToGtkText(text).c_str());
}

void SubPane::Paint(const GraphicsRef&, const std::vector<Rect>&) {}

bool SubPane::IsBeingPainted() const {
  const Window* window = GetPaneWindow(this);
  return window && window->IsPaintingPane(this);
}

void SubPane::Invalidate(bool erase) {
  if (!IsVisible()) return;
  // GetRedrawBounds gets the pane's bounds to start from and may change them in place. If it
  // returns false, the null passed on stands for the whole pane.
  Rect area = mBounds;
  InvalidateRect(GetRedrawBounds(area) ? &area : nullptr, erase);
}

// `rect` is in the coordinates of mBounds, those of the pane's window, and null means the whole
// pane. What differs below is whose GdkWindow the widget draws on, and so which origin must be
// subtracted.
void SubPane::InvalidateRect(const Rect* rect, bool) {
  GdkWindow* target = GetGdkWindow();
  // A request made while the pane is being painted is dropped; otherwise a Paint that changes its
  // own pane would ask for a new frame every time.
  if (!target || IsBeingPainted()) return;
  const Rect& area = rect ? *rect : mBounds;

  const Window* window = GetPaneWindow(this);
  // The widget draws straight on the window's GdkWindow, whose corner is the zero point of the
  // coordinates already.
  if (window && target == window->GetGdkWindow()) return InvalidateOn(target, {}, area, *this);

  if (gtk_widget_get_has_window(mWidget.Get())) {
    // The pane's own GdkWindow starts at its top left: with mBounds.left 40, a rect.left of 55
    // becomes 15 before scaling.
    if (rect) return InvalidateOn(target, TopLeft(mBounds), area, *this);
    return gdk_window_invalidate_rect(target, nullptr, TRUE);
  }
  if (IsTransparent()) {
    return InvalidateOn(target, TopLeft(NativeWindowOwner(*this).GetBounds()), area, *this);
  }
  // The GdkWindow is some container's, and only GTK knows where the widget lies on it.
  gtk_widget_queue_draw(mWidget.Get());
}

void SubPane::ValidateRect(const Rect& rect) {
  GdkWindow* target = GetGdkWindow();
  // GDK hands over the pending region and forgets it, so destroying it cancels the redraw. A
  // rectangle other than the whole bounds leaves the region as it is.
  if (target && rect == mBounds) cairo_region_destroy(gdk_window_get_update_area(target));
}

void SubPane::Update() {
  GdkWindow* target = GetGdkWindow();
  // GDK cannot begin a frame inside another; what is invalid is then drawn with the next.
  if (!target || IsClosing() || DrawingScope::IsActive()) return;
  // Processing updates draws at once and can run handlers, which may close the pane.
  const EventScope scope(*this);
  // Child GdkWindows are brought up to date along with it only if the pane is a window.
  gdk_window_process_updates(target, IsWindow());
}

bool SubPane::GetRedrawBounds(Rect&) { return false; }

void SubPane::DrawContentInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  {
    // The inner block restores the clip before the children are drawn. Each child narrows it to
    // its own bounds instead, so the pane's bounds do not cut off its children.
    const GraphicsClipSaver clip(*graphics);
    graphics->NarrowDrawingClipTo(mBounds);
    Paint(graphics, {});
  }
  DrawChildrenInto(graphics);
}

void SubPane::DrawChildrenInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  // Painting may run handlers that add or remove children, hence the snapshot of weak references,
  // in which a destroyed child reads as null.
  for (const auto& child : Snapshot(GetChildren())) {
    if (scope.Closed()) return;
    if (child && child->IsVisible()) child->DrawContentInto(graphics);
  }
}

GraphicsRef SubPane::GraphicsInside(Graphics& target) const {
  const Point corner = target.OwnerCorner();
  Rect area = mBounds;
  // Brings the bounds into the target's coordinates: with mBounds.left 50, corner.x 20 and an
  // origin of 5, area.left is 25, and the new origin below becomes -25. The clip is scaled by the
  // target, while the origin stays in points.
  OffsetRect(area, -corner.x - target.GetOriginX(), -corner.y - target.GetOriginY());
  const auto inside = std::make_shared<ClippedGraphics>(target, target.ScaledRect(area));
  inside->SetOrigin(-area.left, -area.top);
  return inside;
}

void SubPane::DrawInto(const GraphicsRef& graphics, Points x, Points y) {
  const EventScope scope(*this);
  const GraphicsClipSaver clip(*graphics);
  // Inside whatever the application has clipped the Graphics to.
  graphics->NarrowDrawingClipTo(Rect::FromSize(x, y, Width(), Height()));

  // Taken before the loop below, which changes mBounds. With mBounds.left 30 and x 100, dx is 70,
  // and a child at 45 is drawn at 115.
  const Points dx = x - mBounds.left;
  const Points dy = y - mBounds.top;
  struct Shift {
    WeakPane<> pane;
    Rect bounds;
    Rect shifted;
  };
  std::vector<Shift> shifts;
  if (dx != 0 || dy != 0) {
    // Drawing reads positions from mBounds, so the whole tree is moved for the time of the
    // drawing. Both the old and the moved bounds are kept, to restore the former and to recognise
    // the latter.
    ForEachInTree([&](SubPane& pane) {
      Shift& shift = shifts.emplace_back(Shift{&pane, pane.mBounds, pane.mBounds});
      OffsetRect(shift.shifted, dx, dy);
      pane.mBounds = shift.shifted;
    });
  }
  DrawContentInto(graphics);
  // A pane that a handler has moved meanwhile is where it was moved to, and so are its children.
  for (const Shift& shift : shifts) {
    if (shift.pane && shift.pane->mBounds == shift.shifted) shift.pane->mBounds = shift.bounds;
  }
}

// Repeated calls return the same context until EndCairo, which destroys it however often it was
// asked for. The result is null while there is no GdkWindow.
cairo_t* SubPane::BeginCairo() {
  if (!mLentContext && GetGdkWindow()) mLentContext = gdk_cairo_create(GetGdkWindow());
  return mLentContext;
}

void SubPane::EndCairo() {
  if (mLentContext) cairo_destroy(std::exchange(mLentContext, nullptr));
}

double SubPane::GetWidgetScaleFactor() const {
  const auto getScaleFactor = gOptionalGtk.Get().gtk_widget_get_scale_factor;
  // The GTK function is looked up at run time and may be absent; the pane's own factor then stands
  // in, as it does without a widget.
  return getScaleFactor && mWidget ? getScaleFactor(mWidget.Get()) : mScaleFactor;
}

// At a scale of 1.5, 5 points are 7.5 pixels: 8 with kUp, 7 with kDown and 8 otherwise, since
// std::round takes halves away from zero.
Pixels SubPane::ToDevicePixels(Points length, Rounding rounding) const {
  const double exact = length * mScaleFactor;
  if (rounding == Rounding::kUp) return std::ceil(exact);
  return rounding == Rounding::kDown ? std::floor(exact) : std::round(exact);
}

// Not an exact inverse: at a scale of 2, 5 pixels give 3 points, which are 6 pixels again.
Points SubPane::FromDevicePixels(Pixels length) const { return std::round(length / mScaleFactor); }

PixelsPoint SubPane::PointToDevicePixels(const Point& point) const {
  return {ToDevicePixels(point.x), ToDevicePixels(point.y)};
}

Point SubPane::PointFromDevicePixels(const PixelsPoint& point) const {
  return {FromDevicePixels(point.x), FromDevicePixels(point.y)};
}

// Edges are rounded rather than sizes, so that neighbours still meet. At 1.5, the spans 1 to 2 and
// 2 to 3 become 2 to 3 and 3 to 5, without a gap. Only the upper end is capped; negative edges
// pass through.
PixelsRect SubPane::RectToDevicePixels(const Rect& rect) const {
  const auto edge = [this](Points at) {
    return std::min(ToDevicePixels(at).value, kMaxCoordinate);
  };
  return PixelsRect::FromEdges(edge(rect.left), edge(rect.top), edge(rect.right),
                               edge(rect.bottom));
}

Rect SubPane::RectFromDevicePixels(const PixelsRect& rect) const {
  const auto edge = [this](Pixels at) {
    return std::min(FromDevicePixels(at).value, kMaxCoordinate);
  };
  return Rect::FromEdges(edge(rect.left), edge(rect.top), edge(rect.right), edge(rect.bottom));
}

int32_t SubPane::ToWidgetPosition(Points position) const {
  return Saturate<int32_t>(ToDevicePixels(position).value);
}

// The X server has no window, and cairo no surface, beyond 16 bits.
int32_t SubPane::ToWidgetSize(Points size) const {
  // A negative size becomes 0.
  return std::clamp(ToWidgetPosition(size), 0, static_cast<int32_t>(kMaxCoordinate));
}

void InvalidatePaneArea(SubPane& pane, bool erase, Points left, Points top, Points right,
                        Points bottom) {
  // The arguments are edges in the window's coordinates, not a size or an offset within the pane.
  const Rect area = Rect::FromEdges(left, top, right, bottom);
  pane.InvalidateRect(&area, erase);
}

}  // namespace vell
