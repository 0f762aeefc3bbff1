// Reading back what was drawn. Colours are the language's: 0xTTRRGGBB, TT being a transparency.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "standin/pictures.h"
#include "tests/support/runtime.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace test {

struct Area;

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kBlue = 0x0000FF;
inline constexpr uint32_t kClear = 0xFF000000;

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelBox&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const PixelBox& box);

// A copy of some pixels.
struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> colors;

  uint32_t At(int x, int y) const { return colors.at(y * width + x); }
  PixelGrid Part(const PixelBox& box) const;

  // The smallest box around all that differs from `background`; all zero if nothing does.
  PixelBox InkBox(uint32_t background = kWhite) const;

  // The smallest box around all of exactly that colour.
  PixelBox BoxOf(uint32_t color) const;

  // A line for each row: '.' white, '#' black, 'R', 'G', 'B', ' ' clear and '+' anything else.
  std::vector<std::string> Sketch() const;

  void SaveAsPng(const std::string& path) const;
};

// A mutable bitmap's own pixels, without its mask.
PixelGrid PixelsOf(RuntimeObject* picture);

PixelGrid PixelsOf(GdkPixbuf* pixbuf);

// What a bitmap, with its mask or alpha channel, hands to native code: exact, and not
// premultiplied.
PixelGrid ExportedPixels(RuntimeObject* picture);

// What the screen shows in an area from tests/support/desktop.h.
PixelGrid ScreenPixels(const Area& area);

// What drawing any Picture on a transparent one gives.
PixelGrid Rendering(RuntimeObject* picture);

// No channel may differ by more than `tolerance`.
testing::AssertionResult SameColor(uint32_t actual, uint32_t expected, int tolerance = 1);
testing::AssertionResult SamePixels(const PixelGrid& actual, const PixelGrid& expected,
                                    int tolerance = 0);

// Sets the fore colour and fills.
void Fill(RuntimeObject* graphics, uint32_t color, const PixelBox& box);

// Without an alpha channel.
Object SolidPicture(int width, int height, uint32_t color);

// A Picture to draw on, with its Graphics.
struct Sheet {
  Sheet(int width, int height) : Sheet(NewPicture(width, height)) {}
  explicit Sheet(Object bitmap) : picture(std::move(bitmap)), g(PictureGraphics(picture)) {}

  PixelGrid Pixels() const { return PixelsOf(picture); }
  uint32_t At(int x, int y) const { return graphicsPixelGetter(g, x, y); }

  Object picture;
  Object g;
};

}  // namespace test
