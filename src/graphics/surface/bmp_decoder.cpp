/*
 * Decodes BMP data without compression, or with bit fields, into a new opaque bitmap.
 * DrawableFromBMPData reads the header, refuses what IsSupported does not accept, finds the masks,
 * the palette and the rows, and hands over to DecodeRows; a step that fails gives null. Offsets
 * are compared with the size of the data before a span is cut, and PixelsFitIn is asked before a
 * row is read. IsTruncatedBMP reuses ReadHeader and PixelsFitIn to tell whether a file ends too
 * early.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>

#include "base/bytes.h"
#include "base/check.h"
#include "graphics/surface/drawable_cairo.h"
#include "graphics/surface/pixel_import.h"

namespace vell {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kPixelOffsetField = 10;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
// A header this long holds the masks of bit fields itself; a shorter one is followed by them.
constexpr uint32_t kHeaderWithMasksSize = 52;
constexpr size_t kMasksOffset = 40;

using Bytes = std::span<const uint8_t>;
using Palette = std::array<uint32_t, 256>;
// The bits of red, green and blue in a pixel of bit fields.
using ChannelMasks = std::array<uint32_t, 3>;
constexpr ChannelMasks kBlueGreenRedMasks = {0xFF0000, 0xFF00, 0xFF};

// What a core or an info header says.
struct BmpHeader {
  size_t size = 0;
  int64_t width = 0;
  // In 64 bits even the lowest 32-bit height has an absolute value.
  int64_t height = 0;  // negative when the top row comes first
  uint32_t depth = 0;
  uint32_t compression = kUncompressed;
  uint32_t compressedSize = 0;
  ChannelMasks masks = kBlueGreenRedMasks;

  size_t PaletteEntrySize() const { return size == kCoreHeaderSize ? 3 : 4; }
  // Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
  // in (120 + 31) / 32 * 4 = 16.
  size_t RowBytes() const { return (static_cast<size_t>(width) * depth + 31) / 32 * 4; }
  bool IsCompressed() const { return compression != kUncompressed && compression != kBitFields; }

  bool PixelsFitIn(size_t bytes) const {
    // Matters to IsTruncatedBMP alone, as IsSupported refuses compressed data before DecodeRows
    // asks.
    if (IsCompressed()) return compressedSize <= bytes;
    // Divides so that no product can overflow: 10 rows of 16 bytes fit in 160 bytes, as 160 / 10 =
    // 16, but not in 159, which gives 15.
    return height == 0 || RowBytes() <= bytes / static_cast<size_t>(std::abs(height));
  }

  bool IsSupported() const {
    if (width < 1 || width > kMaxBitmapExtent) return false;
    if (height == 0 || std::abs(height) > kMaxBitmapExtent) return false;
    if (depth == 32) return !IsCompressed();
    // Bit fields are thus accepted at a depth of 32 only, on which DecodeRow relies.
    return compression == kUncompressed && (depth == 1 || depth == 4 || depth == 8 || depth == 24);
  }
};

ChannelMasks ReadMasks(const uint8_t* bytes) {
  return {LoadUnaligned<uint32_t>(bytes), LoadUnaligned<uint32_t>(bytes + 4),
          LoadUnaligned<uint32_t>(bytes + 8)};
}

std::optional<BmpHeader> ReadHeader(Bytes data) {
  if (data.size() < kCoreHeaderSize) return std::nullopt;
  const uint32_t size = LoadUnaligned<uint32_t>(&data[0]);
  if (size == kCoreHeaderSize) {
    return BmpHeader{size, LoadUnaligned<int16_t>(&data[4]), LoadUnaligned<int16_t>(&data[6]),
                     LoadUnaligned<uint16_t>(&data[10])};
  }
  // Guarantees the 40 bytes from which the fields below are read.
  if (size < kInfoHeaderSize || size > data.size()) return std::nullopt;
  BmpHeader header{size,
                   LoadUnaligned<int32_t>(&data[4]),
                   LoadUnaligned<int32_t>(&data[8]),
                   LoadUnaligned<uint16_t>(&data[14]),
                   LoadUnaligned<uint32_t>(&data[16]),
                   LoadUnaligned<uint32_t>(&data[20])};
  // The masks end at byte 40 + 12 = 52, so a shorter header does not hold them;
  // DrawableFromBMPData then looks behind it.
  if (header.compression == kBitFields && size >= kHeaderWithMasksSize) {
    header.masks = ReadMasks(&data[kMasksOffset]);
  }
  return header;
}

// Where the rows start in data without a file header: after a full palette.
size_t BarePixelOffset(const BmpHeader& header) {
  if (header.compression == kBitFields) return header.size + sizeof(ChannelMasks);
  // For a depth of 8 and a header of 40 bytes this is 40 + (4 << 8) = 1064.
  return header.size + (header.depth <= 8 ? header.PaletteEntrySize() << header.depth : 0);
}

uint32_t ReadBlueGreenRed(const uint8_t* bytes) {
  // Reads three bytes, which serves palette entries of 3 or 4 bytes and pixels of 24 or 32 bits. A
  // fourth byte is ignored, so the result is opaque whatever it holds.
  return kOpaque | RGBAColor(bytes[2], bytes[1], bytes[0]).ToColor();
}

Palette ReadPalette(Bytes entries, const BmpHeader& header) {
  Palette palette;
  // Entries that the data lacks keep this value. With all 256 filled, an index of up to 8 bits is
  // always in range.
  palette.fill(kOpaque);
  if (header.depth == 1) palette[1] = kOpaque | kColorBits;
  const size_t count = std::min(entries.size() / header.PaletteEntrySize(), palette.size());
  for (size_t i = 0; i < count; ++i) {
    palette[i] = ReadBlueGreenRed(&entries[i * header.PaletteEntrySize()]);
  }
  return palette;
}

// A channel of fewer or more than 8 bits is scaled to 8.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  // Without this the shift would be 32, which is undefined for a 32-bit value.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t largest = mask >> shift;
  // Half of `largest` is added to round to the nearest: 16 under a mask of 5 bits gives (16 * 255
  // + 15) / 31 = 132. The product needs 64 bits when the mask is wide.
  return static_cast<uint8_t>((((pixel & mask) >> shift) * uint64_t{255} + largest / 2) / largest);
}

void DecodeRow(const uint8_t* source, const BmpHeader& header, const Palette& palette,
               std::span<uint32_t> row) {
  const uint32_t depth = header.depth;
  // Other masks occur at a depth of 32 only, hence the steps of four bytes.
  if (header.masks != kBlueGreenRedMasks) {
    for (size_t x = 0; x < row.size(); ++x) {
      const auto pixel = LoadUnaligned<uint32_t>(source + x * sizeof(uint32_t));
      const auto [red, green, blue] = header.masks;
      row[x] =
          kOpaque |
          RGBAColor(Channel(pixel, red), Channel(pixel, green), Channel(pixel, blue)).ToColor();
    }
    return;
  }
  if (depth > 8) {
    for (size_t x = 0; x < row.size(); ++x) row[x] = ReadBlueGreenRed(source + x * (depth / 8));
    return;
  }
  const uint32_t indexMask = (1u << depth) - 1;
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t bit = x * depth;
    // The leftmost pixel is in the highest bits. At a depth of 4, pixel 3 starts at bit 12: byte
    // 1, shifted by 8 - 4 - 4 = 0, its low half.
    row[x] = palette[(source[bit / 8] >> (8 - depth - bit % 8)) & indexMask];
  }
}

DrawableRef DecodeRows(Bytes rows, const BmpHeader& header, const Palette& palette,
                       Mutability mutability) {
  // Keeps the row offsets below within `rows`.
  if (!header.PixelsFitIn(rows.size())) return nullptr;
  auto bitmap = std::make_shared<DrawableCairo>(header.width, std::abs(header.height),
                                                ImportedAlpha(mutability), mutability);
  if (!bitmap->IsValid()) return nullptr;
  const PixelBuffer& pixels = bitmap->PixelData();
  for (int32_t y = 0; y < pixels.height; ++y) {
    // With a positive height the bottom row is stored first: of 10 rows, y = 0 reads row 9.
    const size_t storedRow = header.height < 0 ? y : pixels.height - 1 - y;
    DecodeRow(&rows[storedRow * header.RowBytes()], header, palette, pixels.Row(y));
  }
  return bitmap;
}

}  // namespace

DrawableRef DrawableFromBMPData(Bytes data, BmpFileHeader fileHeader, Mutability mutability) {
  const bool hasFileHeaderInfo = fileHeader == BmpFileHeader::kPresent;
  VELL_CHECK(hasFileHeaderInfo);
  const size_t headerOffset = hasFileHeaderInfo ? kFileHeaderSize : 0;
  if (data.size() < headerOffset) return nullptr;
  std::optional<BmpHeader> header = ReadHeader(data.subspan(headerOffset));
  if (!header || !header->IsSupported()) return nullptr;
  if (!hasFileHeaderInfo && header->size != kInfoHeaderSize) return nullptr;

  const size_t paletteOffset = headerOffset + header->size;
  const size_t pixelOffset = hasFileHeaderInfo ? LoadUnaligned<uint32_t>(&data[kPixelOffsetField])
                                               : BarePixelOffset(*header);
  // Both bounds are needed: the first keeps the subtraction below from wrapping, the second keeps
  // the spans inside the data.
  if (pixelOffset < paletteOffset || pixelOffset > data.size()) return nullptr;
  const Bytes afterHeader = data.subspan(paletteOffset, pixelOffset - paletteOffset);
  // Without room for them the masks are taken to be the usual ones.
  if (header->compression == kBitFields && header->size < kHeaderWithMasksSize &&
      afterHeader.size() >= sizeof(ChannelMasks)) {
    header->masks = ReadMasks(afterHeader.data());
  }
  const Palette palette = ReadPalette(afterHeader, *header);
  return DecodeRows(data.subspan(pixelOffset), *header, palette, mutability);
}

bool IsTruncatedBMP(Bytes file) {
  if (file.size() < kFileHeaderSize) return true;
  const size_t pixelOffset = LoadUnaligned<uint32_t>(&file[kPixelOffsetField]);
  // Comes before the subtraction below, which would otherwise wrap.
  if (pixelOffset > file.size()) return true;
  const std::optional<BmpHeader> header = ReadHeader(file.subspan(kFileHeaderSize));
  // A header that ReadHeader refuses gives false.
  return header && !header->PixelsFitIn(file.size() - pixelOffset);
}

}  // namespace vell
