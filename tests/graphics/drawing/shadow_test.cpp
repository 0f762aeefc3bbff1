/*
 * Checks the shadows that a Graphics casts under its shapes, by the boxes and colours they leave
 * on small pictures. Two tests compare with a slow reference instead: ExpectedShadow draws the
 * shape on a larger picture without a shadow, blurs its opacities with BlurredOnce and cuts the
 * margin off again. The shadow must be set before the drawing that casts it. Colours carry
 * transparency in their top byte, so 0 there is opaque and 255 is clear.
 */
#include <functional>

#include "tests/support/pixels.h"

namespace test {
namespace {

using Drawing = std::function<void(RuntimeObject*)>;

constexpr int kSide = 60;
// The margin keeps what is drawn just outside the area, so that it can blur into it: of a
// rectangle that starts at x = -20, the columns from -15 on take part.
constexpr int kMargin = 15;

// One pass of the box blur, the slow way, over the opacities of the area and its margin.
std::vector<int> BlurredOnce(const std::vector<int>& source, int fullSide) {
  std::vector<int> result = source;
  // The window runs from 4 before a pixel to 5 after it, so the loops stop 5 short of the far
  // edges: at fullSide - 6 the last index read is fullSide - 1. The cells around the rim keep
  // their source values.
  for (int y = 5; y < fullSide - 5; ++y) {
    for (int x = 5; x < fullSide - 5; ++x) {
      int sum = 0;
      for (int i = 0; i < 100; ++i) sum += source[(y - 4 + i / 10) * fullSide + x - 4 + i % 10];
      result[y * fullSide + x] = static_cast<int>(sum * 0.01);
    }
  }
  return result;
}

// The black shadow of `drawing` on a transparent picture.
PixelGrid ExpectedShadow(const Drawing& drawing, int passes, int side = kSide) {
  const int fullSide = side + 2 * kMargin;
  const Sheet full(NewAlphaPicture(fullSide, fullSide));
  Graphics_Translate(full.g, kMargin, kMargin);
  drawing(full.g);
  PixelGrid grid = full.Pixels();
  std::vector<int> opacities;
  // Averages need opacities, where clear counts as 0, so the top byte is inverted here and
  // inverted back after the last pass.
  for (const uint32_t color : grid.colors) opacities.push_back(255 - (color >> 24));
  for (int pass = 0; pass < passes; ++pass) opacities = BlurredOnce(opacities, fullSide);
  for (size_t i = 0; i < opacities.size(); ++i) grid.colors[i] = (255u - opacities[i]) << 24;
  return grid.Part({kMargin, kMargin, side, side});
}

TEST(Shadows, LandAtTheirOffsetUnderTheShape) {
  const Sheet sheet(70, 70);
  GraphicsShadow(sheet.g, kBlue, 5, 7, 0.9);
  Fill(sheet.g, kRed, {10, 10, 40, 40});
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{10, 10, 40, 40}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{15, 17, 40, 40}));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{10, 10, 45, 47}));
}

TEST(Shadows, SpreadFiveBackAndFourOnForEachPass) {
  const Sheet sheet(100, 100);
  GraphicsShadow(sheet.g, kBlack, 0, 0, 2);
  Fill(sheet.g, kRed, {40, 40, 20, 20});
  // Two passes reach 10 back and 8 on: 40 - 10 = 30, and 60 + 8 = 68, which makes a width of 38.
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{30, 30, 38, 38}));
}

TEST(Shadows, EqualABlurOfTheWholeArea) {
  const Drawing drawings[] = {
      [](auto g) { RuntimeGraphicsFillOval(g, 20, 25, 17, 11); },
      [](auto g) { RuntimeGraphicsFillRect(g, -20, 50, 30, 40); },
      [](auto g) { RuntimeGraphicsDrawLine(g, 5, 5, 50, 12); },
      [](auto g) {
        GraphicsLineDashSetter(g, Array<double>{6, 4});
        RuntimeGraphicsDrawLine(g, 5, 40, 55, 50);
      },
      [](auto g) { RuntimeGraphicsDrawString(g, Str("Wg"), 20, 30, 0); },
      [](auto g) { DrawPicture(g, SolidPicture(9, 9, kBlack), 30, 2); },
  };
  for (const Drawing& drawing : drawings) {
    for (const int passes : {0, 1, 4}) {
      const Sheet expected(NewAlphaPicture(kSide, kSide));
      const PixelGrid shadow = ExpectedShadow(drawing, passes);
      for (int i = 0; i < kSide * kSide; ++i) {
        graphicsPixelSetter(expected.g, i % kSide, i / kSide, shadow.colors[i]);
      }
      drawing(expected.g);

      const Sheet actual(NewAlphaPicture(kSide, kSide));
      GraphicsShadow(actual.g, kBlack, 0, 0, passes);
      drawing(actual.g);
      EXPECT_TRUE(SamePixels(actual.Pixels(), expected.Pixels(), 1))
          << "drawing " << &drawing - drawings << ", passes " << passes;
    }
  }
}

