#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/surface/drawable_cairo.h"

namespace vell {

// Every maker here gives null for pixels that cannot become a bitmap.

// An imported bitmap has an alpha channel exactly when it is immutable.
constexpr AlphaChannel ImportedAlpha(Mutability mutability) {
  return mutability == Mutability::kMutable ? AlphaChannel::kAbsent : AlphaChannel::kPresent;
}

// What becomes of a pixbuf's alpha.
enum class PixbufAlpha {
  kKeep,         // an immutable bitmap with an alpha channel
  kFlatten,      // a mutable bitmap, blended over white
  kSplitToMask,  // a mutable bitmap, with a mask if any pixel is not opaque
};

// Takes the resolution from the pixbuf's "x-dpi" and "y-dpi" when both are at least 1. The pixbuf
// is left as it is.
DrawableRef MakeDrawableFromPixbuf(GdkPixbuf* pixbuf, PixbufAlpha alpha);

// From rows of red, green and blue bytes, top row first, that start `rowBytes` apart.
DrawableRef MakeDrawableFromPixelBuffer(const uint8_t* rows, size_t rowBytes, int64_t width,
                                        int64_t height, Mutability mutability);

inline constexpr std::string_view kBMPSignature = "BM";

// Whether BMP data starts with the file header or directly with a 40-byte info header.
enum class BmpFileHeader { kPresent, kAbsent };

// Decodes uncompressed data of 1, 4, 8, 24 or 32 bits a pixel. Anything else, or anything
// truncated, gives null.
DrawableRef DrawableFromBMPData(std::span<const uint8_t> data, BmpFileHeader fileHeader,
                                Mutability mutability);

// Whether a BMP file of any depth or compression ends before the pixels that its header announces.
bool IsTruncatedBMP(std::span<const uint8_t> file);

}  // namespace vell
