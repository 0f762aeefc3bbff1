/*
 * Gives language code access to the pixels of a Picture's bitmap: reading or writing one, filling
 * a connected area, and mapping the channels through tables. The getter makes a surface that
 * shares the image ImageOf gives instead of copying its pixels. Calls that write get the bitmap
 * from WritableBitmapOf, check their arguments, call MarkModified and only then touch the pixels.
 * Language colours carry transparency where stored pixels carry opacity, and a bitmap with an
 * alpha channel holds premultiplied channels, so ColorAt and PixelFor convert between the two
 * forms.
 */
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/saturate.h"
#include "graphics/picture/picture.h"
#include "graphics/picture/picture_errors.h"
#include "graphics/picture/seed_fill.h"
#include "values/array/array.h"
#include "vell/rgb_surface.h"

namespace vell {
namespace {

// The record of a language RGBSurface. It announces each of its changes to the bitmap, so it needs
// no lock on the pixels, and what is cached of them stays valid while it only reads.
struct RGBSurfaceObject : RuntimeObject {
  ObjectHandle picture;
  std::shared_ptr<DrawableCairo> bitmap;  // null for a surface that no Picture has made
};

ClassDecl<RGBSurfaceObject> RGBSurfaceClass("RGBSurface");

using ChannelMap = std::array<uint8_t, UINT8_MAX + 1>;

// The pointer is borrowed from the surface's shared reference, so it must not outlive that. Null
// without raising when there is no record or no bitmap.
DrawableCairo* BitmapOf(RuntimeObject* self) {
  const RGBSurfaceObject* surface = RGBSurfaceClass.GetData(self);
  return surface ? surface->bitmap.get() : nullptr;
}

// Null means that the caller has nothing left to do: either there is no bitmap, or the exception
// has already been raised.
DrawableCairo* WritableBitmapOf(RuntimeObject* self) {
  DrawableCairo* bitmap = BitmapOf(self);
  if (!bitmap || bitmap->Kind() == DrawableKind::kBitmap) return bitmap;
  RaiseUnsupported("Cannot modify a read-only image");
  return nullptr;
}

// Unlike a Graphics, which rounds up, a surface rounds premultiplied channels to the nearest.
Color ColorAt(const DrawableCairo& bitmap, int64_t x, int64_t y) {
  // The row index is narrowed to 32 bits, so callers must have checked the position with Contains.
  const uint32_t pixel = bitmap.PixelData().Row(static_cast<int32_t>(y))[x];
  const RGBAColor stored(pixel);
  const uint8_t opacity = stored.alpha;
  if (!bitmap.HasAlphaChannel() || opacity == UINT8_MAX) return pixel & kColorBits;
  // Undoes the premultiplication: a stored 20 at opacity 51 is 20 / 0.2 = 100, and the colour's
  // transparency becomes 255 - 51 = 204.
  const auto plain = [&](uint8_t channel) {
    return static_cast<uint8_t>(Saturate<uint32_t>(std::round(channel / (opacity / 255.0))));
  };
  return RGBAColor(plain(stored.red), plain(stored.green), plain(stored.blue), UINT8_MAX - opacity)
      .ToColor();
}

// Without an alpha channel the transparency in the colour is overridden by full opacity.
uint32_t PixelFor(const DrawableCairo& bitmap, Color color) {
  return bitmap.HasAlphaChannel() ? RGBAColor(color).ToPremultipliedARGB32() : color | kOpaque;
}

// A null array counts as an upper bound of -1, and so raises like one of the wrong length.
std::optional<ChannelMap> ChannelMapOrRaise(RuntimeArray* array) {
  const int64_t upperBound = array ? RuntimeUBound(array) : -1;
  if (upperBound != UINT8_MAX) {
    const std::string message =
        "Transform map UBound must be 255, not " + std::to_string(upperBound);
    RaiseUnsupportedFormat(message.c_str());
    return std::nullopt;
  }
  const std::vector<int64_t> values = ArrayToVector<int64_t>(array);
  ChannelMap map;
  if (values.size() != map.size()) return std::nullopt;
  // Entries are not clamped but keep their low eight bits: 256 becomes 0 and -1 becomes 255.
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(values[i]);
  return map;
}

void MapChannels(const PixelBuffer& pixels, const ChannelMap& red, const ChannelMap& green,
                 const ChannelMap& blue) {
  for (int32_t y = 0; y < pixels.height; ++y) {
    for (uint32_t& pixel : pixels.Row(y)) {
      const RGBAColor stored(pixel);
      const uint8_t opacity = stored.alpha;
      // Entry 0 of a map need not be 0, so mapping a wholly transparent pixel could put colour
      // into it.
      if (opacity == 0) continue;
      pixel = RGBAColor(red[stored.red], green[stored.green], blue[stored.blue], opacity).ToColor();
    }
  }
}

}  // namespace
}  // namespace vell

