/*
 * Draws through the Graphics that RuntimeGraphicsClip hands out and compares the pixels that reach
 * the sheet with boxes worked out by hand, or with the same painting on a sheet of the clip's
 * size. Such a clip counts from its own corner and confines drawing to its box and its parent's,
 * whereas Graphics_ClipToRectangle and Graphics_ClipToPath change the Graphics they are called on.
 */
#include "tests/support/pixels.h"

namespace test {
namespace {

constexpr PixelBox kEverywhere{-100, -100, 300, 300};

// In a nested call the handles of the outer clips go at the end of the statement while the
// innermost is still drawn on, so a clip has to work without the caller holding its parent.
Object Clip(RuntimeObject* g, const PixelBox& box) {
  return Own(RuntimeGraphicsClip(g, box.x, box.y, box.width, box.height));
}

Object RectPath(const PixelBox& box) {
  Object path = New("GraphicsPath");
  BezierPathAddRect(path, box.x, box.y, box.width, box.height);
  return path;
}

TEST(Clips, NestedOnesAddTheirOffsetsAndIntersect) {
  const Sheet sheet(50, 50);
  // The offsets add up to 5 + 10 + 2 = 17 across and 5 - 2 + 0 = 3 down. What is left runs from 17
  // to 35 across, where the first clip ends, and from 5 to 15 down. Width and height still report
  // the 40 by 12 asked for.
  const Object inner = Clip(Clip(Clip(sheet.g, {5, 5, 30, 30}), {10, -2, 40, 20}), {2, 0, 40, 12});
  EXPECT_EQ(graphicsWidthGetter(inner, 0), 40);
  EXPECT_EQ(graphicsHeightGetter(inner, 0), 12);
  Fill(inner, kRed, kEverywhere);
  Fill(inner, kBlue, {1, 3, 2, 2});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{17, 5, 18, 10}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{18, 6, 2, 2}));
  EXPECT_EQ(graphicsPixelGetter(inner, 1, 3), kBlue);

  Fill(Clip(inner, {60, 0, 5, 5}), kGreen, kEverywhere);
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), PixelBox{});
}

TEST(Clips, CutByTheirParentStillDrawFromTheirOwnCorner) {
  const Sheet sheet(50, 50);
  // The corner is at (5, 5) on the sheet though nothing shows before (10, 10). Point (5, 12) is
  // therefore (10, 17) on the sheet, not (15, 22).
  const Object inner = Clip(Clip(sheet.g, {10, 10, 30, 30}), {-5, -5, 20, 20});
  graphicsForeColorSetter(inner, kBlue);
  // Element 0 of the array is no coordinate; the pairs of x and y start at index 1.
  graphicsFillPolygon(inner, Array<double>{0, 5, 12, 9, 12, 9, 16, 5, 16});
  Fill(inner, kRed, {5, 5, 4, 4});
  Graphics_ClipToRectangle(inner, 10, 5, 5, 15);
  Fill(inner, kGreen, kEverywhere);
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{10, 10, 4, 4}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{10, 17, 4, 4}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{15, 10, 5, 15}));
}

TEST(Clips, EveryOperationLandsAsOnAPictureOfItsOwn) {
  const Object stamp = SolidPicture(30, 30, kBlue);
  Fill(PictureGraphics(stamp), kGreen, {0, 0, 6, 6});
  const auto paint = [&](RuntimeObject* g) {
    RuntimeGraphicsDrawLine(g, -5, 3, 70, 9);
    RuntimeGraphicsDrawRect(g, 2, 12, 10, 10);
    RuntimeGraphicsDrawOval(g, 14, 12, 10, 10);
    RuntimeGraphicsFillOval(g, 26, 12, 10, 10);
    RuntimeGraphicsDrawRoundRect(g, 38, 12, 10, 10, 4, 4);
    RuntimeGraphicsFillRoundRect(g, 50, 12, 20, 10, 4, 4);
    RuntimeGraphicsDrawFocusRing(g, 2, 24, 10, 10);
    graphicsFillPolygon(g, Array<double>{0, 14, 24, 24, 24, 14, 34});
    GraphicsDrawBezier(g, RectPath({26, 24, 10, 10}), true, true);
    RuntimeGraphicsClearRect(g, 28, 26, 3, 3);
    graphicsPixelSetter(g, 40, 26, kRed);
    RuntimeGraphicsDrawString(g, Str("Text"), 2, 46, 0);
    RuntimeGraphicsDrawString(g, Str("a b c"), 30, 46, 10);
    graphicsDrawNoteIcon(g, -10, 45);
    DrawPicture(g, stamp, 45, 45);
  };
  const Sheet alone(60, 60);
  paint(alone.g);
  const Sheet sheet(100, 100);
  paint(Clip(sheet.g, {20, 30, 60, 60}));
  EXPECT_TRUE(SamePixels(sheet.Pixels().Part({20, 30, 60, 60}), alone.Pixels(), 2));
  // The line touches both side edges, and the stamp, 30 high from 45, is cut at 60, which is 90 on
  // the sheet. Ink outside the clip would widen this box, which comparing the part alone cannot
  // show.
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{20, 33, 60, 57}));
}

TEST(Clips, AreScaledAboutTheirOwnCorner) {
  const auto paint = [](RuntimeObject* g) {
    Graphics_Scale(g, 2, 3);
    Fill(g, kRed, {1, 2, 4, 3});
    graphicsForeColorSetter(g, kBlue);
    graphicsFillPolygon(g, Array<double>{0, 6, 1, 9, 1, 9, 2, 6, 2});
    // The clip's own edges are not enlarged.
    Fill(g, kGreen, {14, 0, 100, 100});
  };
  const Sheet alone(30, 30);
  paint(alone.g);
  const Sheet sheet(60, 60);
  paint(Clip(sheet.g, {20, 10, 30, 30}));
  EXPECT_TRUE(SamePixels(sheet.Pixels().Part({20, 10, 30, 30}), alone.Pixels()));
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{22, 16, 8, 9}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{32, 13, 6, 3}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{48, 10, 2, 30}));
}

