/*
 * Checks the reading of BMP files against GdkPixbuf, on files made in memory with noise for
 * palette and pixels. MakeBmp builds a consistent file, Put alters single fields of it, Decode
 * sends the bytes through a temporary file, and DecodedByGdk gives the pixels to compare with. A
 * file that is refused yields a null object.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <random>

#include "standin/files.h"
#include "tests/support/pixels.h"
#include "vell/application.h"

namespace test {
namespace {

using Data = std::vector<uint8_t>;

// A negative height stands for rows stored from the top down, and a header of 12 bytes for the old
// form with two-byte sizes.
struct Format {
  int depth = 24;
  int width = 13;
  int height = 3;
  int headerSize = 40;
};

// Writes the low bytes of the value, lowest first, whatever the machine's own byte order; -1
// becomes four bytes of 0xFF.
void Put(Data& data, size_t offset, int64_t value, size_t size = 4) {
  for (size_t i = 0; i < size; ++i) data[offset + i] = static_cast<uint8_t>(value >> 8 * i);
}

// A file whose palette and pixels are noise.
Data MakeBmp(const Format& format) {
  const bool core = format.headerSize == 12;
  const size_t paletteOffset = 14 + format.headerSize;
  const size_t pixelOffset =
      paletteOffset + (format.depth <= 8 ? (core ? 3 : 4) << format.depth : 0);
  // Rows are padded to four bytes: 13 pixels of 24 bits are 312 bits, so (312 + 31) / 32 * 4 = 40
  // bytes. The noise is seeded with the depth, so two calls with one format give equal files.
  Data data(pixelOffset + (format.width * format.depth + 31) / 32 * 4 * std::abs(format.height));
  std::generate(data.begin() + paletteOffset, data.end(), std::minstd_rand(format.depth));
  Put(data, 0, 'B' | 'M' << 8, 2);
  Put(data, 2, data.size());
  Put(data, 10, pixelOffset);
  Put(data, 14, format.headerSize);
  const size_t fieldSize = core ? 2 : 4;
  Put(data, 18, format.width, fieldSize);
  Put(data, 18 + fieldSize, format.height, fieldSize);
  Put(data, 18 + 2 * fieldSize, 1, 2);
  Put(data, 20 + 2 * fieldSize, format.depth, 2);
  return data;
}

Object Decode(const Data& data) {
  const std::string path = TemporaryPath("picture.bmp");
  WriteFile(path, std::string(data.begin(), data.end()));
  return Own(FolderItemOpenImage(FolderItemAt(path)));
}

PixelGrid DecodedByGdk(const Data& data) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  EXPECT_TRUE(gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr));
  EXPECT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
  PixelGrid grid = PixelsOf(gdk_pixbuf_loader_get_pixbuf(loader));
  g_object_unref(loader);
  // Bits outside kWhite take no part in the comparisons.
  for (uint32_t& color : grid.colors) color &= kWhite;
  return grid;
}

TEST(BmpFile, AgreesWithGdkAndRefusesEveryTruncation) {
  for (const int depth : {1, 4, 8, 24, 32}) {
    for (const Format& format : {Format{depth, 13, 3}, Format{depth, 8, -3},
                                 Format{depth, 3, 2, 12}, Format{depth, 5, 2, 108}}) {
      SCOPED_TRACE(testing::Message() << depth << " bits, width " << format.width);
      const Data data = MakeBmp(format);
      for (const bool supportsHiDPI : {false, true}) {
        ApplicationSetSupportsHiDPI(supportsHiDPI);
        EXPECT_TRUE(SamePixels(Rendering(Decode(data)), DecodedByGdk(data)));
      }
      // Tries each length from nothing to one byte short of the whole.
      for (auto end = data.begin(); end != data.end(); ++end) {
        ASSERT_FALSE(Decode(Data(data.begin(), end)));
      }
    }
  }
}

TEST(BmpFile, RefusesHeadersThatItCannotHonour) {
  // Each edit is made alone to a file of 24 bits, 13 by 3. A pixel offset of 20 falls inside the
  // header, and INT32_MIN is a height whose sign cannot be turned.
  const std::pair<size_t, int64_t> edits[] = {
      {10, 20}, {10, -1},        {14, 16}, {14, -1}, {18, 0}, {18, -13}, {18, 1 << 30},
      {22, 0},  {22, INT32_MIN}, {28, 16}, {28, 0},  {30, 1}, {30, 3},
  };
  for (const auto& [offset, value] : edits) {
    Data data = MakeBmp({});
    Put(data, offset, value);
    EXPECT_FALSE(Decode(data)) << value << " at " << offset;
  }
  Data bitFields = MakeBmp({32});
  // The pixels start at 54, right after the header, which leaves no room for masks, so the usual
  // channel order is expected.
  Put(bitFields, 30, 3);
  EXPECT_TRUE(SamePixels(Rendering(Decode(bitFields)), DecodedByGdk(MakeBmp({32}))));
}

// The masks come in the header when it is long enough, else right after it.
TEST(BmpFile, TakesTheChannelsOfBitFieldsWhereTheirMasksSay) {
  constexpr int64_t kRedGreenBlueMasks[] = {0xFF, 0xFF00, 0xFF0000};
  Data inHeader = MakeBmp({32, 5, 3, 124});
  Put(inHeader, 30, 3);
  for (size_t i = 0; i < 3; ++i) Put(inHeader, 54 + 4 * i, kRedGreenBlueMasks[i]);
  Data afterHeader = MakeBmp({32, 5, -3});
  Put(afterHeader, 30, 3);
  // Makes room for three masks of four bytes, which moves the pixels from 54 to 66; the pixel
  // offset and the file size are then brought into line.
  afterHeader.insert(afterHeader.begin() + 54, 12, 0);
  for (size_t i = 0; i < 3; ++i) Put(afterHeader, 54 + 4 * i, kRedGreenBlueMasks[i]);
  Put(afterHeader, 10, 66);
  Put(afterHeader, 2, afterHeader.size());
  for (const Data& data : {inHeader, afterHeader}) {
    const PixelGrid pixels = DecodedByGdk(data);
    Data uncompressed = data;
    Put(uncompressed, 30, 0);
    // Unless the masks change the picture, agreeing with it would not show that they were read.
    ASSERT_NE(pixels.colors, DecodedByGdk(uncompressed).colors);
    EXPECT_TRUE(SamePixels(Rendering(Decode(data)), pixels));
  }
}

TEST(BmpFile, OneBitWithoutAPaletteIsBlackAndWhite) {
  Data data = MakeBmp({1, 4, 1});
  // Puts the pixels where the palette would begin, leaving it no room. The highest bit is the
  // leftmost pixel, so the bits read 1, 0, 1, 1, and the clear one is black.
  Put(data, 10, 54);
  data[54] = 0b1011'0000;
  EXPECT_THAT(Rendering(Decode(data)).Sketch(), ElementsAre(".#.."));
}

}  // namespace
}  // namespace test
