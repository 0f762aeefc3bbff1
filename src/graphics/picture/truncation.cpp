/*
 * Tells from the structure of the data, without decoding it, whether a picture breaks off early.
 * The signature picks a walker for the format, which steps over segments, chunks or blocks by
 * their stated lengths until it meets the end of the image or runs out of data. Skip stops at the
 * end of the data, so a length that claims too much leaves an empty view, not a read beyond it.
 */
#include "graphics/picture/truncation.h"

#include <algorithm>
#include <cstdint>

#include "base/bytes.h"
#include "graphics/surface/pixel_import.h"

namespace vell {
namespace {

constexpr std::string_view kJPEGSignature = "\xFF\xD8";
constexpr std::string_view kPNGSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kGIFSignature = "GIF8";

void Skip(std::string_view& data, size_t count) {
  data.remove_prefix(std::min(count, data.size()));
}

// 0 at the end of the data.
uint8_t TakeByte(std::string_view& data) {
  const uint8_t byte = data.empty() ? 0 : data.front();
  Skip(data, 1);
  return byte;
}

// The segments before the image data are stepped over, since a thumbnail there has an end marker
// of its own.
bool IsTruncatedJPEG(std::string_view data) {
  constexpr std::string_view kStartOfScan = "\xFF\xDA";
  constexpr std::string_view kEndOfImage = "\xFF\xD9";
  constexpr std::string_view kPadding = "\xFF\xFF";
  constexpr size_t kMarkerSize = 2;
  Skip(data, kJPEGSignature.size());
  while (data.size() >= kMarkerSize + sizeof(uint16_t) && data.starts_with('\xFF') &&
         !data.starts_with(kStartOfScan)) {
    // The stored length counts its own two bytes but not the marker: a length of 16 makes a
    // segment of 18 bytes.
    const size_t segmentSize = kMarkerSize + LoadBigEndian<uint16_t>(&data[kMarkerSize]);
    // A marker may be preceded by extra FF bytes, which are dropped one at a time.
    Skip(data, data.starts_with(kPadding) ? 1 : segmentSize);
  }
  return data.find(kEndOfImage) == std::string_view::npos;
}

bool IsTruncatedPNG(std::string_view data) {
  constexpr size_t kChunkFrameSize = 12;  // length, name and checksum
  Skip(data, kPNGSignature.size());
  // An end chunk that is cut within its checksum leaves fewer than 12 bytes, and so counts as
  // truncated.
  while (data.size() >= kChunkFrameSize) {
    if (data.substr(sizeof(uint32_t)).starts_with("IEND")) return false;
    Skip(data, kChunkFrameSize + LoadBigEndian<uint32_t>(data.data()));
  }
  return true;
}

// Three bytes for each colour: depth bits of 0 give 6 bytes for two colours, and 7 give 6 << 7 =
// 768 for 256.
size_t GIFPaletteSize(uint8_t flags) {
  constexpr uint8_t kHasPalette = 0x80;
  constexpr uint8_t kDepthBits = 0x07;
  constexpr size_t kSmallestSize = 6;
  return flags & kHasPalette ? kSmallestSize << (flags & kDepthBits) : 0;
}

// False if the data ends before the empty block that closes the run.
bool SkipGIFBlocks(std::string_view& data) {
  while (!data.empty()) {
    const uint8_t length = TakeByte(data);
    if (length == 0) return true;
    Skip(data, length);
  }
  return false;
}

// Only the first frame counts, since no other is shown.
bool IsTruncatedGIF(std::string_view data) {
  constexpr size_t kBeforeScreenFlags = 10;
  constexpr size_t kAfterScreenFlags = 2;
  constexpr size_t kExtensionHeaderSize = 2;
  constexpr size_t kBeforeFrameFlags = 9;
  constexpr size_t kAfterFramePalette = 1;
  Skip(data, kBeforeScreenFlags);
  // TakeByte moves the view past the flags before Skip runs, so the palette is counted from the
  // byte after them.
  Skip(data, GIFPaletteSize(TakeByte(data)) + kAfterScreenFlags);
  while (data.starts_with('!')) {
    Skip(data, kExtensionHeaderSize);
    SkipGIFBlocks(data);
  }
  // With no frame, only data that has run out is truncated; any other byte here, such as the
  // trailer, is not.
  if (!data.starts_with(',')) return data.empty();
  Skip(data, kBeforeFrameFlags);
  Skip(data, GIFPaletteSize(TakeByte(data)) + kAfterFramePalette);
  return !SkipGIFBlocks(data);
}

}  // namespace

bool IsTruncatedPicture(std::string_view data) {
  if (data.starts_with(kJPEGSignature)) return IsTruncatedJPEG(data);
  if (data.starts_with(kPNGSignature)) return IsTruncatedPNG(data);
  if (data.starts_with(kGIFSignature)) return IsTruncatedGIF(data);
  return data.starts_with(kBMPSignature) &&
         IsTruncatedBMP({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
}

}  // namespace vell
