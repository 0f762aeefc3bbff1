/*
 * Draws small pictures onto sheets and compares the pixels, mostly as sketches with one character
 * per pixel. Stripes gives a source whose four columns all differ, so a shift, crop or stretch
 * shows in the letters. OverRed lays a picture on a red ground of its own width, where see-through
 * pixels read as R. Calls with source and destination extents go through
 * RuntimeGraphicsDrawPicture, plain placements through DrawPicture.
 */
#include <cairo.h>

#include "tests/support/pixels.h"
#include "vell/application.h"

namespace test {
namespace {

constexpr double kOmitted = kOmittedPictureExtent;

// One row: red, green, blue, black.
Object Stripes() {
  const Sheet sheet(4, 1);
  int x = 0;
  for (const uint32_t color : {kRed, kGreen, kBlue, kBlack}) Fill(sheet.g, color, {x++, 0, 1, 1});
  return sheet.picture;
}

std::string OverRed(RuntimeObject* picture) {
  const Sheet sheet(SolidPicture(pictureWidthGetter(picture), 1, kRed));
  DrawPicture(sheet.g, picture, 0, 0);
  return sheet.Pixels().Sketch()[0];
}

TEST(DrawPicture, MapsTheSourceOntoTheDestination) {
  struct Case {
    double x, width, sourceX, sourceWidth;
    const char* row;
  };
  // Four source pixels over a width of 8 take two pixels each. A source that starts at -2 has
  // nothing in its first two columns, so pixels 0 to 3 stay white and red begins at pixel 4.
  const Case cases[] = {
      {1, kOmitted, 0, kOmitted, ".RGB#....."},
      {1, 2, 1, kOmitted, ".GB......."},
      {0, 8, 0, 4, "RRGGBB##.."},
      {0, kOmitted, 2, 2, "BB##......"},
      {0, 8, -2, 4, "....RRGG.."},
      {0, 8, 2, 4, "BB##......"},
      {0, 8, 9, 4, ".........."},
      {0, -3, 0, 4, ".........."},
      {0, 40000, 0, 4, "RRRRRRRRRR"},
  };
  for (const Case& c : cases) {
    const Sheet sheet(10, 1);
    // Smoothing would mix neighbouring stripes at their edges, and the mixed pixels would have no
    // letter of their own.
    GraphicsAntiAliasSetter(sheet.g, false);
    RuntimeGraphicsDrawPicture(sheet.g, Stripes(), c.x, 0, c.width, kOmitted, c.sourceX, 0,
                               c.sourceWidth, kOmitted);
    EXPECT_EQ(sheet.Pixels().Sketch()[0], c.row);
  }
}

TEST(DrawPicture, SmoothsByTheQualityAndBlendsByTheTransparency) {
  const Sheet sheet(8, 3);
  RuntimeGraphicsDrawPicture(sheet.g, Stripes(), 0, 0, 8, 1, 0, 0, 4, 1);
  GraphicsAntiAliasModeSetter(sheet.g, 0);
  RuntimeGraphicsDrawPicture(sheet.g, Stripes(), 0, 1, 8, 1, 0, 0, 4, 1);
  GraphicsTransparencySetter(sheet.g, 50);
  DrawPicture(sheet.g, Stripes(), 0, 2);
  // The centre of pixel 1 lies at 0.75 in the source, a quarter of the way from the centre of red
  // (0.5) to that of green (1.5): three quarters red and one quarter green.
  EXPECT_TRUE(SameColor(sheet.At(1, 0), 0xBF4000));
  EXPECT_EQ(sheet.At(1, 1), kRed);
  EXPECT_TRUE(SameColor(sheet.At(0, 2), 0xFF7F7F));
}

TEST(DrawPicture, KeepsToItsPixelsOnWholePixelsAndSharesThemBetween) {
  const Sheet sheet(6, 2);
  DrawPicture(sheet.g, Stripes(), 1, 0);
  DrawPicture(sheet.g, Stripes(), 1.5, 1);
  const std::vector<std::string> rows = sheet.Pixels().Sketch();
  EXPECT_EQ(rows[0], ".RGB#.");
  // The picture covers 1.5 to 5.5, so it touches pixels 1 to 5 and each of them is a mixture.
  EXPECT_EQ(rows[1], ".+++++");
}

TEST(DrawPicture, IsCroppedByAClipAndNotSqueezed) {
  const Sheet sheet(6, 1);
  DrawPicture(Own(RuntimeGraphicsClip(sheet.g, 1, 0, 2, 1)), Stripes(), 0, 0);
  EXPECT_EQ(sheet.Pixels().Sketch()[0], ".RG...");
}

TEST(DrawPicture, ScrollsAPictureWithinItself) {
  const Sheet sheet(8, 8);
  Fill(sheet.g, kRed, {0, 0, 8, 1});
  // Source and target are the same pixels. Reading rows that were just written would carry the red
  // down to the last row.
  DrawPicture(sheet.g, sheet.picture, 0, 1);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{0, 0, 8, 2}));
}

