#include "graphics/drawing/shadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/saturate.h"
#include "graphics/drawing/brush.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

// How far outside the area a shape still casts a shadow.
constexpr int32_t kShadowMargin = 15;

// A pixel becomes the mean of the box that runs from 4 before it to 5 after it on both axes.
constexpr int32_t kBlurReach = 5;
constexpr int32_t kBoxSide = 2 * kBlurReach;

// Every pass rounds down, so any shadow has faded away or settled long before this.
constexpr int32_t kMaxPasses = 1 << 14;

// The opacities of an image, row after row.
struct AlphaPlane {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> values;

  uint8_t* Row(int32_t y) { return values.data() + static_cast<size_t>(y) * width; }
};

AlphaPlane AlphaOf(const PixelBuffer& pixels) {
  AlphaPlane plane{pixels.width, pixels.height, {}};
  plane.values.reserve(static_cast<size_t>(pixels.width) * pixels.height);
  for (int32_t y = 0; y < pixels.height; ++y) {
    for (const uint32_t pixel : pixels.Row(y)) plane.values.push_back(pixel >> 24);
  }
  return plane;
}

// Writes the box means of one row, given the sums of the box's rows in every column.
void BlurRow(const std::vector<uint32_t>& columnSums, uint8_t* row) {
  uint32_t sum = 0;
  for (int32_t x = 1; x < kBoxSide; ++x) sum += columnSums[x];
  for (int32_t x = kBlurReach; x + kBlurReach < std::ssize(columnSums); ++x) {
    sum += columnSums[x + kBlurReach];
    row[x] = static_cast<uint8_t>(sum / (kBoxSide * kBoxSide));
    sum -= columnSums[x - kBlurReach + 1];
  }
}

// Leaves alone the border of `target` that the box would overhang.
void BlurOnce(AlphaPlane& source, AlphaPlane& target) {
  std::vector<uint32_t> columnSums(source.width);
  const auto accumulate = [&](int32_t y, int32_t sign) {
    const uint8_t* row = source.Row(y);
    for (int32_t x = 0; x < source.width; ++x) columnSums[x] += sign * row[x];
  };
  for (int32_t y = 1; y < kBoxSide; ++y) accumulate(y, 1);
  for (int32_t y = kBlurReach; y + kBlurReach < source.height; ++y) {
    accumulate(y + kBlurReach, 1);
    BlurRow(columnSums, target.Row(y));
    accumulate(y - kBlurReach + 1, -1);
  }
}

void Blur(AlphaPlane& plane, int32_t passes) {
  if (passes == 0 || std::min(plane.width, plane.height) <= kBoxSide) return;
  AlphaPlane blurred = plane;
  for (int32_t pass = 0; pass < passes; ++pass) {
    BlurOnce(plane, blurred);
    if (blurred.values == plane.values) return;
    std::swap(plane, blurred);
  }
}

uint32_t TintedPixel(RGBAColor color, uint8_t coverage) {
  const auto opacity = static_cast<uint8_t>(color.Opacity() / 255.0 * coverage);
  const auto scale = [&](uint8_t channel) {
    return static_cast<uint8_t>(channel * (opacity / 255.0));
  };
  return RGBAColor(scale(color.red), scale(color.green), scale(color.blue), opacity).ToColor();
}

void BlurShadowSurface(cairo_surface_t* surface, RGBAColor color, int32_t passes) {
  cairo_surface_flush(surface);
  const PixelBuffer pixels = PixelBuffer::Of(surface);
  AlphaPlane plane = AlphaOf(pixels);
  Blur(plane, passes);
  for (int32_t y = 0; y < pixels.height; ++y) {
    std::transform(plane.Row(y), plane.Row(y) + plane.width, pixels.Row(y).begin(),
                   [&](uint8_t coverage) { return TintedPixel(color, coverage); });
  }
  cairo_surface_mark_dirty(surface);
}

// The whole pixels of `area` that `caster` touches; empty if it touches none.
Rect InkBounds(DrawingStep caster, const Rect& area) {
  const cairo_rectangle_t extents{area.left, area.top, area.Width(), area.Height()};
  const CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  caster(CairoContext(cairo_create(recording.get())).get());
  cairo_rectangle_t ink{};
  cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
  return Rect::FromEdges(std::floor(ink.x), std::floor(ink.y), std::ceil(ink.x + ink.width),
                         std::ceil(ink.y + ink.height));
}

// The part of the area that the shadow can reach, with a blank border for the blur to leave alone.
// Blurring only this gives the same pixels as blurring the whole area.
Rect ShadowBox(DrawingStep caster, const Rect& area, int32_t passes) {
  Rect box = InkBounds(caster, area);
  if (box.IsEmpty()) return {};
  const double spread = (passes + 2) * kBlurReach;
  InsetRect(box, -spread, -spread);
  IntersectRect(box, area, box);
  return box;
}

}  // namespace

void PaintShadow(cairo_t* target, DrawingStep caster, const DropShadow& shadow, float opacity,
                 Points areaWidth, Points areaHeight) {
  const auto withMargins = [](Points extent) {
    return std::trunc(std::min(extent + 2 * kShadowMargin, double{kMaxBitmapExtent}));
  };
  const Rect area = Rect::FromSize(-kShadowMargin, -kShadowMargin, withMargins(areaWidth),
                                   withMargins(areaHeight));
  if (area.IsEmpty() || !std::isfinite(shadow.offsetX + shadow.offsetY)) return;
  const int32_t passes = std::clamp(Saturate<int32_t>(shadow.blur), 0, kMaxPasses);
  const Rect box = ShadowBox(caster, area, passes);
  if (box.IsEmpty()) return;

  const CairoSurface image(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, Saturate<int>(box.Width().value), Saturate<int>(box.Height().value)));
  cairo_surface_set_device_offset(image.get(), -box.left, -box.top);
  caster(CairoContext(cairo_create(image.get())).get());
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  BlurShadowSurface(image.get(), shadow.color, passes);

  const CairoStateSaver saver(target);
  SetSurfaceSource(target, image.get(), {shadow.offsetX, shadow.offsetY}, CAIRO_FILTER_FAST);
  cairo_paint_with_alpha(target, opacity);
}

}  // namespace vell
