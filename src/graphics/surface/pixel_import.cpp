/*
 * Turns pixbufs and raw RGB rows into Cairo drawables. Both makers describe the caller's memory,
 * uncopied, as a SourcePixels, and the Import template fills a new bitmap from it, passing each
 * colour through the converter given as its template argument. The choice of alpha picks the
 * converter; splitting makes one pass for the colours and, if needed, another for the mask.
 */
#include "graphics/surface/pixel_import.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/check.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

constexpr size_t kRgbBytes = 3;
constexpr size_t kRgbaBytes = 4;

// Rows of red, green, blue and perhaps opacity bytes.
struct SourcePixels {
  const uint8_t* rows;
  size_t rowBytes;
  size_t bytesPerPixel;
  int64_t width;
  int64_t height;

  RGBAColor At(int64_t x, int64_t y) const {
    // Rows may be padded, so the offset goes by rowBytes and not by the width: with RGB rows 12
    // bytes apart, pixel (1, 2) starts at 2 * 12 + 1 * 3 = 27.
    const uint8_t* pixel = rows + y * rowBytes + x * bytesPerPixel;
    const uint8_t opacity = bytesPerPixel == kRgbaBytes ? pixel[3] : UINT8_MAX;
    // A source colour's alpha counts transparency: opacity 255 becomes 0, as does every pixel
    // without an opacity byte.
    return {pixel[0], pixel[1], pixel[2], static_cast<uint8_t>(UINT8_MAX - opacity)};
  }

  bool IsOpaque() const {
    for (int64_t y = 0; y < height; ++y) {
      for (int64_t x = 0; x < width; ++x) {
        if (At(x, y).alpha != 0) return false;
      }
    }
    return true;
  }
};

// Rounds to the nearest, as GDK does when it paints a pixbuf.
uint32_t Premultiplied(RGBAColor color) {
  const auto scale = [&](uint8_t channel) {
    // Channel 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    return static_cast<uint8_t>((channel * color.Opacity() + UINT8_MAX / 2) / UINT8_MAX);
  };
  // The packed pixel wants opacity where the source colour holds transparency, hence Opacity()
  // here and UINT8_MAX in MadeOpaque.
  return RGBAColor(scale(color.red), scale(color.green), scale(color.blue), color.Opacity())
      .ToColor();
}

// Adds the white that shows through to all four bytes at once. A premultiplied channel is at most
// the opacity, so no byte carries into the next: black at opacity 128 has alpha 127, which gives
// 127 in each colour and 128 + 127 = 255 as opacity.
uint32_t OverWhite(RGBAColor color) { return Premultiplied(color) + color.alpha * 0x01010101u; }

uint32_t MadeOpaque(RGBAColor color) {
  return RGBAColor(color.red, color.green, color.blue, UINT8_MAX).ToColor();
}

// An opaque pixel becomes black in the mask and a fully transparent one white.
uint32_t TransparencyAsGrey(RGBAColor color) {
  return MadeOpaque({color.alpha, color.alpha, color.alpha});
}

template <uint32_t (*Convert)(RGBAColor)>
DrawableRef Import(const SourcePixels& source, Mutability mutability) {
  auto bitmap = std::make_shared<DrawableCairo>(source.width, source.height,
                                                ImportedAlpha(mutability), mutability);
  if (!bitmap->IsValid()) return nullptr;
  const PixelBuffer& target = bitmap->PixelData();
  for (int32_t y = 0; y < target.height; ++y) {
    const auto row = target.Row(y);
    for (int32_t x = 0; x < target.width; ++x) row[x] = Convert(source.At(x, y));
  }
  return bitmap;
}

DrawableRef ImportWithMask(const SourcePixels& source) {
  DrawableRef bitmap = Import<MadeOpaque>(source, Mutability::kMutable);
  if (!bitmap || source.IsOpaque()) return bitmap;
  DrawableRef mask = Import<TransparencyAsGrey>(source, Mutability::kMutable);
  // The finished colours are dropped too, so that no picture is returned without the transparency
  // it had.
  if (!mask) return nullptr;
  bitmap->AdoptMask(std::move(mask));
  return bitmap;
}

DrawableRef Import(const SourcePixels& source, PixbufAlpha alpha) {
  if (alpha == PixbufAlpha::kKeep) return Import<Premultiplied>(source, Mutability::kImmutable);
  if (alpha == PixbufAlpha::kFlatten) return Import<OverWhite>(source, Mutability::kMutable);
  return ImportWithMask(source);
}

void TakeResolution(Drawable& bitmap, GdkPixbuf* pixbuf) {
  const int64_t horizontal = CStrToInteger(gdk_pixbuf_get_option(pixbuf, "x-dpi"));
  const int64_t vertical = CStrToInteger(gdk_pixbuf_get_option(pixbuf, "y-dpi"));
  // Both or neither: an x-dpi of 300 with a y-dpi of 0 leaves the bitmap's resolution alone.
  if (std::min(horizontal, vertical) < 1) return;
  bitmap.SetHorizontalResolution(horizontal);
  bitmap.SetVerticalResolution(vertical);
}

}  // namespace

DrawableRef MakeDrawableFromPixbuf(GdkPixbuf* pixbuf, PixbufAlpha alpha) {
  if (!VELL_CHECK_AS(pixbuf, "pixBuf")) return nullptr;
  // Unlike gdk_pixbuf_get_pixels, this call does not make a read-only pixbuf copy its pixels.
  const SourcePixels source{gdk_pixbuf_read_pixels(pixbuf),
                            static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf)),
                            gdk_pixbuf_get_has_alpha(pixbuf) ? kRgbaBytes : kRgbBytes,
                            gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)};
  if (!VELL_CHECK_AS(source.rows, "picBits")) return nullptr;
  DrawableRef bitmap = Import(source, alpha);
  if (bitmap) TakeResolution(*bitmap, pixbuf);
  return bitmap;
}

DrawableRef MakeDrawableFromPixelBuffer(const uint8_t* rows, size_t rowBytes, int64_t width,
                                        int64_t height, Mutability mutability) {
  // Dividing cannot overflow as width * 3 could: 10 bytes a row hold 3 pixels, so a width of 4 is
  // refused.
  if (!rows || width < 0 || rowBytes / kRgbBytes < static_cast<uint64_t>(width)) return nullptr;
  return Import<MadeOpaque>({rows, rowBytes, kRgbBytes, width, height}, mutability);
}

}  // namespace vell
