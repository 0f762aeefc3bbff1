#include "graphics/drawing/shadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/saturate.h"
#include "graphics/drawing/brush.h"
#include "graphics/surface/drawable_cairo.h"
#include "values/memory/growable_bytes.h"

namespace vell {
namespace {

// How far outside the area a shape still casts a shadow.
constexpr int32_t kShadowMargin = 15;

// A pixel becomes the mean of the box that runs from 4 before it to 5 after it on both axes.
constexpr int32_t kBlurReach = 5;
constexpr int32_t kBoxSide = 2 * kBlurReach;

// Every pass rounds down, so any shadow has faded away or settled long before this.
constexpr int32_t kMaxPasses = 1 << 14;

// Work is counted in pixels times passes. Drawing, tinting and painting cost about this many
// passes.
constexpr double kOverheadPasses = 16;

// A shadow may take this much work for every pixel that can be seen, and on any surface the
// minimum.
constexpr double kWorkPerVisiblePixel = 256;
constexpr double kMinWorkLimit = 1 << 26;

// The opacities of an image, row after row.
struct AlphaPlane {
  int32_t width = 0;
  int32_t height = 0;
  GrowableBytes values;

  // False when memory runs out.
  bool Read(const PixelBuffer& pixels) {
    width = pixels.width;
    height = pixels.height;
    if (!values.Resize(static_cast<uint64_t>(width) * height)) return false;
    for (int32_t y = 0; y < height; ++y) {
      std::transform(pixels.Row(y).begin(), pixels.Row(y).end(), Row(y),
                     [](uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); });
    }
    return true;
  }

  uint8_t* Row(int32_t y) const { return values.Data() + static_cast<size_t>(y) * width; }
};

// Writes the box means of one row, given the sums of the box's rows in every column.
void BlurRow(std::span<const uint32_t> columnSums, uint8_t* row) {
  uint32_t sum = 0;
  for (int32_t x = 1; x < kBoxSide; ++x) sum += columnSums[x];
  for (int32_t x = kBlurReach; x + kBlurReach < std::ssize(columnSums); ++x) {
    sum += columnSums[x + kBlurReach];
    row[x] = static_cast<uint8_t>(sum / (kBoxSide * kBoxSide));
    sum -= columnSums[x - kBlurReach + 1];
  }
}

// Leaves alone the border of `target` that the box would overhang.
void BlurOnce(const AlphaPlane& source, AlphaPlane& target) {
  std::vector<uint32_t> columnSums(source.width);
  const auto accumulate = [&](int32_t y, int32_t sign) {
    const uint8_t* row = source.Row(y);
    for (uint32_t& sum : columnSums) sum += sign * *row++;
  };
  for (int32_t y = 1; y < kBoxSide; ++y) accumulate(y, 1);
  for (int32_t y = kBlurReach; y + kBlurReach < source.height; ++y) {
    accumulate(y + kBlurReach, 1);
    BlurRow(columnSums, target.Row(y));
    accumulate(y - kBlurReach + 1, -1);
  }
}

// Both planes start with the same values; the result ends up in the first.
void Blur(AlphaPlane& plane, AlphaPlane& spare, int32_t passes) {
  if (std::min(plane.width, plane.height) <= kBoxSide) return;
  for (int32_t pass = 0; pass < passes; ++pass) {
    BlurOnce(plane, spare);
    if (spare.values.View() == plane.values.View()) return;
    std::swap(plane, spare);
  }
}

// In whole numbers: a fraction in floating point can fall just short of the integer it stands for.
uint32_t TintedPixel(RGBAColor color, uint8_t coverage) {
  const auto opacity = static_cast<uint8_t>(uint32_t{coverage} * color.Opacity() / UINT8_MAX);
  const auto scale = [&](uint8_t channel) {
    return static_cast<uint8_t>(uint32_t{channel} * opacity / UINT8_MAX);
  };
  return RGBAColor(scale(color.red), scale(color.green), scale(color.blue), opacity).ToColor();
}

// False when memory runs out.
bool BlurShadowSurface(cairo_surface_t* surface, RGBAColor color, int32_t passes) {
  cairo_surface_flush(surface);
  const PixelBuffer pixels = PixelBuffer::Of(surface);
  AlphaPlane plane;
  AlphaPlane spare;
  if (!plane.Read(pixels) || !spare.Read(pixels)) return false;
  Blur(plane, spare, passes);

  std::array<uint32_t, UINT8_MAX + 1> tints;
  for (size_t i = 0; i < tints.size(); ++i) tints[i] = TintedPixel(color, static_cast<uint8_t>(i));
  for (int32_t y = 0; y < pixels.height; ++y) {
    std::transform(plane.Row(y), plane.Row(y) + plane.width, pixels.Row(y).begin(),
                   [&](uint8_t coverage) { return tints[coverage]; });
  }
  cairo_surface_mark_dirty(surface);
  return true;
}

// The whole pixels of `area` that `outline` touches; empty if it touches none.
Rect InkBounds(DrawingStep outline, const Rect& area) {
  const cairo_rectangle_t extents{area.left, area.top, area.Width(), area.Height()};
  const CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  outline(CairoContext(cairo_create(recording.get())).get());
  cairo_rectangle_t ink{};
  cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
  return Rect::FromEdges(std::floor(ink.x), std::floor(ink.y), std::ceil(ink.x + ink.width),
                         std::ceil(ink.y + ink.height));
}

// How far a pixel's influence survives the rounding. Each pass moves it half a pixel and scatters
// it with a variance of 8.25, which leaves less than 1/255 beyond ten times the root of the passes.
double Spread(int32_t passes) {
  return std::min<double>(passes * kBlurReach, std::ceil(passes / 2.0 + 10 * std::sqrt(passes)));
}

// The whole pixels of that many points each that cover `rect`, and `border` more on every side.
Rect PixelsAround(const Rect& rect, double grain, double border) {
  return Rect::FromEdges(
      std::floor(rect.left / grain) - border, std::floor(rect.top / grain) - border,
      std::ceil(rect.right / grain) + border, std::ceil(rect.bottom / grain) + border);
}

// Where a shadow matters, in the caster's points.
struct ShadowScene {
  Rect area;     // without its margin
  Rect ink;      // what the caster touches
  Rect visible;  // what lands on the target
};

// The image that a shadow is made in.
struct ShadowImage {
  // It holds all that can affect what is visible, with a border for the blur to leave alone. At a
  // grain of 1, blurring only this gives the same pixels as blurring the whole area.
  ShadowImage(const ShadowScene& scene, int32_t fullPasses, int32_t pointsPerPixel)
      : grain(pointsPerPixel), passes(fullPasses / pointsPerPixel / pointsPerPixel) {
    IntersectRect(PixelsAround(scene.area, grain, kShadowMargin),
                  PixelsAround(scene.ink, grain, Spread(passes) + kBoxSide), box);
    IntersectRect(box, PixelsAround(scene.visible, grain, (passes + 1) * kBlurReach), box);
  }

