#include "ui/window/screen.h"

#include <cmath>
#include <optional>

#include "base/saturate.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/optional_functions.h"
#include "ui/gtk/x11.h"

namespace vell {
namespace {

constexpr double kMillimetersPerInch = 25.4;
constexpr int32_t kDepthWithoutScreen = 24;

int32_t ReadMonitorScale(GdkScreen* screen) {
  const GdkFunctions& gdk = gOptionalGdk.Get();
  if (gdk.gdk_display_get_monitor && gdk.gdk_monitor_get_scale_factor) {
    GdkMonitor* monitor = gdk.gdk_display_get_monitor(gdk_screen_get_display(screen), 0);
    if (const int32_t scale = monitor ? gdk.gdk_monitor_get_scale_factor(monitor) : 0) return scale;
  }
  const auto screenScale = gdk.gdk_screen_get_monitor_scale_factor;
  return screenScale ? screenScale(screen, 0) : 1;
}

double ReadResolution(GdkScreen* screen) {
  const double resolution = gdk_screen_get_resolution(screen);
  if (resolution != -1.0) return resolution;
  return gdk_screen_get_width(screen) / (gdk_screen_get_width_mm(screen) / kMillimetersPerInch);
}

// That of the first desktop.
std::optional<Rect> ReadAvailableArea(GdkScreen* screen, const DPIInfo& dpi) {
  const auto area = ReadWorkArea(screen);
  if (!area) return std::nullopt;
  const auto value = [&](int index) { return dpi.DevicePixelsToPoints((*area)[index]); };
  return Rect::FromSize(value(0), value(1), value(2), value(3));
}

}  // namespace

uint32_t DPIInfo::GetDPI() {
  if (mResolution == 0) Compute(mSupportsHighDPI);
  return mResolution;
}

void DPIInfo::Compute(bool supportsHighDPI) {
  mSupportsHighDPI = supportsHighDPI;
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) return;
  mScaleFactor = ReadMonitorScale(screen);
  mResolution = Saturate<uint32_t>(ReadResolution(screen));
}

DPIInfo& GetDPIInfo() {
  static DPIInfo info;
  return info;
}

int32_t CountScreens() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? gdk_display_get_n_screens(display) : 1;
}

ScreenInfo ReadScreen() {
  ScreenInfo info;
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) {
    info.depth = kDepthWithoutScreen;
    return info;
  }
  DPIInfo& dpi = GetDPIInfo();
  dpi.Compute(dpi.SupportsHighDPI());
  info.depth = gdk_visual_get_depth(gdk_screen_get_system_visual(screen));
  info.scaleFactor = std::trunc(dpi.GetScaleFactor());
  info.bounds = MakeRect(0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen));
  info.available = ReadAvailableArea(screen, dpi).value_or(info.bounds);
  return info;
}

}  // namespace vell