TEST(Clips, MoveTheirOwnClipRectangleWithTheirTransformation) {
  const auto paint = [](RuntimeObject* g) {
    // Set before the transformation and still carried along by it: 2 + 1 * 2 = 4 and 1 + 1 * 2 =
    // 3, with 4 by 3 doubled to 8 by 6.
    Graphics_ClipToRectangle(g, 1, 1, 4, 3);
    Graphics_Translate(g, 2, 1);
    Graphics_Scale(g, 2, 2);
    Fill(g, kRed, kEverywhere);
  };
  const Sheet alone(30, 30);
  paint(alone.g);
  EXPECT_EQ(alone.Pixels().InkBox(), (PixelBox{4, 3, 8, 6}));
  const Sheet sheet(60, 60);
  paint(Clip(sheet.g, {20, 10, 30, 30}));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{24, 13, 8, 6}));
}

TEST(Clips, StartFromTheParentsStateButOpaqueAndLeaveItAlone) {
  const Sheet sheet(20, 4);
  graphicsForeColorSetter(sheet.g, kRed);
  GraphicsTransparencySetter(sheet.g, 50);
  Graphics_ClipToPath(sheet.g, RectPath({0, 0, 3, 4}));
  // Takes over the parent's red, but neither its transparency nor its path, which ends at 3 while
  // this clip begins at 10.
  const Object clip = Clip(sheet.g, {10, 0, 5, 4});
  RuntimeGraphicsFillRect(clip, 0, 0, 2, 4);
  Fill(clip, kBlue, {2, 0, 9, 4});
  // The parent has kept its red, its half transparency and its path, so this paints columns 0 to 2
  // in half red over white, 0xFF8080.
  RuntimeGraphicsFillRect(sheet.g, 0, 0, 20, 4);
  EXPECT_EQ(sheet.Pixels().Sketch()[0], "+++.......RRBBB.....");
  EXPECT_TRUE(SameColor(sheet.At(0, 0), 0xFF8080));
}

TEST(Clips, AreInPointsOnAScaledGraphics) {
  const Sheet sheet(40, 40);
  GraphicsSetScaleX(sheet.g, 2);
  GraphicsSetScaleY(sheet.g, 2);
  const Object clip = Clip(sheet.g, {2, 3, 10, 10});
  EXPECT_EQ(graphicsWidthGetter(clip, 0), 10);
  Fill(clip, kRed, kEverywhere);
  // Asks for 5 points from 8, but the clip ends at 10, so 2 points or 4 pixels are left, at (2 +
  // 8) * 2 = 20.
  Graphics_ClipToRectangle(clip, 8, 1, 5, 2);
  Fill(clip, kBlue, kEverywhere);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{4, 6, 20, 20}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{20, 8, 4, 4}));
}

// No window reaches beyond 32767 points, but a Graphics of small scale factors does.
TEST(Clips, FarOutConfineWhereTheScaleBringsThem) {
  const Sheet sheet(200, 20);
  GraphicsSetScaleX(sheet.g, 1.0 / 256);
  GraphicsSetScaleY(sheet.g, 1.0 / 256);
  // 35840 / 256 = 140 and 2560 / 256 = 10, so the clip lies on the sheet although its left edge is
  // past 32767.
  const Object clip = Clip(sheet.g, {35840, 256, 2560, 2560});
  Fill(clip, kRed, {-100000, -100000, 1000000, 1000000});
  Fill(clip, kBlue, {1280, 0, 256, 256});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{140, 1, 10, 10}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{145, 1, 1, 1}));
}

TEST(Clips, InPlaceOnesReplaceEachOther) {
  const Sheet sheet(20, 20);
  Graphics_ClipToRectangle(sheet.g, 10.7, 5.2, 3.9, 3.9);
  Fill(sheet.g, kRed, kEverywhere);
  // Takes the place of the rectangle above. The two do not overlap, so an intersection would leave
  // no blue.
  Graphics_ClipToPath(sheet.g, RectPath({1, 1, 4, 4}));
  DrawPicture(sheet.g, SolidPicture(20, 20, kBlue), 0, 0);
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{10, 5, 4, 4}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{1, 1, 4, 4}));

  // A path without segments has no inside and hides everything instead of lifting the clip.
  Graphics_ClipToPath(sheet.g, New("GraphicsPath"));
  Fill(sheet.g, kGreen, kEverywhere);
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), PixelBox{});
  Graphics_ClipToRectangle(sheet.g, 0, 0, 1, 1);
  Fill(sheet.g, kGreen, kEverywhere);
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{0, 0, 1, 1}));
}

TEST(Clips, RefuseRotationAndPaths) {
  const Sheet sheet(20, 20);
  const Object clip = Clip(sheet.g, {0, 0, 10, 10});
  Graphics_Rotate(clip, 1, 0, 0);
  EXPECT_RAISED("UnsupportedOperationException",
                "Cannot Rotate coordinates on a clipped Graphics from Graphics.Clip");
  Graphics_ClipToPath(clip, RectPath({0, 0, 1, 1}));
  EXPECT_RAISED("UnsupportedOperationException",
                "Cannot clip path to an already clipped Graphics from Graphics.Clip");
  Graphics_ClipToPath(sheet.g, nullptr);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
