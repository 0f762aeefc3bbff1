// A window's position and size, and what it agrees with the window manager.
#include <algorithm>
#include <utility>

#include "base/saturate.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/x11.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"

namespace vell {
namespace {

// The maximum that stands for none.
constexpr double kUnlimitedSize = 32000;

// A bar that has not been laid out yet counts with the height that it will get.
int32_t BarHeight(GtkWidget* bar) {
  if (!bar || !gtk_widget_get_visible(bar)) return 0;
  gint height = gtk_widget_get_allocated_height(bar);
  if (height <= 1) gtk_widget_get_preferred_height(bar, &height, nullptr);
  return height;
}

GdkWindow* TopLevelOf(const Window& window) {
  return gtk_widget_get_window(GTK_WIDGET(window.GetGtkWindow()));
}

// The GtkWindow, bars included, without the window manager's frame, as GDK's last configure event
// had it, without asking the X server. The window manager reports each move so, also that of a
// minimized window, whose frame stays where it was until the window is restored. It is current when
// the map event arrives, since the window manager's moves of a new window come before it.
GdkRectangle ReportedOuterGeometry(const Window& window) {
  GdkRectangle geometry = {};
  gdk_window_get_position(TopLevelOf(window), &geometry.x, &geometry.y);
  gtk_window_get_size(window.GetGtkWindow(), &geometry.width, &geometry.height);
  return geometry;
}

// A window off the screen may still carry the frame of its last time there, or one of nothing,
// which the window manager leaves on a window that it gives up. Until the window manager has placed
// the window again, only a frame of some size is believed, and only once GTK shows the window.
std::optional<FrameExtents> KnownFrameExtents(const Window& window, bool isPlaced) {
  if (!isPlaced && !window.IsOnScreen()) return std::nullopt;
  const std::optional<FrameExtents> extents = ReadFrameExtents(TopLevelOf(window));
  const bool isNothing =
      extents && !extents->left && !extents->right && !extents->top && !extents->bottom;
  return isNothing && !isPlaced ? std::nullopt : extents;
}

// The X server knows no position or size beyond 16 bits, and no empty window.
void MoveGtkWindow(GtkWindow* window, double x, double y) {
  const int16_t left = Saturate<int16_t>(x);
  const int16_t top = Saturate<int16_t>(y);
  gtk_window_move(window, left, top);
  // GTK maps a window that it has mapped before where it was then, whatever it was told meanwhile.
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdkWindow && !gtk_widget_get_mapped(GTK_WIDGET(window))) {
    gdk_window_move(gdkWindow, left, top);
  }
}

void ResizeGtkWindow(GtkWindow* window, double width, double height) {
  gtk_window_resize(window, std::max<int16_t>(Saturate<int16_t>(width), 1),
                    std::max<int16_t>(Saturate<int16_t>(height), 1));
}

// The frame around the GtkWindow `outer`, of which the menu bar and tool bars take the top `chrome`
// pixels.
Rect FrameAround(const GdkRectangle& outer, const FrameExtents& extents, int32_t chrome) {
  return MakeRect(outer.x - extents.left, outer.y - extents.top + chrome,
                  outer.x + outer.width + extents.right, outer.y + outer.height + extents.bottom);
}

// A window held to no width at all could not be used.
Points EffectiveMaximum(Points limit) { return limit <= 0 ? Points(kUnlimitedSize) : limit; }

// The window manager holds a resizable window to its limits, and would never report a size
// outside them: the content would keep a size that the window does not have.
Points WithinLimits(Points size, Points minimum, Points maximum) {
  return std::max(std::min(size, EffectiveMaximum(maximum)), minimum);
}

}  // namespace

int32_t Window::GetMenuBarHeight() const { return BarHeight(GetMenuBarWidget()); }

int32_t Window::GetToolbarsHeight() const {
  int32_t height = 0;
  for (const auto& toolbar : mToolbars) height += BarHeight(toolbar.Get());
  return height;
}

