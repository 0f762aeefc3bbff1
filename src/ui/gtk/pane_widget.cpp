#include "ui/gtk/pane_widget.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "graphics/drawing/graphics.h"
#include "graphics/drawing/native_window.h"
#include "graphics/surface/cairo_handles.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

using Change = std::function<void()>;

int gDrawingDepth = 0;

std::vector<Change>& DeferredChanges() {
  static auto& changes = *new std::vector<Change>;
  return changes;
}

// No change overtakes one that waits: a widget that is yet to leave its old parent would be
// destroyed with that.
bool MustDefer() { return gDrawingDepth > 0 || !DeferredChanges().empty(); }

gboolean ApplyDeferredChanges(gpointer) {
  // A handler that draws may turn the loop; the end of that drawing asks again.
  if (gDrawingDepth > 0) return G_SOURCE_REMOVE;
  for (const Change& change : std::exchange(DeferredChanges(), {})) change();
  return G_SOURCE_REMOVE;
}

// Where the pane's widget belongs in the container of one of its ancestors.
GdkPoint PositionIn(const ChildContainer& container, const SubPane& ancestor, const SubPane& pane) {
  const auto along = [&pane](Points distance, int32_t offset) {
    // GTK adds positions up, which must not overflow.
    constexpr double kFarAway = 1 << 24;
    return pane.ToWidgetPosition(std::clamp(distance.value, -kFarAway, kFarAway)) - offset;
  };
  return {along(pane.GetBounds().left - ancestor.GetBounds().left, container.xOffset),
          along(pane.GetBounds().top - ancestor.GetBounds().top, container.yOffset)};
}

void MoveToFixed(GtkWidget* widget, GtkWidget* fixed, GdkPoint position) {
  GtkWidget* holder = gtk_widget_get_parent(widget);
  if (holder == fixed) return gtk_fixed_move(GTK_FIXED(fixed), widget, position.x, position.y);
  if (holder) gtk_container_remove(GTK_CONTAINER(holder), widget);
  gtk_fixed_put(GTK_FIXED(fixed), widget, position.x, position.y);
}

void DisconnectPane(GtkWidget* widget, gpointer pane) {
  g_signal_handlers_disconnect_by_data(widget, pane);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), DisconnectPane, pane);
}

// Lends a pane's widget to an offscreen window, where it can be drawn although it is not mapped.
class OffscreenLoan {
 public:
  OffscreenLoan(SubPane& pane, GtkWidget* fixed)
      : mPane(pane), mWidget(pane.GetWidget()), mFixed(fixed) {
    gtk_container_child_get(GTK_CONTAINER(fixed), mWidget, "x", &mPosition.x, "y", &mPosition.y,
                            nullptr);
    g_signal_handlers_block_by_func(pane.GetRenderWidget(), FocusHandler(), &pane);
    gtk_container_remove(GTK_CONTAINER(fixed), mWidget);
    gtk_container_add(GTK_CONTAINER(mWindow), mWidget);
    gtk_widget_show(mWidget);
    gtk_widget_show(mWindow);
  }
  OffscreenLoan(const OffscreenLoan&) = delete;
  OffscreenLoan& operator=(const OffscreenLoan&) = delete;

  ~OffscreenLoan() {
    gtk_widget_set_visible(mWidget, mWasVisible);
    MoveToFixed(mWidget, mFixed, mPosition);
    gtk_widget_destroy(mWindow);
    if (mWasDefault) gtk_widget_grab_default(mWidget);
    g_signal_handlers_unblock_by_func(mPane.GetRenderWidget(), FocusHandler(), &mPane);
  }

 private:
  static gpointer FocusHandler() { return reinterpret_cast<gpointer>(OnPaneGrabFocus); }

  SubPane& mPane;
  GtkWidget* const mWidget;
  GtkWidget* const mFixed;
  GtkWidget* const mWindow = gtk_offscreen_window_new();
  const bool mWasVisible = gtk_widget_get_visible(mWidget);
  const bool mWasDefault = gtk_widget_has_default(mWidget);
  GdkPoint mPosition = {};
};