  double Work() const { return box.Width() * box.Height() * (passes + kOverheadPasses); }

  int32_t grain;  // points to a pixel
  int32_t passes;
  Rect box;  // in its pixels
};

// A shadow that would take out of all proportion to what can be seen of it, being vastly blurred or
// vastly reduced, is made in coarser pixels. Fewer passes over those are just as soft.
ShadowImage AffordableImage(cairo_t* target, const ShadowScene& scene, int32_t passes) {
  cairo_matrix_t scale;
  cairo_get_matrix(target, &scale);
  const double visiblePixels =
      std::abs(scene.visible.Width() * scale.xx * scene.visible.Height() * scale.yy);
  const double workLimit = std::max(kMinWorkLimit, visiblePixels * kWorkPerVisiblePixel);
  ShadowImage image(scene, passes, 1);
  while (image.Work() > workLimit) image = ShadowImage(scene, passes, image.grain + 1);
  return image;
}

// Null when memory runs out.
CairoSurface RenderShadow(const ShadowImage& image, DrawingStep caster, RGBAColor color) {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                  Saturate<int>(image.box.Width().value),
                                                  Saturate<int>(image.box.Height().value)));
  cairo_surface_set_device_scale(surface.get(), 1.0 / image.grain, 1.0 / image.grain);
  cairo_surface_set_device_offset(surface.get(), -image.box.left, -image.box.top);
  caster(CairoContext(cairo_create(surface.get())).get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return BlurShadowSurface(surface.get(), color, image.passes) ? std::move(surface) : nullptr;
}

// What of the target can be painted, moved back by the shadow's offset.
Rect VisiblePart(cairo_t* target, const DropShadow& shadow) {
  Rect clip;
  cairo_clip_extents(target, &clip.left.value, &clip.top.value, &clip.right.value,
                     &clip.bottom.value);
  return Rect::FromSize(clip.left - shadow.offsetX, clip.top - shadow.offsetY, clip.Width(),
                        clip.Height());
}

}  // namespace

void PaintShadow(cairo_t* target, const ShadowCaster& caster, const DropShadow& shadow,
                 float opacity, Points areaWidth, Points areaHeight) {
  const auto limited = [](Points extent) {
    return std::trunc(std::min<double>(extent, kMaxBitmapExtent - 2 * kShadowMargin));
  };
  const Rect area = Rect::FromSize(0, 0, limited(areaWidth), limited(areaHeight));
  const Rect withMargin = PixelsAround(area, 1, kShadowMargin);
  if (withMargin.IsEmpty() || !std::isfinite(shadow.offsetX + shadow.offsetY)) return;
  const ShadowScene scene{area, InkBounds(caster.outline, withMargin), VisiblePart(target, shadow)};
  if (scene.ink.IsEmpty() || scene.visible.IsEmpty()) return;

  const int32_t passes = std::clamp(Saturate<int32_t>(shadow.blur), 0, kMaxPasses);
  const ShadowImage image = AffordableImage(target, scene, passes);
  const CairoSurface surface =
      image.box.IsEmpty() ? nullptr : RenderShadow(image, caster.draw, shadow.color);
  if (!surface) return;

  const CairoStateSaver saver(target);
  SetSurfaceSource(target, surface.get(), {shadow.offsetX, shadow.offsetY},
                   image.grain == 1 ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(target, opacity);
}

}  // namespace vell