Rect Window::ContentBounds(const GdkRectangle& outer) const {
  const int32_t chrome = GetTopChromeHeight();
  return Rect::FromSize(FromDevicePixels(outer.x), FromDevicePixels(outer.y + chrome),
                        FromDevicePixels(outer.width),
                        FromDevicePixels(std::max(outer.height - chrome, 0)));
}

Rect Window::GetScreenBounds() const {
  return mIsPlaced ? ContentBounds(ReportedOuterGeometry(*this)) : mNormalBounds;
}

void Window::MoveTo(Points left, Points top) {
  // Whatever the window manager makes of the request, Moved then tells where the window is.
  if (mLastPosition != Point{left, top}) mLastPosition.reset();
  MoveGtkWindow(GetGtkWindow(), ToDevicePixels(left), ToDevicePixels(top) - GetTopChromeHeight());
  mNormalBounds = mBounds;
  OffsetRect(mNormalBounds, left, top);
}

void Window::SetSize(Points width, Points height, bool layOut) {
  if (mResizable) {
    const SizeLimits limits = GetSizeLimits();
    width = WithinLimits(width, limits.minWidth, limits.maxWidth);
    height = WithinLimits(height, limits.minHeight, limits.maxHeight);
  }
  mNormalBounds = Rect::FromSize(mNormalBounds.left, mNormalBounds.top, width, height);
  mBounds = Rect::FromSize(0, 0, width, height);

  // The old hints of a fixed size would make the window manager refuse the new one.
  mGeometryHintsPending = true;
  ApplyGeometryHints();
  ResizeGtkWindow(GetGtkWindow(), ToDevicePixels(width),
                  ToDevicePixels(height) + GetTopChromeHeight());
  gtk_widget_set_size_request(GetWidget(), ToWidgetSize(width), ToWidgetSize(height));
  if (!mResizable) {
    gtk_widget_set_size_request(GetLayout(), ToWidgetSize(width), ToWidgetSize(height));
  }
  if (layOut) LayoutChildren(false);
}

std::optional<FrameExtents> Window::ReadKnownFrameExtents() const {
  return KnownFrameExtents(*this, mIsPlaced);
}

bool Window::GetFrameExtents(Rect& frame) const {
  const int32_t chrome = GetTopChromeHeight();
  if (const std::optional<FrameExtents> extents = ReadKnownFrameExtents()) {
    frame = FrameAround(ReportedOuterGeometry(*this), *extents, chrome);
    return true;
  }
  if (mPendingFrameBounds) {
    frame = *mPendingFrameBounds;
  } else if (mHiddenFrameExtents) {
    // The GtkWindow, bars included, where it will come back.
    const GdkRectangle outer = {
        ToWidgetPosition(mNormalBounds.left), ToWidgetPosition(mNormalBounds.top) - chrome,
        ToWidgetSize(mNormalBounds.Width()), ToWidgetSize(mNormalBounds.Height()) + chrome};
    frame = FrameAround(outer, *mHiddenFrameExtents, chrome);
  } else {
    frame = mNormalBounds;
  }
  return false;
}

void Window::SetFrameBounds(const Rect& frame) {
  const std::optional<FrameExtents> extents = KnownFrameExtents(*this, mIsPlaced);
  if (!extents) {
    mNormalBounds = frame;
    mPendingFrameBounds = frame;
    return;
  }
  const int32_t chrome = GetTopChromeHeight();
  const double width = frame.Width() - extents->left - extents->right;
  const double height = frame.Height() - extents->top - extents->bottom;
  // Only the user may not resize such a window: it takes the size that the application gives.
  if (!mResizable) {
    const Points contentWidth = FromDevicePixels(width);
    const Points contentHeight = FromDevicePixels(height);
    mGeometryHintsPending = false;
    SetGeometryHints(contentWidth, contentHeight);
    gtk_widget_set_size_request(GetLayout(), ToWidgetSize(contentWidth),
                                ToWidgetSize(contentHeight));
  }
  MoveGtkWindow(GetGtkWindow(), frame.left + extents->left, frame.top + extents->top - chrome);
  ResizeGtkWindow(GetGtkWindow(), width, height + chrome);
  mPendingFrameBounds.reset();
}

