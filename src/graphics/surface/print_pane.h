#pragma once

#include <cstdint>

#include "graphics/surface/pane.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vell {

// The target of a print job. A GraphicsCairo owns it, so the job ends when that Graphics is
// released; the Graphics' NextPage arrives as EraseBounds.
class PrintPane : public Pane {
 public:
  using Pane::Pane;

  // What the current page is recorded on, in 72nds of an inch, or null when there is no page.
  virtual cairo_surface_t* PageSurface() const = 0;

  virtual bool IsPrintingCancelled() const { return false; }
  void EraseBounds() override {}

  // The dots per inch in which the application draws.
  int32_t HorizontalResolution() const { return mHorizontalResolution; }
  int32_t VerticalResolution() const { return mVerticalResolution; }
  void SetResolution(int32_t horizontal, int32_t vertical) {
    mHorizontalResolution = horizontal;
    mVerticalResolution = vertical;
  }

 private:
  int32_t mHorizontalResolution = 72;
  int32_t mVerticalResolution = 72;
};

}  // namespace vell
