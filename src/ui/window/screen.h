#pragma once

#include <cstdint>

#include "graphics/geometry/rect.h"

namespace vell {

// The resolution and the scale of the desktop.
class DPIInfo {
 public:
  // Dots per inch, computed on first use; 0 without a display.
  uint32_t GetDPI();
  double GetScaleFactor() const { return mScaleFactor; }
  bool SupportsHighDPI() const { return mSupportsHighDPI; }

  // Stores the flag, which changes nothing else, and asks GDK again.
  void Compute(bool supportsHighDPI);
  Points DevicePixelsToPoints(double pixels) const { return Points(pixels / mScaleFactor); }

 private:
  bool mSupportsHighDPI = false;
  uint32_t mResolution = 0;
  double mScaleFactor = 1.0;
};

DPIInfo& GetDPIInfo();

// A screen as it was when asked for. All monitors together make one screen.
struct ScreenInfo {
  int32_t depth = 0;
  double scaleFactor = 0.0;
  Rect bounds;
  Rect available;  // what panels and docks leave free
};

int32_t CountScreens();
ScreenInfo ReadScreen();

}  // namespace vell