// GTK draws no widget that waits for its allocation. Its window cannot be laid out in the middle of
// a frame or of a resize, but the widget alone can. It gets the size that OnPaneSizeAllocate would
// hold it to anyway, so that doing this again changes nothing and asks for no further frame.
void CatchUpWithLayout(const SubPane& pane) {
  GtkWidget* widget = pane.GetWidget();
  // GTK expects every allocation to follow a measurement.
  GtkRequisition measured;
  gtk_widget_get_preferred_size(widget, &measured, nullptr);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  allocation.width = pane.ToWidgetSize(pane.Width());
  allocation.height = pane.ToWidgetSize(pane.Height());
  gtk_widget_size_allocate(widget, &allocation);
}

void DrawClipped(cairo_t* context, const Rect& area, const std::function<void()>& draw) {
  const CairoStateSaver saver(context);
  cairo_translate(context, area.left, area.top);
  cairo_rectangle(context, 0, 0, area.Width(), area.Height());
  cairo_clip(context);
  draw();
}

}  // namespace

void PutPaneInContainer(SubPane& pane) {
  if (pane.HasOwnPlace()) return;
  for (SubPane* ancestor = pane.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    const ChildContainer container = ancestor->GetChildContainer(&pane);
    if (!container.fixed) continue;
    return MoveToFixed(pane.GetWidget(), container.fixed, PositionIn(container, *ancestor, pane));
  }
}

void PlacePaneInFixed(SubPane& pane) {
  GtkWidget* widget = pane.GetWidget();
  if (!widget) return;
  for (SubPane* ancestor = pane.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    const ChildContainer container = ancestor->GetChildContainer(&pane);
    if (!container.fixed || container.fixed != gtk_widget_get_parent(widget)) continue;
    MoveToFixed(widget, container.fixed, PositionIn(container, *ancestor, pane));
    break;
  }
  gtk_widget_set_size_request(widget, pane.ToWidgetSize(pane.Width()),
                              pane.ToWidgetSize(pane.Height()));
}

void DrawWidgetInto(SubPane& pane, Graphics& graphics, Points left, Points top) {
  GtkWidget* widget = pane.GetWidget();
  if (!widget) return;

  const EventScope scope(pane);
  const Rect area = ConvertRectToNativeWindow(
      graphics, Rect::FromSize(left, top, pane.Width(), pane.Height()), EdgeLimit::kNone);
  if (gtk_widget_is_drawable(widget)) {
    CatchUpWithLayout(pane);
    return graphics.DrawNative(
        [&](cairo_t* cr) { DrawClipped(cr, area, [&] { gtk_widget_draw(widget, cr); }); });
  }

  const auto draw = GTK_WIDGET_GET_CLASS(widget)->draw;
  GtkWidget* parent = gtk_widget_get_parent(widget);
  if (!draw || !VELL_CHECK_AS(GTK_IS_FIXED(parent), "GTK_IS_FIXED(parent)")) return;
  const OffscreenLoan loan(pane, parent);
  graphics.DrawNative([&](cairo_t* cr) { DrawClipped(cr, area, [&] { draw(widget, cr); }); });
}

void DestroyPaneWidget(GtkWidget* widget, SubPane* pane) {
  DisconnectPane(widget, pane);
  if (MustDefer() && !GTK_IS_WINDOW(widget)) gtk_widget_hide(widget);
  g_object_ref(widget);
  WhenNotDrawing([widget] {
    gtk_widget_destroy(widget);
    g_object_unref(widget);
  });
}

void WhenNotDrawing(std::function<void()> change) {
  if (!MustDefer()) return change();
  DeferredChanges().push_back(std::move(change));
}

DrawingScope::DrawingScope() { ++gDrawingDepth; }

// GTK is still drawing when a handler returns, so the changes wait for the next iteration.
DrawingScope::~DrawingScope() {
  if (--gDrawingDepth > 0 || DeferredChanges().empty()) return;
  g_idle_add_full(G_PRIORITY_HIGH, ApplyDeferredChanges, nullptr, nullptr);
}

bool DrawingScope::IsActive() { return gDrawingDepth > 0; }

}  // namespace vell
