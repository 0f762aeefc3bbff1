#include "ui/gtk/x11.h"

#include <gdk/gdkx.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <mutex>

#include "base/c_handle.h"
#include "base/check.h"
#include "core/thread/scheduler.h"

namespace vell {
namespace {

// Xlib serves a connection to one thread at a time. GDK's is the main thread's, and this one is
// used under its lock by whichever thread asks.
Display* OwnDisplay() {
  static Display* const display = XOpenDisplay(nullptr);
  return display;
}

std::mutex& OwnDisplayLock() {
  static auto& lock = *new std::mutex;
  return lock;
}

bool IsKeysymDownOn(Display* display, uint32_t keysym) {
  if (!display) return false;
  const KeyCode key = XKeysymToKeycode(display, keysym);
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  return (static_cast<uint8_t>(keymap[key / 8]) >> (key % 8)) & 1;
}

}  // namespace

bool IsX11Window(GdkWindow* window) { return GDK_IS_X11_WINDOW(window); }

uint64_t NativeWindowId(GdkWindow* window) {
  return window && IsX11Window(window) ? gdk_x11_window_get_xid(window) : 0;
}

// A thread may ask while the main thread reads GDK's events.
bool IsKeysymDown(uint32_t keysym) {
  if (IsOnMainThread() && GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    return IsKeysymDownOn(gdk_x11_get_default_xdisplay(), keysym);
  }
  const std::lock_guard lock(OwnDisplayLock());
  return IsKeysymDownOn(OwnDisplay(), keysym);
}

std::optional<FrameExtents> ReadFrameExtents(GdkWindow* window) {
  if (!IsX11Window(window)) return std::nullopt;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
  if (property == None) return std::nullopt;

  constexpr unsigned long kSides = 4;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytesLeft = 0;
  unsigned char* bytes = nullptr;
  const int status =
      XGetWindowProperty(display, GDK_WINDOW_XID(window), property, 0, kSides, False,
                         AnyPropertyType, &type, &format, &count, &bytesLeft, &bytes);
  const CHandle<unsigned char, XFree> data(bytes);
  if (status != Success || format != 32 || count != kSides || bytesLeft != 0) return std::nullopt;

  // Xlib widens 32-bit items to longs.
  const auto* sides = reinterpret_cast<const long*>(bytes);
  const auto side = [&](int index) {
    return static_cast<int32_t>(sides[index] / gdk_window_get_scale_factor(window));
  };
  return FrameExtents{side(0), side(1), side(2), side(3)};
}

// Through Xlib rather than gdk_property_get, which asks the X server for one more atom to compare
// the answer's type with.
std::optional<std::array<long, 4>> ReadWorkArea(GdkScreen* screen) {
  if (!GDK_IS_X11_SCREEN(screen)) return std::nullopt;
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
  if (property == None) return std::nullopt;

  std::array<long, 4> area = {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytesLeft = 0;
  unsigned char* bytes = nullptr;
  const int status = XGetWindowProperty(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)),
                                        property, 0, area.size(), False, XA_CARDINAL, &type,
                                        &format, &count, &bytesLeft, &bytes);
  const CHandle<unsigned char, XFree> data(bytes);
  if (status != Success || type != XA_CARDINAL) return std::nullopt;
  if (!VELL_CHECK_AS(format == 32, "formatReturned == 32")) return std::nullopt;
  if (!VELL_CHECK_AS(count >= area.size(), "lengthReturned >= 4 * sizeof(long)")) {
    return std::nullopt;
  }
  // Xlib widens 32-bit items to longs.
  std::copy_n(reinterpret_cast<const long*>(bytes), area.size(), area.begin());
  return area;
}

}  // namespace vell
