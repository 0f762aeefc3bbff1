#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "graphics/geometry/units.h"
#include "graphics/surface/cairo_handles.h"
#include "values/color/color.h"

namespace vell {

class Drawable;

struct GradientStop {
  double position = 0;  // from 0 to 1
  RGBAColor color;
};

// What a picture brush paints beyond its picture. Any other code means kNone.
enum class BrushExtend : int64_t { kNone, kPad, kRepeat, kReflect };

// A gradient or a picture to paint with. It never changes, so saved states share it.
class Brush {
 public:
  using Ref = std::shared_ptr<const Brush>;

  static Ref LinearGradient(std::span<const GradientStop> stops, Point start, Point end);
  static Ref RadialGradient(std::span<const GradientStop> stops, Point startCenter,
                            double startRadius, Point endCenter, double endRadius);

  // An image set gives its best image for `scale`. Null for a drawable without pixels.
  static Ref Picture(Drawable& drawable, BrushExtend extend, double scale);

  // `density` is the pattern's units in one of the context's.
  explicit Brush(CairoPattern pattern, Point density = {1, 1})
      : mPattern(std::move(pattern)), mDensity(density) {}

  // Makes this the context's source, with its (0, 0) at `origin`.
  void SetAsSource(cairo_t* cr, Point origin) const;

 private:
  CairoPattern mPattern;
  Point mDensity;
};

// Makes a surface the context's source for one operation, with its (0, 0) at `origin`.
void SetSurfaceSource(cairo_t* cr, cairo_surface_t* surface, Point origin, cairo_filter_t filter);

}  // namespace vell
