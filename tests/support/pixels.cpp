/*
 * Turns pictures, pixbufs and the screen into PixelGrids, and compares, measures and prints those.
 * Each source goes through Tabulate, which asks for one colour per position and stores them row by
 * row. Since all grids hold the same 0xTTRRGGBB colours, one from the screen can be compared with
 * one from a picture. GdkPixbuf stores opacity instead of transparency, so the top byte is
 * inverted whenever pixels pass to or from it.
 */
#include "tests/support/pixels.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "tests/support/desktop.h"

namespace test {
namespace {

// The rows must be the outer loop, since PixelGrid::At finds a pixel at y * width + x.
PixelGrid Tabulate(int width, int height, const std::function<uint32_t(int, int)>& colorAt) {
  PixelGrid grid{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) grid.colors.push_back(colorAt(x, y));
  }
  return grid;
}

// `right` and `bottom` lie one past the last match. Matches at (2, 3) and (5, 4) give left 2, top
// 3, right 6 and bottom 5, so a box of 4 x 2 at (2, 3). Any match makes `right` at least 1, so 0
// means that there was none.
PixelBox BoxWhere(const PixelGrid& grid, const std::function<bool(uint32_t)>& matches) {
  int left = grid.width;
  int top = grid.height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (!matches(grid.At(x, y))) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  return right == 0 ? PixelBox{} : PixelBox{left, top, right - left, bottom - top};
}

// Colours must match exactly, transparency included: a wholly transparent red is '+', not ' '.
char Symbol(uint32_t color) {
  switch (color) {
    case kWhite: return '.';
    case kBlack: return '#';
    case kRed: return 'R';
    case kGreen: return 'G';
    case kBlue: return 'B';
    case kClear: return ' ';
    default: return '+';
  }
}

// Index 0 is blue, 1 green, 2 red and 3 transparency. The cast keeps the low byte: for 0xFF8040
// and index 1, the shift gives 0xFF80 and the cast 0x80.
int Channel(uint32_t color, int index) { return static_cast<uint8_t>(color >> 8 * index); }

}  // namespace

std::ostream& operator<<(std::ostream& stream, const PixelBox& box) {
  return stream << box.width << " x " << box.height << " at (" << box.x << ", " << box.y << ")";
}

// The box must lie inside the grid. At checks only the index into `colors`, so a column past the
// right edge reads from the next row.
PixelGrid PixelGrid::Part(const PixelBox& box) const {
  return Tabulate(box.width, box.height, [&](int x, int y) { return At(box.x + x, box.y + y); });
}

PixelBox PixelGrid::InkBox(uint32_t background) const {
  return BoxWhere(*this, [=](uint32_t color) { return color != background; });
}

PixelBox PixelGrid::BoxOf(uint32_t wanted) const {
  return BoxWhere(*this, [=](uint32_t color) { return color == wanted; });
}

std::vector<std::string> PixelGrid::Sketch() const {
  std::vector<std::string> rows(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rows[y] += Symbol(At(x, y));
  }
  return rows;
}

void PixelGrid::SaveAsPng(const std::string& path) const {
  std::vector<guchar> bytes;
  for (const uint32_t color : colors) {
    // The exclusive or flips the top byte, which turns transparency into opacity, and the channel
    // order writes red, green, blue, alpha. Opaque red 0x00FF0000 becomes 0xFFFF0000 and then the
    // bytes FF 00 00 FF.
    for (const int channel : {2, 1, 0, 3}) bytes.push_back(Channel(color ^ kClear, channel));
  }
  // The pixbuf borrows `bytes` without copying, so the vector must outlive it. Rows are 4 * width
  // bytes apart, with no padding.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(bytes.data(), GDK_COLORSPACE_RGB, true, 8, width,
                                               height, 4 * width, nullptr, nullptr);
  EXPECT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr)) << path;
  g_object_unref(pixbuf);
}

PixelGrid PixelsOf(RuntimeObject* picture) {
  const Object graphics = PictureGraphics(picture);
  return Tabulate(pictureWidthGetter(picture), pictureHeightGetter(picture),
                  [&](int x, int y) { return graphicsPixelGetter(graphics, x, y); });
}

PixelGrid PixelsOf(GdkPixbuf* pixbuf) {
  return Tabulate(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), [&](int x, int y) {
    // Rows may be padded, so the row offset comes from the rowstride and not from the width.
    const guchar* pixel = gdk_pixbuf_read_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                          x * gdk_pixbuf_get_n_channels(pixbuf);
    // A fourth byte exists only with an alpha channel; without one, the pixel counts as opaque.
    const uint32_t transparency = gdk_pixbuf_get_has_alpha(pixbuf) ? 255 - pixel[3] : 0;
    return transparency << 24 | pixel[0] << 16 | pixel[1] << 8 | pixel[2];
  });
}

PixelGrid ScreenPixels(const Area& area) {
  GdkWindow* root = gdk_get_default_root_window();
  const int scale = gdk_window_get_scale_factor(root);
  // GDK takes logical units here but returns device pixels. At scale 2, an area 40 wide is asked
  // for as 20 and comes back 40 wide.
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, area.left / scale, area.top / scale,
                                                 area.width / scale, area.height / scale);
  const PixelGrid grid = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  return grid;
}

PixelGrid ExportedPixels(RuntimeObject* picture) {
  constexpr int32_t kPixbufHandle = 3;
  auto* pixbuf = static_cast<GdkPixbuf*>(PictureCopyOSHandle(picture, kPixbufHandle));
  // No pixbuf gives a grid of 0 x 0, which SamePixels reports as a wrong size.
  if (!pixbuf) return {};
  const PixelGrid pixels = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  return pixels;
}

PixelGrid Rendering(RuntimeObject* picture) {
  const Sheet sheet(NewAlphaPicture(pictureWidthGetter(picture), pictureHeightGetter(picture)));
  DrawPicture(sheet.g, picture, 0, 0);
  return sheet.Pixels();
}

// Channels are compared one by one because the numbers mislead: 0x000100 and 0x0000FF are 1 apart
// as integers, but their blue differs by 255.
testing::AssertionResult SameColor(uint32_t actual, uint32_t expected, int tolerance) {
  for (int channel = 0; channel < 4; ++channel) {
    if (std::abs(Channel(actual, channel) - Channel(expected, channel)) > tolerance) {
      // An AssertionResult formats each value separately, so std::hex and both colours share one
      // Message.
      return testing::AssertionFailure()
             << (testing::Message() << std::hex << actual << " instead of " << expected);
    }
  }
  return testing::AssertionSuccess();
}

// The sizes are compared first, so that the same index means the same place in both grids. It
// stops at the first difference, going row by row.
testing::AssertionResult SamePixels(const PixelGrid& actual, const PixelGrid& expected,
                                    int tolerance) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return testing::AssertionFailure() << "the size is " << actual.width << " x " << actual.height;
  }
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      testing::AssertionResult same = SameColor(actual.At(x, y), expected.At(x, y), tolerance);
      if (!same) return same << " at (" << x << ", " << y << ")";
    }
  }
  return testing::AssertionSuccess();
}

void Fill(RuntimeObject* graphics, uint32_t color, const PixelBox& box) {
  graphicsForeColorSetter(graphics, color);
  RuntimeGraphicsFillRect(graphics, box.x, box.y, box.width, box.height);
}

Object SolidPicture(int width, int height, uint32_t color) {
  const Sheet sheet(width, height);
  Fill(sheet.g, color, {0, 0, width, height});
  return sheet.picture;
}

}  // namespace test
