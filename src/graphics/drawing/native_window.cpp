/*
 * Works out which GdkWindow a pane draws on and converts between its coordinates and those of a
 * Graphics. A pane may have a GdkWindow of its own or share its window's, and the helpers settle
 * this by walking up the parents. ConvertRectToNativeWindow builds on them to place a rectangle,
 * and ReadScreenPixel to read a pixel back. Nothing is cached, so the answers follow the pane tree
 * as it is at the call.
 */
#include "graphics/drawing/native_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "base/gobject_ref.h"
#include "base/saturate.h"

namespace vell {
namespace {

// Only ever lowers the two edges. Left and top stay, so a rectangle that starts beyond the limit
// ends up with its right edge left of its left one.
void LimitEdges(Rect& rect, Points right, Points bottom) {
  rect.right = std::min(rect.right, right);
  rect.bottom = std::min(rect.bottom, bottom);
}

void ConvertControlRect(const Pane& control, Rect& rect, EdgeLimit limit) {
  const Rect& bounds = control.GetBounds();
  const Pane* window = WindowOf(control);
  // On the window's own GdkWindow the coordinates already agree, so nothing is moved and only the
  // limit may apply.
  if (window && NativeWindowOf(control) == window->GetGdkWindow()) {
    if (limit == EdgeLimit::kOwner) LimitEdges(rect, bounds.right, bounds.bottom);
    return;
  }
  const Rect& nativeBounds = NativeWindowOwner(control).GetBounds();
  // Another GdkWindow has its corner at its owner's, so that is subtracted: with the owner at (20,
  // 30), (25, 40) becomes (5, 10). The limit is not applied on this path.
  MoveRect(rect, -nativeBounds.left, -nativeBounds.top);
}

}  // namespace

const Pane* WindowOf(const Pane& pane) {
  const Pane* root = &pane;
  while (const Pane* parent = root->GetParent()) root = parent;
  // The topmost pane need not be a window, as when a control has not been placed in one.
  return root->IsWindow() ? root : nullptr;
}

GdkWindow* NativeWindowOf(const Pane& pane) {
  if (GdkWindow* own = pane.GetGdkWindow()) return own;
  const Pane* window = WindowOf(pane);
  return window ? window->GetGdkWindow() : nullptr;
}

const Pane& NativeWindowOwner(const Pane& pane) {
  const Pane* owner = &pane;
  for (const Pane* ancestor = pane.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    // The walk goes on after a match, so the last one found, the outermost, wins.
    if (ancestor->GetGdkWindow() == pane.GetGdkWindow()) owner = ancestor;
  }
  return *owner;
}

Rect VisibleBounds(const Pane& pane) {
  Rect visible = pane.GetBounds();
  for (const Pane* ancestor = pane.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    // This compares the bounds directly, so it needs all panes' bounds in one coordinate system.
    IntersectRect(visible, ancestor->GetBounds(), visible);
  }
  return visible;
}

RGBAColor WindowBackground(const Pane& window) {
  if (const std::optional<RGBAColor> custom = window.CustomBackgroundColor()) return *custom;
  // Without a widget there is no theme to ask.
  if (!window.GetWidget()) return GetWhiteColor();
  GtkStyleContext* style =
      gtk_widget_get_style_context(gtk_widget_get_toplevel(window.GetWidget()));
  GdkRGBA color{};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_style_context_get_background_color(style, GTK_STATE_FLAG_NORMAL, &color);
  G_GNUC_END_IGNORE_DEPRECATIONS
  return RGBAColor::FromDoubles(color.red, color.green, color.blue, color.alpha);
}

// 2.999 counts as 3, while 2.99 still belongs to pixel 2.
double PixelStart(double coordinate) { return std::floor(coordinate + 1.0 / 512); }

RGBAColor ReadScreenPixel(const Pane& pane, Point point) {
  GdkWindow* window = NativeWindowOf(pane);
  if (!window || !gdk_window_is_viewable(window)) return GetBlackColor();
  // The pixel that drawing at the point colours, as on a picture.
  const int x = Saturate<int>(PixelStart(point.x * pane.GetScaleFactor()));
  const int y = Saturate<int>(PixelStart(point.y * pane.GetScaleFactor()));
  // A point outside the window is answered before GDK is asked to copy from there.
  if (x < 0 || y < 0 || x >= gdk_window_get_width(window) || y >= gdk_window_get_height(window)) {
    return GetBlackColor();
  }
  // GDK returns a new reference, which Adopt takes over without adding another.
  const auto pixbuf = GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_get_from_window(window, x, y, 1, 1));
  if (!pixbuf) return GetBlackColor();
  const guint8* data = gdk_pixbuf_read_pixels(pixbuf.Get());
  return VELL_CHECK(data) ? RGBAColor(data[0], data[1], data[2]) : GetBlackColor();
}

Rect ConvertRectToNativeWindow(const Graphics& graphics, Rect rect, EdgeLimit limit) {
  const GraphicsState& state = graphics.State();
  const Pane* owner = graphics.GetDrawable();
  // Only a control limits the edges. The clip of a picture or page cannot: it is transformed with
  // what is drawn, while the rectangle may not be.
  if (owner && owner->isSubPane() && !owner->IsWindow()) ConvertControlRect(*owner, rect, limit);
  // The origin comes off last, since the control's bounds, used above, do not include it.
  MoveRect(rect, -state.origin.x, -state.origin.y);
  return rect;
}

}  // namespace vell
