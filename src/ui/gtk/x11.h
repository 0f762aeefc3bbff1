#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ui/gtk/gtk_types.h"

// What is asked of the X server directly. Xlib's headers stay behind this one: they define Window,
// Drawable, None, Bool and Status.
namespace vell {

bool IsX11Window(GdkWindow* window);

// The X server's id of the window, made native first if it was not; 0 for a window of another kind.
uint64_t NativeWindowId(GdkWindow* window);
// On any thread; false without an X server.
bool IsKeysymDown(uint32_t keysym);

// The widths of the window manager's frame around a window, in GTK's pixels.
struct FrameExtents {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

// Nothing until the window manager has published them.
std::optional<FrameExtents> ReadFrameExtents(GdkWindow* window);

// The work area of the first desktop, in the X server's pixels: left, top, width and height.
// Nothing when the window manager publishes none, or a malformed one, which is reported.
std::optional<std::array<long, 4>> ReadWorkArea(GdkScreen* screen);

}  // namespace vell
