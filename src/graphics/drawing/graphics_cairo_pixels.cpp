#include <gdk/gdk.h>

#include <bit>
#include <cmath>
#include <memory>
#include <utility>

#include "base/saturate.h"
#include "graphics/drawing/brush.h"
#include "graphics/drawing/cairo_path.h"
#include "graphics/drawing/graphics_cairo.h"
#include "graphics/drawing/native_window.h"
#include "graphics/drawing/stock_icons.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

cairo_filter_t ScalingFilter(const Graphics& graphics) {
  if (!graphics.AntiAlias()) return CAIRO_FILTER_FAST;
  switch (graphics.GetAntiAliasMode()) {
    case AntiAliasMode::kDefaultQuality: return CAIRO_FILTER_BILINEAR;
    case AntiAliasMode::kHighQuality: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_FAST;
  }
}

// Whether all of the image surface lands on the target unscaled, turned by nothing and on whole
// pixels, in a way that adds only where it lies. Then painting it changes the pixels that filling
// its rectangle would, and as they would, in less time.
bool PaintsAsItsRectangle(cairo_t* cr, const cairo_matrix_t& toDevice, cairo_surface_t* surface,
                          const PixelsRect& source) {
  const bool whole = source.left == 0 && source.top == 0 &&
                     source.Width() == cairo_image_surface_get_width(surface) &&
                     source.Height() == cairo_image_surface_get_height(surface);
  if (!whole || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  double x0 = 0, y0 = 0, x1 = 1, y1 = 0, x2 = 0, y2 = 1;
  cairo_matrix_transform_point(&toDevice, &x0, &y0);
  cairo_matrix_transform_point(&toDevice, &x1, &y1);
  cairo_matrix_transform_point(&toDevice, &x2, &y2);
  return x1 - x0 == 1 && y1 == y0 && x2 == x0 && y2 - y0 == 1 && x0 == std::round(x0) &&
         y0 == std::round(y0);
}

RGBAColor ReadBitmapPixel(const PixelBuffer& pixels, Points x, Points y) {
  const auto column = Saturate<int32_t>(PixelStart(x));
  const auto row = Saturate<int32_t>(PixelStart(y));
  if (!pixels.Contains(column, row) || std::isnan(x + y)) return GetBlackColor();
  return RGBAColor::FromPremultipliedARGB32(pixels.Row(row)[column]);
}

}  // namespace

RGBAColor GraphicsCairo::Pixel(Points x, Points y) {
  if (mBitmap) {
    // Shifted by the origin, as drawing is.
    const Point point = ToWindowPoint({x, y});
    return ReadBitmapPixel(mBitmap->PixelData(), point.x, point.y);
  }
  if (!GetDrawable()) return GetBlackColor();
  // Where drawing at the point lands: the application's scale enlarges a pane about its corner.
  const Point corner = ToWindowPoint(OwnerCorner());
  const Point point = ToWindowPoint({x, y});
  const Point enlargement = PaneEnlargement();
  return ReadScreenPixel(*mOwner, {corner.x + (point.x - corner.x) * enlargement.x,
                                   corner.y + (point.y - corner.y) * enlargement.y});
}

void GraphicsCairo::SetPixel(RGBAColor color, Points x, Points y) {
  const Point point = ToWindowPoint({x, y});
  const Point corner{PixelStart(point.x), PixelStart(point.y)};
  // The pixel takes the colour, whatever the brush. A bitmap without an alpha channel stays
  // opaque: there the colour is laid over the pixel that was there.
  const bool keepsOpacity = mBitmap && !mBitmap->HasAlphaChannel();
  const RGBAColor foreColor = std::exchange(mState.foreColor, color);
  std::shared_ptr<const Brush> brush = std::exchange(mState.brush, nullptr);
  DrawWithState([&](cairo_t* cr) {
    // The whole point, which at a scale of 2 is a block of four pixels, and nothing beside it.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (!keepsOpacity) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    AppendRect(cr, Rect::FromSize(corner.x, corner.y, 1, 1));
    cairo_fill(cr);
  });
  mState.foreColor = foreColor;
  mState.brush = std::move(brush);
}

void GraphicsCairo::DrawStockIcon(StockIcon icon, const Rect& rect) {
  const GObjectRef<GdkPixbuf> pixbuf =
      ScaledStockIcon(icon, Saturate<int16_t>(std::round(rect.Width())),
                      Saturate<int16_t>(std::round(rect.Height())));
  if (pixbuf) DrawPixbuf(pixbuf.Get(), ToWindowPoint({rect.left, rect.top}));
}

void GraphicsCairo::DrawPixbuf(GdkPixbuf* pixbuf, Point position) {
  DrawWithState([&](cairo_t* cr) {
    gdk_cairo_set_source_pixbuf(cr, pixbuf, position.x, position.y);
    AppendRect(cr, Rect::FromSize(position.x, position.y, gdk_pixbuf_get_width(pixbuf),
                                  gdk_pixbuf_get_height(pixbuf)));
    cairo_fill(cr);
  });
}

void GraphicsCairo::DrawSurface(cairo_surface_t* surface, const PixelsRect& source,
                                const Rect& destination, const SurfaceInk* ink) {
  // Only the corner is converted: limiting the far edges would squeeze the picture, not crop it.
  const Point corner =
      ToWindowPoint({destination.left + GetOriginX(), destination.top + GetOriginY()});
  const TransformMatrix placement{.xx = destination.Width() / source.Width(),
                                  .yy = destination.Height() / source.Height(),
                                  .x0 = corner.x,
                                  .y0 = corner.y};
  if (!placement.IsInvertible()) return;
  const auto step = [&](cairo_t* cr) {
    // The decision takes the matrix that the placement will give the context, multiplied as cairo
    // multiplies it, so that the rectangle is only added where it is filled.
    cairo_matrix_t placed;
    cairo_get_matrix(cr, &placed);
    if (!placement.IsIdentity()) {
      const auto matrix = std::bit_cast<cairo_matrix_t>(placement);
      cairo_matrix_multiply(&placed, &matrix, &placed);
    }
    const bool paint = Opacity() >= 1 && PaintsAsItsRectangle(cr, placed, surface, source);
    if (!paint) {
      AppendRect(cr, Rect::FromSize(corner.x, corner.y, destination.Width(), destination.Height()));
    }
    ApplyTransform(cr, placement);
    if (paint && ink) {
      // Painted, the pixels that are 0 change nothing, so only the inked part need be read.
      if (!ink->surface) return;
      SetSurfaceSource(cr, ink->surface, {ink->bounds.left.value, ink->bounds.top.value},
                       ScalingFilter(*this));
      return cairo_paint(cr);
    }
    SetSurfaceSource(cr, surface, {-source.left, -source.top}, ScalingFilter(*this));
    if (paint) return cairo_paint(cr);
    if (Opacity() >= 1) return cairo_fill(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, Opacity());
  };
  DrawWithState(step, Ink::kOwnSource);
}

}  // namespace vell