// One shadow covers most of the area and lands mostly off the picture; the other is very soft.
TEST(Shadows, AreExactWhereOnlyAPartOfThemIsMade) {
  constexpr int kLargeSide = 220;
  const std::tuple<PixelBox, int, int> cases[] = {{{5, 5, 205, 150}, 3, -170},
                                                  {{80, 80, 70, 70}, 30, 0}};
  for (const auto& [square, passes, offset] : cases) {
    const Drawing drawing = [box = square](auto g) { Fill(g, kBlack, box); };
    const PixelGrid shadow = ExpectedShadow(drawing, passes, kLargeSide);
    const Sheet sheet(NewAlphaPicture(kLargeSide, kLargeSide));
    GraphicsShadow(sheet.g, kBlack, offset, 0, passes);
    drawing(sheet.g);

    // The compared rows are clear of the square, which is painted over its own shadow. With an
    // offset of -170, the sheet's columns 0 to 49 show columns 170 to 219 of the unshifted shadow.
    const PixelBox below = {0, 156, kLargeSide + offset, 60};
    const PixelBox above = {0, 0, kLargeSide + offset, square.y};
    for (const PixelBox& part : {above, below}) {
      EXPECT_TRUE(SamePixels(sheet.Pixels().Part(part),
                             shadow.Part({-offset, part.y, part.width, part.height})))
          << passes << " passes, from row " << part.y;
    }
  }
}

TEST(Shadows, OfAVastlyReducedDrawingStillLandAtTheirOffset) {
  const Sheet sheet(30, 30);
  GraphicsSetScaleX(sheet.g, 0.001);
  GraphicsSetScaleY(sheet.g, 0.001);
  GraphicsShadow(sheet.g, kBlue, 5000, 7000, 1000);
  Fill(sheet.g, kRed, {2000, 2000, 20000, 20000});
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{2, 2, 20, 20}));
  // At a thousandth, the offsets become 5 and 7 pixels, so the ink ends at 22 + 5 = 27 and 22 + 7
  // = 29. The blur adds no spread here.
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{2, 2, 25, 27}));
}

TEST(Shadows, TakeTheOpacityTwiceAndPassTheClip) {
  const Sheet sheet(NewAlphaPicture(40, 10));
  GraphicsTransparencySetter(sheet.g, 50);
  GraphicsShadow(sheet.g, 0x80000000, 20, 0, 0);
  Graphics_ClipToRectangle(sheet.g, 0, 0, 5, 10);
  Fill(sheet.g, kRed, {0, 0, 10, 10});
  // The colour's opacity of 127 is halved twice, to about 32. The shadow shows at x = 22, outside
  // the clip, but only the five columns inside the clip cast one, so x = 27 stays clear.
  EXPECT_TRUE(SameColor(sheet.At(22, 5), (255u - 32) << 24));
  EXPECT_EQ(sheet.At(27, 5), kClear);
}

// Beside a straight edge one pass leaves 51, 102 and 153 of 255, where products of this opacity
// land on whole numbers: the shadow's opacity is the colour's times the cover, rounded down.
TEST(Shadows, TakeTheOpacityOfTheirColourTimesTheCover) {
  const Sheet sheet(NewAlphaPicture(80, 40));
  GraphicsShadow(sheet.g, 0x64FF0000, 40, 0, 1);
  Fill(sheet.g, kBlack, {10, 0, 20, 40});
  // The unblurred shadow starts at column 50. Column 46 averages columns 42 to 51, two of them
  // covered: 20% of 255 is 51, and 155 * 51 / 255 = 31.
  const std::pair<int, uint32_t> columns[] = {{46, 155 * 51 / 255}, {48, 62}, {50, 93}};
  for (const auto& [x, opacity] : columns) {
    EXPECT_EQ(sheet.At(x, 20) >> 24, 255 - opacity) << "column " << x;
  }
}

TEST(Shadows, FollowTheScaleAndSurviveAnyBlur) {
  const Sheet sheet(40, 40);
  GraphicsSetScaleX(sheet.g, 2);
  GraphicsShadow(sheet.g, kBlue, 6, 0, 0);
  Fill(sheet.g, kRed, {1, 1, 4, 4});
  GraphicsShadow(sheet.g, kBlue, 0, 0, 1e18);
  Fill(sheet.g, kGreen, {1, 20, 4, 4});
  // The horizontal scale applies to the offset too: 2 + 6 * 2 = 14. The huge blur of the second
  // shadow leaves no pure blue that would widen this box.
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{14, 1, 8, 4}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{2, 20, 8, 4}));
}

TEST(Shadows, StayInsideTheAreaOfAClippedGraphics) {
  const Sheet sheet(40, 40);
  const Object clip = Own(RuntimeGraphicsClip(sheet.g, 5, 5, 10, 10));
  GraphicsShadow(clip, kBlue, 5, 5, 0);
  Fill(clip, kRed, {0, 0, 8, 8});
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{5, 5, 8, 8}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{10, 10, 5, 5}));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{5, 5, 10, 10}));
}

TEST(Shadows, AreCastNeitherByQueriesNorOnceCleared) {
  const Sheet sheet(30, 30);
  const Object path = New("GraphicsPath");
  BezierPathAddRect(path, 0, 0, 10, 10);
  GraphicsShadow(sheet.g, kBlue, 10, 10, 0);
  EXPECT_TRUE(GraphicsPath_ContainsXY(path, sheet.g, 5, 5));
  const Object clip = Own(RuntimeGraphicsClip(sheet.g, 0, 0, 30, 30));
  GraphicsClearShadow(clip);
  Fill(clip, kRed, {0, 0, 2, 2});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{0, 0, 2, 2}));
}

}  // namespace
}  // namespace test