void Window::SetSizeLimits(const SizeLimits& limits) {
  mSizeLimits = limits;
  mGeometryHintsPending = true;
  if (IsOnScreen()) ApplyMinimumSize();
  ApplyGeometryHints();
}

void Window::ApplyMinimumSize() {
  if (!mResizable) return;
  const SizeLimits limits = GetSizeLimits();
  const auto request = [this](Points limit) { return limit > 0 ? ToWidgetSize(limit) : -1; };
  gtk_widget_set_size_request(GetLayout(), request(limits.minWidth), request(limits.minHeight));
}

void Window::RealizeWithGeometryHints() {
  gtk_widget_realize(GTK_WIDGET(GetGtkWindow()));
  ApplyGeometryHints();
}

void Window::ApplyGeometryHints() {
  if (!mGeometryHintsPending || !IsX11Window(TopLevelOf(*this))) return;
  mGeometryHintsPending = false;
  SetGeometryHints(Width(), Height());
}

// A window that the user cannot resize is held to the size of its content, `width` by `height`.
void Window::SetGeometryHints(Points width, Points height) {
  SizeLimits limits = GetSizeLimits();
  limits.maxWidth = EffectiveMaximum(limits.maxWidth);
  limits.maxHeight = EffectiveMaximum(limits.maxHeight);
  if (!mResizable) limits = {width, height, width, height};

  const int32_t chrome = GetTopChromeHeight();
  GdkGeometry hints = {};
  hints.min_width = ToWidgetSize(limits.minWidth);
  hints.min_height = ToWidgetSize(limits.minHeight) + chrome;
  hints.max_width = ToWidgetSize(limits.maxWidth);
  hints.max_height = ToWidgetSize(limits.maxHeight) + chrome;
  const bool hasMaximum = limits.maxWidth != kUnlimitedSize || limits.maxHeight != kUnlimitedSize;
  const int mask = GDK_HINT_MIN_SIZE | (hasMaximum ? GDK_HINT_MAX_SIZE : 0);
  gtk_window_set_geometry_hints(GetGtkWindow(), nullptr, &hints, static_cast<GdkWindowHints>(mask));
}

void Window::HandleConfigure(const GdkEventConfigure& event) {
  if (mPendingFrameBounds) {
    SetFrameBounds(*mPendingFrameBounds);
    if (!mPendingFrameBounds) return;
  }
  ApplyGeometryHints();
  if (mIsPlaced) ReportGeometry({event.x, event.y, event.width, event.height});
}

void Window::HandleMap() {
  if (mIsPlaced || !IsOnScreen()) return;
  mIsPlaced = true;
  // The moves that this asks for are reported in their turn.
  if (mPendingFrameBounds) {
    SetFrameBounds(*mPendingFrameBounds);
    if (!mPendingFrameBounds) return;
  }
  ReportGeometry(ReportedOuterGeometry(*this));
}

void Window::ReportGeometry(const GdkRectangle& outer) {
  const EventScope scope(*this);
  const Rect content = ContentBounds(outer);
  if (!mMinimized && !mMaximized) mNormalBounds = content;
  const bool isResized = content.Width() != Width() || content.Height() != Height();
  const Point position = {content.left, content.top};
  if (std::exchange(mLastPosition, position) != position) Moved();
  if (!isResized || scope.Closed()) return;

  gtk_widget_set_size_request(GetWidget(), ToWidgetSize(content.Width()),
                              ToWidgetSize(content.Height()));
  Resized();
}

void Window::Resizing(const Rect&) {}

void Window::Resized() {
  const Rect content = GetScreenBounds();
  mBounds = Rect::FromSize(0, 0, content.Width(), content.Height());
}

}  // namespace vell