TEST(DrawPicture, LetsTheBackgroundShowThroughAndNoticesChanges) {
  const Sheet alpha(NewAlphaPicture(3, 1));
  Fill(alpha.g, kBlue, {1, 0, 1, 1});
  EXPECT_EQ(OverRed(alpha.picture), "RBR");

  const Sheet keyed(3, 1);
  Fill(keyed.g, kBlue, {1, 0, 1, 1});
  pictureTransparentSetter(keyed.picture, 0, 1);
  EXPECT_EQ(OverRed(keyed.picture), "RBR");
  Fill(keyed.g, kGreen, {2, 0, 1, 1});
  EXPECT_EQ(OverRed(keyed.picture), "RBG");

  // From here on cairo can change the pixels without any call that tells the picture. The drawing
  // before cairo_fill gives a remembered rendering the chance to go stale, which the one after it
  // would show.
  auto* cr = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(keyed.g, 7));
  EXPECT_EQ(OverRed(keyed.picture), "RBG");
  cairo_rectangle(cr, 1, 0, 1, 1);
  cairo_fill(cr);
  EXPECT_EQ(OverRed(keyed.picture), "RGG");
  pictureTransparentSetter(keyed.picture, 0, 0);
  EXPECT_EQ(OverRed(keyed.picture), ".GG");
}

TEST(DrawPicture, LeavesAHandedOutContextWithThePenOfTheGraphics) {
  const Sheet sheet(20, 20);
  auto* cr = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(sheet.g, 7));
  graphicsPenWidthSetter(sheet.g, 0, 6);
  graphicsPenHeightSetter(sheet.g, 0, 6);
  DrawPicture(sheet.g, Stripes(), 0, 0);
  cairo_move_to(cr, 0, 10);
  cairo_line_to(cr, 20, 10);
  cairo_stroke(cr);
  // A line of width 6 around y = 10 covers rows 7 to 12. Column 10 lies clear of the stripes,
  // which end at column 4.
  EXPECT_EQ(sheet.Pixels().Part({10, 0, 1, 20}).InkBox().height, 6);
}

TEST(DrawPicture, TakesTheImageOfASetThatSuitsTheScale) {
  const Object set = NewImageSet(4, 4, {SolidPicture(4, 4, kRed), SolidPicture(8, 8, kBlue)});
  const Sheet sheet(20, 20);
  DrawPicture(sheet.g, set, 0, 0);
  GraphicsSetScaleX(sheet.g, 2);
  GraphicsSetScaleY(sheet.g, 2);
  DrawPicture(sheet.g, set, 5, 5);
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{0, 0, 4, 4}));
  // At scale 2 the place 5, 5 becomes pixel 10, 10 and the size of 4 becomes 8, which the blue
  // image fills pixel for pixel.
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{10, 10, 8, 8}));
}

TEST(DrawPicture, HeedsTheResolutionOnlyInAHiDpiApplication) {
  const Object picture = SolidPicture(8, 8, kRed);
  PictureHResSetter(picture, 0, 144);
  PictureVResSetter(picture, 0, 0);
  EXPECT_EQ(Rendering(picture).InkBox(kClear), (PixelBox{0, 0, 8, 8}));
  ApplicationSetSupportsHiDPI(true);
  // At 144 dots per inch, 8 pixels make 8 * 72 / 144 = 4 units of width. A resolution of 0 cannot
  // be divided by and leaves the height at 8.
  EXPECT_EQ(Rendering(picture).InkBox(kClear), (PixelBox{0, 0, 4, 8}));
}

}  // namespace
}  // namespace test
