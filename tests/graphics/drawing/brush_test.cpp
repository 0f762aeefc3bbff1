/*
 * Fills sheets through gradient and picture brushes and checks the pixels, often as a sketch with
 * one letter per pixel and a dot where nothing was painted. A brush stays on its graphics object
 * for later fills, so the steps of a test build on one another. FilledRow starts a fresh page
 * first, so its row shows one fill alone.
 */
#include "tests/support/pixels.h"

namespace test {
namespace {

// Red for the first half, then blue.
void SetTwoToneGradient(RuntimeObject* g, double length) {
  // Both stops lie at 0.5, which makes a hard edge instead of a blend: a length of 4 gives RRBB,
  // with blue going on beyond it.
  GraphicsLinearGradientBrushSetter(g, 0, 0, length, 0, Array<double>{0.5, 0.5},
                                    ColorArray({kRed, kBlue}));
}

std::string FilledRow(const Sheet& sheet, RuntimeObject* g) {
  RuntimeGraphicsNextPage(sheet.g);
  // Wide enough to cover the row from a shifted origin too, which leaves the clip as the sole
  // limit.
  RuntimeGraphicsFillRect(g, -50, 0, 100, 1);
  return sheet.Pixels().Sketch()[0];
}

TEST(Brushes, GradientsBlendTheirStopsAndIgnoreTransparency) {
  const Sheet sheet(NewAlphaPicture(101, 101));
  GraphicsTransparencySetter(sheet.g, 80);
  // The ends sit on pixel centres: pixel 0 is at 0.5, pure red, and pixel 25 at 25.5, a quarter of
  // the way, hence 0xBF0040.
  GraphicsLinearGradientBrushSetter(sheet.g, 0.5, 0, 100.5, 0, Array<double>{0, 1},
                                    ColorArray({kRed, kBlue}));
  RuntimeGraphicsFillRect(sheet.g, 0, 0, 101, 1);
  EXPECT_TRUE(SameColor(sheet.At(0, 0), kRed));
  EXPECT_TRUE(SameColor(sheet.At(25, 0), 0xBF0040));

  GraphicsRadialGradientBrushSetter(sheet.g, 50.5, 50.5, 50.5, 50.5, 10, 30, Array<double>{0, 1},
                                    ColorArray({kGreen, kClear | kGreen}));
  RuntimeGraphicsFillRect(sheet.g, 0, 1, 101, 100);
  EXPECT_EQ(sheet.At(55, 50), kGreen);
  EXPECT_TRUE(SameColor(sheet.At(50, 70), 0x8000FF00));
  EXPECT_EQ(sheet.At(90, 50), kClear);
}

TEST(Brushes, StayAnchoredAtTheClipInForceWhenTheyWereSet) {
  const Sheet sheet(10, 1);
  Graphics_ClipToRectangle(sheet.g, 2, 0, 8, 1);
  SetTwoToneGradient(sheet.g, 4);
  EXPECT_EQ(FilledRow(sheet, sheet.g), "..RRBBBBBB");

  Graphics_SaveState(sheet.g);
  // This clip replaces the old one, but the gradient still starts at 2; pixels 0 and 1 lie before
  // it and take the first colour.
  Graphics_ClipToRectangle(sheet.g, 0, 0, 10, 1);
  EXPECT_EQ(FilledRow(sheet, sheet.g), "RRRRBBBBBB");
  Graphics_RestoreState(sheet.g);
  EXPECT_EQ(FilledRow(sheet, Own(RuntimeGraphicsClip(sheet.g, 5, 0, 4, 1))), ".....RRBB.");
  const Object outer = Own(RuntimeGraphicsClip(sheet.g, 5, 0, 4, 1));
  // The inner clip starts at 5 - 1 = 4 and so does its gradient, RRBB over 4 to 7; the outer clip
  // cuts off pixel 4.
  EXPECT_EQ(FilledRow(sheet, Own(RuntimeGraphicsClip(outer, -1, 0, 4, 1))), ".....RBB..");
  EXPECT_EQ(FilledRow(sheet, sheet.g), "..RRBBBBBB");
}

TEST(Brushes, BadStopsRaiseAndKeepTheOldBrush) {
  const Sheet sheet(4, 1);
  SetTwoToneGradient(sheet.g, 4);
  GraphicsLinearGradientBrushSetter(sheet.g, 0, 0, 1, 0, nullptr, ColorArray({kGreen}));
  EXPECT_RAISED("NilObjectException");
  GraphicsLinearGradientBrushSetter(sheet.g, 0, 0, 1, 0, Array<double>{0}, nullptr);
  EXPECT_RAISED("NilObjectException");
  GraphicsRadialGradientBrushSetter(sheet.g, 0, 0, 0, 0, 0, 9, Array<double>{0, 1},
                                    ColorArray({kGreen}));
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(FilledRow(sheet, sheet.g), "RRBB");
  GraphicsRemoveBrush(sheet.g);
  EXPECT_EQ(FilledRow(sheet, sheet.g), "####");
}

TEST(Brushes, PicturesExtendByTheirMode) {
  const std::pair<int64_t, const char*> modes[] = {
      {0, "RB....."}, {1, "RBBBBBB"}, {2, "RBRBRBR"}, {3, "RBBRRBB"}, {9, "RB....."}};
  const Sheet sheet(7, 1);
  for (const auto& [mode, row] : modes) {
    Object tile = SolidPicture(2, 1, kBlue);
    Fill(PictureGraphics(tile), kRed, {0, 0, 1, 1});
    GraphicsPictureBrushSetter(sheet.g, tile, mode);
    // Drops the test's own reference, so the brush has to keep the picture alive.
    tile = nullptr;
    EXPECT_EQ(FilledRow(sheet, sheet.g), row);
  }
}

TEST(Brushes, APictureThatPaintsWithItselfPaintsItselfAsItWas) {
  for (Object picture : {NewPicture(3, 8), NewAlphaPicture(3, 8)}) {
    const Sheet sheet(std::move(picture));
    Fill(sheet.g, kRed, {0, 0, 3, 4});
    Fill(sheet.g, kBlue, {0, 4, 3, 4});
    // Anchors the brush at row 2, so row 6 takes row 4's old blue. Read during the fill, row 4
    // would already be red and no blue would be left.
    Graphics_ClipToRectangle(sheet.g, 0, 2, 3, 6);
    GraphicsPictureBrushSetter(sheet.g, sheet.picture, 0);
    RuntimeGraphicsFillRect(sheet.g, 0, 2, 3, 6);
    EXPECT_THAT(sheet.Pixels().Sketch(),
                ElementsAre("RRR", "RRR", "RRR", "RRR", "RRR", "RRR", "BBB", "BBB"));
  }
}

TEST(Brushes, AnImageSetGivesTheImageForTheScale) {
  const Sheet sheet(4, 4);
  GraphicsSetScaleX(sheet.g, 2);
  GraphicsPictureBrushSetter(
      sheet.g, NewImageSet(2, 2, {SolidPicture(2, 2, kRed), SolidPicture(4, 4, kBlue)}), 2);
  EXPECT_EQ(FilledRow(sheet, sheet.g), "BBBB");
}

// Half red and half blue, in one pixel per point and in two.
Object TwoToneImageSet() {
  const Object small = SolidPicture(2, 1, kBlue);
  Fill(PictureGraphics(small), kRed, {0, 0, 1, 1});
  const Object large = SolidPicture(4, 2, kBlue);
  Fill(PictureGraphics(large), kRed, {0, 0, 2, 2});
  return NewImageSet(2, 1, {small, large});
}

TEST(Brushes, AnImageSetTilesAtItsOwnSizeWhicheverImageItGives) {
  const Sheet doubled(16, 2);
  GraphicsSetScaleX(doubled.g, 2);
  GraphicsSetScaleY(doubled.g, 2);
  GraphicsPictureBrushSetter(doubled.g, TwoToneImageSet(), 2);
  // Eight points are 16 pixels here and a tile of 2 points is 4, so RRBB repeats four times.
  RuntimeGraphicsFillRect(doubled.g, 0, 0, 8, 1);
  EXPECT_THAT(doubled.Pixels().Sketch(), ElementsAre("RRBBRRBBRRBBRRBB", "RRBBRRBBRRBBRRBB"));

  const Sheet sheet(8, 1);
  GraphicsPictureBrushSetter(sheet.g, NewImageSet(2, 1, {SolidPicture(4, 2, kRed)}), 0);
  EXPECT_EQ(FilledRow(sheet, sheet.g), "RR......");
}

}  // namespace
}  // namespace test
