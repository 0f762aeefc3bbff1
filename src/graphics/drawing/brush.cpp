/*
 * Builds cairo patterns for gradients and pictures and makes them a context's source. The
 * factories wrap a finished pattern in a shared Brush, and SetAsSource works out the pattern's
 * matrix anew at each use, from the density and the origin. Where a picture's surface is also the
 * context's target, a copy of its pixels takes its place.
 */
#include "graphics/drawing/brush.h"

#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

Brush::Ref GradientBrush(CairoPattern pattern, std::span<const GradientStop> stops) {
  for (const GradientStop& stop : stops) {
    const UnitColor color = stop.color.ToDoubles();
    // Stops at the same position keep the order in which they are added, so two at 0.5 make a
    // sharp edge there.
    cairo_pattern_add_color_stop_rgba(pattern.get(), stop.position, color.red, color.green,
                                      color.blue, color.opacity);
  }
  return std::make_shared<const Brush>(std::move(pattern));
}

cairo_extend_t CairoExtend(BrushExtend extend) {
  switch (extend) {
    case BrushExtend::kPad: return CAIRO_EXTEND_PAD;
    case BrushExtend::kRepeat: return CAIRO_EXTEND_REPEAT;
    case BrushExtend::kReflect: return CAIRO_EXTEND_REFLECT;
    default: return CAIRO_EXTEND_NONE;
  }
}

// The same pattern over a copy of its surface's pixels as they are now; null when there is no
// memory for one.
CairoPattern SnapshotPattern(cairo_pattern_t* pattern, cairo_surface_t* surface) {
  const CairoSurface copy(cairo_surface_create_similar_image(
      surface, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface)));
  const CairoContext cr(cairo_create(copy.get()));
  // Copies color and opacity as they are, without blending.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), surface, 0, 0);
  cairo_paint(cr.get());
  // Cairo's errors stick to the context, so this one check covers creating the copy as well as
  // painting it.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  CairoPattern snapshot(cairo_pattern_create_for_surface(copy.get()));
  cairo_matrix_t matrix;
  // SetAsSource has already placed the original pattern; without its matrix the copy would lie
  // unscaled at the context's (0, 0).
  cairo_pattern_get_matrix(pattern, &matrix);
  cairo_pattern_set_matrix(snapshot.get(), &matrix);
  cairo_pattern_set_extend(snapshot.get(), cairo_pattern_get_extend(pattern));
  cairo_pattern_set_filter(snapshot.get(), cairo_pattern_get_filter(pattern));
  return snapshot;
}

}  // namespace

Brush::Ref Brush::LinearGradient(std::span<const GradientStop> stops, Point start, Point end) {
  return GradientBrush(CairoPattern(cairo_pattern_create_linear(start.x, start.y, end.x, end.y)),
                       stops);
}

Brush::Ref Brush::RadialGradient(std::span<const GradientStop> stops, Point startCenter,
                                 double startRadius, Point endCenter, double endRadius) {
  return GradientBrush(
      CairoPattern(cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius,
                                               endCenter.x, endCenter.y, endRadius)),
      stops);
}

Brush::Ref Brush::Picture(Drawable& drawable, BrushExtend extend, double scale) {
  const DrawableRef image =
      drawable.IsBitmap()
          ? drawable.shared_from_this()
          : drawable.BestImage(drawable.Width().value, drawable.Height().value, scale);
  cairo_surface_t* surface = image ? CheckedBitmapCast(image)->SurfaceForDrawing(false) : nullptr;
  // A missing image leaves the surface null, so the test stops before it uses the image.
  if (!surface || image->GetBounds().IsEmpty()) return nullptr;
  CairoPattern pattern(cairo_pattern_create_for_surface(surface));
  cairo_pattern_set_extend(pattern.get(), CairoExtend(extend));
  // An image of a set covers the set's own size, as when the set is drawn, whatever its pixels.
  const Point density = drawable.GetBounds().IsEmpty() ? Point{1, 1}
                                                       : Point{image->Width() / drawable.Width(),
                                                               image->Height() / drawable.Height()};
  // A 64 by 64 image that stands for a set of 32 by 32 gives a density of 2 each way; a plain
  // bitmap is its own image and gives 1.
  return std::make_shared<const Brush>(std::move(pattern), density);
}

void Brush::SetAsSource(cairo_t* cr, Point origin) const {
  cairo_matrix_t placement;
  cairo_matrix_init_scale(&placement, mDensity.x, mDensity.y);
  // The matrix leads from the context's coordinates to the pattern's, and the translation applies
  // before the scale. With density 2 and origin (10, 20), the point (15, 20) first becomes (5, 0)
  // and then pixel (10, 0).
  cairo_matrix_translate(&placement, -origin.x, -origin.y);
  cairo_pattern_set_matrix(mPattern.get(), &placement);
  // A picture that paints with itself would read pixels that the same operation has already
  // overwritten.
  cairo_surface_t* surface = nullptr;
  if (cairo_pattern_get_surface(mPattern.get(), &surface) == CAIRO_STATUS_SUCCESS &&
      surface == cairo_get_target(cr)) {
    if (const CairoPattern snapshot = SnapshotPattern(mPattern.get(), surface)) {
      // The context takes its own reference, so the copy outlives this handle.
      return cairo_set_source(cr, snapshot.get());
    }
  }
  cairo_set_source(cr, mPattern.get());
}

void SetSurfaceSource(cairo_t* cr, cairo_surface_t* surface, Point origin, cairo_filter_t filter) {
  CairoPattern pattern(cairo_pattern_create_for_surface(surface));
  cairo_pattern_set_filter(pattern.get(), filter);
  // The brush lasts only for this statement; the context's reference keeps the pattern alive for
  // the drawing that follows.
  Brush(std::move(pattern)).SetAsSource(cr, origin);
}

}  // namespace vell