using namespace vell;

// Null for a picture without a valid bitmap, image sets included. Each successful call makes a new
// object, and the caller takes over its reference.
RuntimeObject* pictureRGBSurfaceGetter(RuntimeObject* picture, uint32_t) {
  const DrawableRef image = ImageOf(picture);
  if (!image || !image->IsBitmap() || !image->IsValid()) return nullptr;
  ObjectHandle object = RGBSurfaceClass.NewInstance();
  if (RGBSurfaceObject* surface = RGBSurfaceClass.GetDataIfInstance(object.Get())) {
    surface->picture = ObjectHandle(picture);
    surface->bitmap = CheckedBitmapCast(image);
  }
  return object.Release();
}

void RGBSurfaceDestructor(RuntimeObject* self) {
  RGBSurfaceObject* surface = RGBSurfaceClass.GetData(self);
  if (!surface) return;
  surface->bitmap.reset();
  surface->picture = nullptr;
}

// A position outside gives 0 without raising, which is also the value of an opaque black pixel.
uint32_t rgbSurfaceGetPixel(RuntimeObject* self, int64_t x, int64_t y) {
  const DrawableCairo* bitmap = BitmapOf(self);
  return bitmap && bitmap->PixelData().Contains(x, y) ? ColorAt(*bitmap, x, y) : 0;
}

// A position outside is ignored, but a read-only image raises even then, since it is checked
// first.
void rgbSurfaceSetPixel(RuntimeObject* self, int64_t x, int64_t y, uint32_t color) {
  DrawableCairo* bitmap = WritableBitmapOf(self);
  if (!bitmap || !bitmap->PixelData().Contains(x, y)) return;
  bitmap->MarkModified();
  bitmap->PixelData().Row(static_cast<int32_t>(y))[x] = PixelFor(*bitmap, color);
}

void rgbSurfaceSeedFill(RuntimeObject* self, int64_t x, int64_t y, uint32_t color) {
  DrawableCairo* bitmap = WritableBitmapOf(self);
  if (!bitmap) return;
  if (!bitmap->PixelData().Contains(x, y))
    return RaiseFrameworkException(OutOfBoundsExceptionClass);
  // Compared as language colours, before MarkModified, so that filling with the colour already
  // there announces no change.
  if (ColorAt(*bitmap, x, y) == color) return;
  bitmap->MarkModified();
  // Without an alpha channel only the colour bits are compared, so differences in the unused byte
  // do not bound the area.
  SeedFill(bitmap->PixelData(), static_cast<int32_t>(x), static_cast<int32_t>(y),
           PixelFor(*bitmap, color), bitmap->HasAlphaChannel() ? UINT32_MAX : kColorBits);
}

// The maps come in the order blue, green, red. Each is converted only if the one before it was
// good, so at most one exception is raised, and no pixel changes unless all three are usable.
void rgbSurfaceTransformRGB(RuntimeObject* self, RuntimeArray* blueMap, RuntimeArray* greenMap,
                            RuntimeArray* redMap) {
  DrawableCairo* bitmap = WritableBitmapOf(self);
  const auto blue = bitmap ? ChannelMapOrRaise(blueMap) : std::nullopt;
  const auto green = blue ? ChannelMapOrRaise(greenMap) : std::nullopt;
  const auto red = green ? ChannelMapOrRaise(redMap) : std::nullopt;
  // A value here implies the other two maps and a bitmap that is not null.
  if (!red) return;
  bitmap->MarkModified();
  MapChannels(bitmap->PixelData(), *red, *green, *blue);
}

void rgbSurfaceTransform(RuntimeObject* self, RuntimeArray* map) {
  rgbSurfaceTransformRGB(self, map, map, map);
}
