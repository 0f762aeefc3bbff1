/*
 * Draws on small sheets and checks the result by sketches, ink boxes and single pixels, or against
 * a second sheet drawn in another way. The tests go from fills, frames, lines and pixels to
 * transformations, and end with painting straight through the cairo context behind a Graphics.
 * Pen, fore colour, transparency and scale stay on the Graphics between calls, so the order of
 * setters and drawing matters, and sheets to be compared are set up separately. In a sketch a dot
 * is white, a hash black, a space clear and a plus some other colour.
 */
#include <cairo.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

#include "standin/shapes.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using Sketch = std::vector<std::string>;

void SetPen(RuntimeObject* g, double size) {
  graphicsPenWidthSetter(g, 0, size);
  graphicsPenHeightSetter(g, 0, size);
}

TEST(Shapes, FillsCoverTheirRectangleWhicheverWayItIsGiven) {
  const Sheet sheet(8, 4);
  Fill(sheet.g, kRed, {1, 1, 2, 2});
  // Negative sizes run back from the given corner: {7, 3, -3, -2} covers columns 4 to 6 and rows 1
  // and 2.
  Fill(sheet.g, kBlue, {7, 3, -3, -2});
  EXPECT_EQ(sheet.Pixels().Sketch(), (Sketch{"........", ".RR.BBB.", ".RR.BBB.", "........"}));

  graphicsForeColorSetter(sheet.g, kGreen);
  RuntimeGraphicsFillRect(sheet.g, -1e9, -1e9, 2e9, 1e9 + 2);
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{0, 0, 8, 2}));
}

TEST(Shapes, ColorAndTransparencyMultiply) {
  const Sheet sheet(NewAlphaPicture(3, 1));
  GraphicsTransparencySetter(sheet.g, 50);
  Fill(sheet.g, kRed, {0, 0, 1, 1});
  Fill(sheet.g, 0x80000000 | kBlue, {1, 0, 1, 1});
  EXPECT_EQ(sheet.At(0, 0), 0x80FF0000);
  // The top byte counts transparency, so 50 percent gives red 0x80. The blue starts with an
  // opacity of 127, halved to about 63, which is 0xC0 as transparency.
  EXPECT_TRUE(SameColor(sheet.At(1, 0), 0xC00000FF));
  EXPECT_EQ(sheet.At(2, 0), kClear);
}

TEST(Shapes, FramesLieInsideTheirRectangle) {
  const Sheet thin(8, 8);
  RuntimeGraphicsDrawRect(thin.g, 1, 1, 6, 6);
  EXPECT_EQ(thin.Pixels().Sketch(), (Sketch{"........", ".######.", ".#....#.", ".#....#.",
                                            ".#....#.", ".#....#.", ".######.", "........"}));
  const Sheet rounded(8, 8);
  RuntimeGraphicsDrawRoundRect(rounded.g, 1, 1, 6, 6, 2, 2);
  EXPECT_EQ(rounded.At(1, 4), kBlack);
  EXPECT_EQ(rounded.At(2, 4), kWhite);

  // At two pixels to a point the pen is two pixels wide, and still on whole pixels.
  const Sheet doubled(16, 16);
  GraphicsSetScaleX(doubled.g, 2);
  GraphicsSetScaleY(doubled.g, 2);
  RuntimeGraphicsDrawRect(doubled.g, 1, 1, 6, 6);
  EXPECT_EQ(doubled.Pixels().Sketch()[7], "..##........##..");

  const Sheet thick(40, 40);
  SetPen(thick.g, 10);
  RuntimeGraphicsDrawRect(thick.g, 0, 0, 10, 10);
  EXPECT_EQ(thick.Pixels().InkBox(), (PixelBox{0, 0, 10, 10}));
  RuntimeGraphicsDrawRoundRect(thick.g, 0, 0, 10.5, 30, 4, 4);
  EXPECT_EQ(thick.Pixels().InkBox(), (PixelBox{0, 0, 11, 30}));
  RuntimeGraphicsClearRect(thick.g, 0, 0, 40, 40);
  SetPen(thick.g, 4);
  RuntimeGraphicsDrawOval(thick.g, 5, 5, 30, 30);
  EXPECT_EQ(thick.Pixels().InkBox(), (PixelBox{5, 5, 30, 30}));
  EXPECT_EQ(thick.At(20, 7), kBlack);
  EXPECT_EQ(thick.At(20, 10), kWhite);
}

TEST(Shapes, AFrameNoWiderThanItsPenIsCoveredByIt) {
  const Sheet lines(8, 8);
  RuntimeGraphicsDrawRect(lines.g, 1, 1, 1, 5);
  RuntimeGraphicsDrawRect(lines.g, 3, 6, 4, 1);
  RuntimeGraphicsDrawRect(lines.g, 6, 1, 1, 1);
  RuntimeGraphicsDrawRect(lines.g, 4, 1, 0, 4);
  EXPECT_EQ(lines.Pixels().Sketch(), (Sketch{"........", ".#....#.", ".#......", ".#......",
                                             ".#......", ".#......", "...####.", "........"}));

  const Sheet thick(8, 8);
  SetPen(thick.g, 3);
  GraphicsTransparencySetter(thick.g, 50);
  RuntimeGraphicsDrawRect(thick.g, 6, 6, -5, -4);
  // Twice the pen, 6, exceeds both sides, so the frame is solid. A single grey all over shows that
  // no pixel was painted twice at half transparency.
  EXPECT_EQ(thick.Pixels().BoxOf(thick.At(3, 3)), (PixelBox{1, 2, 5, 4}));
  EXPECT_TRUE(SameColor(thick.At(3, 3), 0x808080));
  EXPECT_EQ(thick.Pixels().InkBox(), (PixelBox{1, 2, 5, 4}));
}

TEST(Shapes, RoundFramesAsWideAsTwoPensAreFilled) {
  using Paint = void(RuntimeObject*, double, double, double, double);
  const std::pair<std::function<Paint>, std::function<Paint>> shapes[] = {
      {[](auto g, double x, double y, double w, double h) {
         RuntimeGraphicsDrawRoundRect(g, x, y, w, h, 4, 4);
       },
       [](auto g, double x, double y, double w, double h) {
         RuntimeGraphicsFillRoundRect(g, x, y, w, h, 4, 4);
       }},
      {RuntimeGraphicsDrawOval, RuntimeGraphicsFillOval},
  };
  for (const auto& [frame, fill] : shapes) {
    // Once the pen is half the side, the strokes of opposite sides meet: 2 * 4 = 8. From there on
    // the frame must match the fill, even with a pen of 10, wider than the frame itself.
    for (const auto& [pen, side] : {std::pair(4, 8), {5, 8}, {7, 8}, {10, 8}, {1, 1}}) {
      const Sheet framed(12, 12);
      SetPen(framed.g, pen);
      frame(framed.g, 1, 1, side, side);
      const Sheet filled(12, 12);
      fill(filled.g, 1, 1, side, side);
      EXPECT_NE(filled.Pixels().InkBox(), PixelBox{});
      EXPECT_TRUE(SamePixels(framed.Pixels(), filled.Pixels())) << pen;
    }
  }
}

// The stroke is as wide as the mean of the pen's sides, in both directions.
TEST(Shapes, FramesOfAnUnevenPenLieInsideTheirRectangleAsThoseOfTheMeanPen) {
  using Paint = void(RuntimeObject*, double, double, double, double);
  const std::function<Paint> frames[] = {
      RuntimeGraphicsDrawRect,
      RuntimeGraphicsDrawOval,
      [](auto g, double x, double y, double w, double h) {
        RuntimeGraphicsDrawRoundRect(g, x, y, w, h, 10, 10);
      },
  };
  for (const auto& frame : frames) {
    for (const auto& [width, height, mean] : {std::tuple(10, 2, 6), {2, 10, 6}, {1, 7, 4}}) {
      const Sheet uneven(60, 60);
      graphicsPenWidthSetter(uneven.g, 0, width);
      graphicsPenHeightSetter(uneven.g, 0, height);
      frame(uneven.g, 5, 10, 40, 40);
      EXPECT_EQ(uneven.Pixels().InkBox(), (PixelBox{5, 10, 40, 40})) << width << "x" << height;
      // This frame comes after the ink box check, which it would upset. Being 11 wide, it is
      // narrower than two mean pens of 6 and so gets filled, while with a mean of 4 it stays open.
      frame(uneven.g, 48, 10, 11, 40);
      const Sheet even(60, 60);
      SetPen(even.g, mean);
      frame(even.g, 5, 10, 40, 40);
      frame(even.g, 48, 10, 11, 40);
      EXPECT_TRUE(SamePixels(uneven.Pixels(), even.Pixels())) << width << "x" << height;
    }
  }
}

// At a hundred pixels to a point, these ovals run far beyond any surface.
TEST(Shapes, OvalsMagnifiedFarBeyondTheSurfaceShowWhereTheyPassIt) {
  const Sheet filled(20, 10);
  Graphics_Scale(filled.g, 100, 100);
  RuntimeGraphicsFillOval(filled.g, -20000, -20000, 40000, 40000);
  EXPECT_EQ(filled.Pixels().BoxOf(kBlack), (PixelBox{0, 0, 20, 10}));

  const Sheet framed(20, 10);
  GraphicsAntiAliasSetter(framed.g, false);
  Graphics_Scale(framed.g, 100, 100);
  RuntimeGraphicsDrawOval(framed.g, 0.1, -15000, 30000, 30000);
  // At this scale 0.1 of a point is pixel 10 and the pen is 100 pixels wide, so the stroke covers
  // the sheet from column 10 on.
  EXPECT_EQ(framed.Pixels().BoxOf(kBlack), (PixelBox{10, 0, 10, 10}));
  EXPECT_EQ(framed.Pixels().InkBox(), (PixelBox{10, 0, 10, 10}));
}

TEST(Shapes, AnOvalSqueezesItsPen) {
  const Sheet sheet(100, 30);
  SetPen(sheet.g, 8);
  GraphicsAntiAliasSetter(sheet.g, false);
  RuntimeGraphicsDrawOval(sheet.g, 0, 0, 88, 28);
  // The pen keeps its width of 8 at the left side and thins at the top, as on a circle 88 wide
  // that is pressed down to 28: 8 * 28 / 88 is about 2.5, which without smoothing shows as 2 rows.
  EXPECT_EQ(sheet.Pixels().Part({0, 14, 20, 1}).InkBox().width, 8);
  EXPECT_EQ(sheet.Pixels().Part({44, 0, 1, 14}).InkBox().height, 2);
}

TEST(Shapes, RoundRectsMatchTheSameCurvesInCairo) {
  const Sheet ours(60, 40);
  RuntimeGraphicsFillRoundRect(ours.g, 5, 5, 50, 20, 20, 80);

  const Sheet reference(60, 40);
  auto* cr = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(reference.g, 7));
  // An oval of 20 by 80 asks for radii of 10 and 40, but a height of 20 leaves room for just 10,
  // so the corners are quarter circles of radius 10. A Bézier curve comes close to one when its
  // control points lie 0.55228475 of the radius from its ends.
  const double k = 5.5228475;
  cairo_move_to(cr, 15, 5);
  cairo_line_to(cr, 45, 5);
  cairo_curve_to(cr, 45 + k, 5, 55, 5 + k, 55, 15);
  cairo_curve_to(cr, 55, 15 + k, 45 + k, 25, 45, 25);
  cairo_line_to(cr, 15, 25);
  cairo_curve_to(cr, 15 - k, 25, 5, 25 - k, 5, 15);
  cairo_curve_to(cr, 5, 15 - k, 15 - k, 5, 15, 5);
  cairo_fill(cr);
  EXPECT_TRUE(SamePixels(ours.Pixels(), reference.Pixels(), 2));
  EXPECT_EQ(RuntimeGraphicsHandleGetter(ours.g, 8), 0);
}

// A corner cannot curve outwards: an oval size below 0, or none at all, leaves it square.
TEST(Shapes, RoundRectsWithoutAPositiveOvalSizeAreRectangles) {
  // One size that is not positive squares the corners, whatever the other is. NaN needs its own
  // case because it fails every ordered comparison: a test for "below 0" alone would let it
  // through.
  const std::pair<double, double> ovals[] = {{-20, -20}, {200, -20}, {-1, 200}, {NAN, NAN}};
  for (const auto& [width, height] : ovals) {
    const Sheet filled(80, 80);
    RuntimeGraphicsFillRoundRect(filled.g, 20, 20, 40, 40, width, height);
    const Sheet framed(80, 80);
    RuntimeGraphicsDrawRoundRect(framed.g, 20, 20, 40, 40, width, height);
    const Sheet traced(80, 80);
    const Object path = New("GraphicsPath");
    BezierPathAddRoundRect(path, 20, 20, 40, 40, width, height);
    GraphicsDrawBezier(traced.g, path, true, true);

    const Sheet block(80, 80);
    RuntimeGraphicsFillRect(block.g, 20, 20, 40, 40);
    const Sheet frame(80, 80);
    RuntimeGraphicsDrawRect(frame.g, 20, 20, 40, 40);
    EXPECT_TRUE(SamePixels(filled.Pixels(), block.Pixels())) << width << ", " << height;
    EXPECT_TRUE(SamePixels(traced.Pixels(), block.Pixels())) << width << ", " << height;
    EXPECT_TRUE(SamePixels(framed.Pixels(), frame.Pixels())) << width << ", " << height;
  }
}

TEST(Shapes, ThePenHangsBelowAndRightOfALine) {
  // The line moves by half the pen, 2, to the right and down, so cap 0 gives 12 to 32. Caps 1 and
  // 2 add 2 at both ends, 10 to 34. Cap 1 is round and leaves the corner pixel at 10, 10 short of
  // black, where cap 2 fills it.
  const std::pair<int64_t, PixelBox> caps[] = {
      {0, {12, 10, 20, 4}}, {1, {10, 10, 24, 4}}, {2, {10, 10, 24, 4}}};
  for (const auto& [cap, box] : caps) {
    const Sheet sheet(40, 20);
    SetPen(sheet.g, 4);
    GraphicsLineCapSetter(sheet.g, cap);
    RuntimeGraphicsDrawLine(sheet.g, 10, 10, 30, 10);
    EXPECT_EQ(sheet.Pixels().InkBox(), box) << cap;
    EXPECT_EQ(sheet.At(10, 10) == kBlack, cap == 2);
  }
}

TEST(Shapes, ALineIsAsThickAsTheMeanOfThePensSides) {
  const Sheet sheet(40, 20);
  graphicsPenWidthSetter(sheet.g, 0, 2);
  graphicsPenHeightSetter(sheet.g, 0, 6);
  GraphicsLineCapSetter(sheet.g, 0);
  // The thickness is (2 + 6) / 2 = 4, centred on y = 11, hence rows 9 to 12. The ends move from 10
  // and 30 to 11 and 31.
  RuntimeGraphicsDrawLine(sheet.g, 10, 10, 30, 10);
  // It runs half the pen's width below and to the right, at y = 11.
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{11, 9, 20, 4}));
}

TEST(Shapes, LinesAndFramesKeepTheirCourseHoweverFarTheyGo) {
  const Sheet near(40, 40);
  const Sheet far(40, 40);
  for (const auto& [sheet, distance] : {std::pair(&near, 1e3), std::pair(&far, 1e12)}) {
    RuntimeGraphicsDrawLine(sheet->g, 0, 0, 2 * distance, distance);
    RuntimeGraphicsDrawRect(sheet->g, -distance, 30, distance + 20, 5);
  }
  EXPECT_TRUE(SamePixels(far.Pixels(), near.Pixels(), 20));
}

TEST(Shapes, LinesTowardsFarPointsKeepTheCourseThatCanBeSeen) {
  constexpr double kFar = 1e12;
  const auto blackPixels = [](const std::function<void(RuntimeObject*)>& draw) {
    const Sheet sheet(40, 40);
    GraphicsAntiAliasSetter(sheet.g, false);
    draw(sheet.g);
    const PixelBox black = sheet.Pixels().BoxOf(kBlack);
    // An empty box comes back if the ink reaches beyond the black pixels, so a match also rules
    // out strays of another colour around them. Smoothing is off so that edges leave no greys.
    return black == sheet.Pixels().InkBox() ? black : PixelBox{};
  };
  const PixelBox row{0, 20, 40, 1};
  EXPECT_EQ(blackPixels([](auto g) { RuntimeGraphicsDrawLine(g, -5e5, 20, kFar, 20); }), row);
  EXPECT_EQ(blackPixels([](auto g) { RuntimeGraphicsDrawLine(g, kFar, 20, -5e5, 20); }), row);

  // Element 0 is a filler that polygons skip; x and y of the points follow in turn. The sheet is
  // 40 high, so the two shapes with a far bottom edge show rows 20 to 39.
  const std::pair<Array<double>, PixelBox> polygons[] = {
      {{0, -5e5, 10, kFar, 10, kFar, 30, -5e5, 30}, {0, 10, 40, 20}},
      {{0, -5e5, 30, -5e5, 10, kFar, 10, kFar, 30}, {0, 10, 40, 20}},
      {{0, -kFar, 10, kFar, 10, kFar, 30, -kFar, 30}, {0, 10, 40, 20}},
      // Its far side passes the surface from afar.
      {{0, -kFar, 20, kFar, 20, kFar, 1e7, -kFar, 1e7}, {0, 20, 40, 20}},
      {{0, -DBL_MAX, 20, DBL_MAX, 20, DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX}, {0, 20, 40, 20}},
  };
  for (const auto& polygon : polygons) {
    EXPECT_EQ(blackPixels([&](auto g) { graphicsFillPolygon(g, polygon.first); }), polygon.second);
  }
}

TEST(Shapes, JoinOneIsBevelAndTwoIsRound) {
  const auto corner = [](int64_t join, double miterLimit) {
    const Sheet sheet(60, 60);
    SetPen(sheet.g, 20);
    GraphicsLineJoinSetter(sheet.g, join);
    Graphics_MiterLimitSetter(sheet.g, miterLimit);
    graphicsDrawPolygon(sheet.g, Array<double>{0, 10, 10, 50, 10, 50, 50, 10, 50});
    return std::pair(sheet.At(0, 0), sheet.At(3, 3));
  };
  EXPECT_EQ(corner(0, 10), std::pair(kBlack, kBlack));
  // A right angle has a miter ratio of about 1.41, which is over a limit of 1, so the join falls
  // back to a bevel and both pixels stay white.
  EXPECT_EQ(corner(0, 1), std::pair(kWhite, kWhite));
  EXPECT_EQ(corner(1, 10), std::pair(kWhite, kWhite));
  // The centre of pixel 3, 3 is 6.5 from the joint both ways, a distance of about 9.2. That is
  // inside the round join's radius of 10, but outside the bevel, which cuts straight from 0, 10 to
  // 10, 0. Pixel 0, 0 takes a miter to reach.
  EXPECT_EQ(corner(2, 10), std::pair(kWhite, kBlack));
}

TEST(Shapes, DashesAreInPenWidthsAndBadOnesDrawSolid) {
  const Sheet sheet(14, 2);
  SetPen(sheet.g, 2);
  GraphicsLineCapSetter(sheet.g, 0);
  const auto line = [&](RuntimeArray* dashes, double offset = 0) {
    RuntimeGraphicsNextPage(sheet.g);
    GraphicsLineDashSetter(sheet.g, dashes);
    GraphicsLineDashOffsetSetter(sheet.g, offset);
    // Half the pen, 1, is added to both ends, so the line covers columns 0 to 13. The new page
    // before it matters: ink of an earlier line would show in the gaps.
    RuntimeGraphicsDrawLine(sheet.g, -1, 0, 13, 0);
    return sheet.Pixels().Sketch()[0];
  };
  const std::string solid(14, '#');
  EXPECT_EQ(line(Array<double>{1.5, 1}), "###..###..###.");
  EXPECT_EQ(line(nullptr), solid);
  // With this pen, dashes of 1.5 and 1 are 3 pixels on and 2 off. The offset is not multiplied by
  // the pen: 2 skips two pixels of the first dash and leaves one.
  EXPECT_EQ(line(Array<double>{1.5, 1}, 2), "#..###..###..#");
  EXPECT_EQ(line(Array<double>{2, -1}), solid);
  EXPECT_EQ(line(Array<double>{0, 0}), solid);
  EXPECT_EQ(line(Array<double>{NAN}), solid);
}

TEST(Shapes, PolygonsStartAtElementOne) {
  const Sheet sheet(10, 10);
  graphicsFillPolygon(sheet.g, Array<double>{99});
  // The 99 in element 0 and the unpaired 77 at the end are ignored. Four points remain, spanning
  // 2, 3 to 6, 8.
  graphicsFillPolygon(sheet.g, Array<double>{99, 2, 3, 6, 3, 6, 8, 2, 8, 77});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{2, 3, 4, 5}));
  graphicsDrawPolygon(sheet.g, nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(Shapes, ClearingGivesWhiteOrTransparency) {
  for (const auto& [picture, row] :
       {std::pair(NewPicture(4, 2), "R..R"), std::pair(NewAlphaPicture(4, 2), "R  R")}) {
    const Sheet sheet(picture);
    Fill(sheet.g, kRed, {0, 0, 4, 2});
    // None of what shapes are painted with applies.
    GraphicsLinearGradientBrushSetter(sheet.g, 0, 0, 4, 0, Array<double>{0, 1},
                                      ColorArray({kGreen, kBlue}));
    GraphicsTransparencySetter(sheet.g, 50);
    GraphicsShadow(sheet.g, kBlue, 0, 1, 0);
    // Clearing must not cast the shadow either: one row down, it would land in row 1, which has to
    // stay red.
    RuntimeGraphicsClearRect(sheet.g, 1, 0, 2, 1);
    EXPECT_THAT(sheet.Pixels().Sketch(), ElementsAre(row, "RRRR"));
    EXPECT_EQ(graphicsForeColorGetter(sheet.g, 0), kRed);
  }
}

TEST(Shapes, SettingAPixelReplacesJustThatOne) {
  const Sheet sheet(NewAlphaPicture(5, 3));
  Fill(sheet.g, kRed, {0, 0, 5, 3});
  SetPen(sheet.g, 3);
  // Pen, dashes and cap would all change a pixel that is drawn as a short line, so they are set to
  // values that would show. The half transparent blue must replace the red, not mix with it, which
  // the exact value read back proves.
  GraphicsLineDashSetter(sheet.g, Array<double>{0, 5});
  for (const int64_t cap : {0, 2}) {
    GraphicsLineCapSetter(sheet.g, cap);
    graphicsPixelSetter(sheet.g, 1 + cap, 1, 0x800000FF);
  }
  EXPECT_EQ(sheet.Pixels().Sketch(), (Sketch{"RRRRR", "R+R+R", "RRRRR"}));
  EXPECT_EQ(graphicsPixelGetter(sheet.g, 1.9, 1.9), 0x800000FF);
  // Reading outside the picture gives black. 1e30 and NaN fit no integer, and converting them to
  // one is undefined in C++, so the range has to be checked first.
  for (const double outside : {-1.0, 5.0, 1e30, double{NAN}}) {
    EXPECT_EQ(graphicsPixelGetter(sheet.g, outside, 1), kBlack);
    EXPECT_EQ(graphicsPixelGetter(sheet.g, 1, outside), kBlack);
  }
}

TEST(Shapes, APixelBetweenWholePointsIsTheOneThatHoldsThem) {
  const Sheet sheet(4, 4);
  graphicsPixelSetter(sheet.g, 1.7, 2.2, kRed);
  // Coordinates round down, not towards zero: -0.5 belongs to pixel -1, which is outside, so pixel
  // 0 stays white.
  graphicsPixelSetter(sheet.g, -0.5, 0, kBlue);
  EXPECT_EQ(sheet.Pixels().Sketch(), (Sketch{"....", "....", ".R..", "...."}));
  EXPECT_EQ(graphicsPixelGetter(sheet.g, 1.7, 2.2), kRed);
  EXPECT_EQ(graphicsPixelGetter(sheet.g, -0.5, 0), kBlack);

  const Sheet doubled(8, 4);
  GraphicsSetScaleX(doubled.g, 2);
  GraphicsSetScaleY(doubled.g, 2);
  graphicsPixelSetter(doubled.g, 3, 0, kBlue);
  // A point is 2 by 2 pixels here and is set as a whole: 1.5, 1 falls in point 1, 1, which is
  // columns 2 and 3 of rows 2 and 3.
  graphicsPixelSetter(doubled.g, 1.5, 1, kRed);
  EXPECT_EQ(doubled.Pixels().Sketch(), (Sketch{"......BB", "......BB", "..RR....", "..RR...."}));
}

TEST(Shapes, ASetPixelHasItsOwnColourAndLeavesAnOpaquePictureOpaque) {
  const Sheet sheet(2, 1);
  GraphicsLinearGradientBrushSetter(sheet.g, 0, 0, 2, 0, Array<double>{0, 1},
                                    ColorArray({kRed, kBlue}));
  graphicsPixelSetter(sheet.g, 0, 0, kGreen);
  GraphicsRemoveBrush(sheet.g);
  graphicsPixelSetter(sheet.g, 1, 0, 0x80000000);
  EXPECT_EQ(sheet.At(0, 0), kGreen);
  EXPECT_TRUE(SameColor(sheet.At(1, 0), 0x808080));
}

TEST(Shapes, IconsAndFocusRingsLeaveTheirSurroundings) {
  std::vector<PixelGrid> icons;
  for (const auto draw : {graphicsDrawStopIcon, graphicsDrawNoteIcon, graphicsDrawCautionIcon}) {
    const Sheet sheet(SolidPicture(40, 40, kGreen));
    draw(sheet.g, 4, 4);
    const PixelBox ink = sheet.Pixels().InkBox(kGreen);
    EXPECT_TRUE(ink.x >= 4 && ink.width > 16 && ink.x + ink.width <= 36) << ink;
    EXPECT_EQ(sheet.At(4, 4), kGreen);
    for (const PixelGrid& other : icons) EXPECT_FALSE(SamePixels(sheet.Pixels(), other));
    icons.push_back(sheet.Pixels());
  }

  const Sheet sheet(9, 9);
  RuntimeGraphicsDrawFocusRing(sheet.g, 1.5, 1.5, 6, 6);
  EXPECT_EQ(sheet.Pixels().Sketch()[1], ".+.+.+.+.");
}

TEST(Transformations, ActOnCoordinatesLastOneFirst) {
  const Sheet sheet(40, 40);
  Graphics_Translate(sheet.g, 10, 4);
  Graphics_Scale(sheet.g, 2, 3);
  Fill(sheet.g, kRed, {1, 1, 2, 2});
  Graphics_Rotate(sheet.g, std::numbers::pi / 2, 5, 5);
  Fill(sheet.g, kBlue, {5, 5, 4, 1});
  // The scale acts before the translation that was set earlier: 1 * 2 + 10 = 12 and 1 * 3 + 4 = 7.
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{12, 7, 4, 6}));
  // The quarter turn around 5, 5 takes the 4 by 1 box to x from 4 to 5 and y from 5 to 9. Scaled
  // and moved, that is x from 18 to 20 and y from 19 to 31.
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{18, 19, 2, 12}));
}

TEST(Transformations, ScaleFactorsChangeTheSizeInPoints) {
  const Sheet sheet(40, 40);
  GraphicsSetScaleX(sheet.g, 2);
  GraphicsSetScaleY(sheet.g, 4);
  EXPECT_EQ(graphicsWidthGetter(sheet.g, 0), 20);
  EXPECT_EQ(graphicsHeightGetter(sheet.g, 0), 10);
  Fill(sheet.g, kRed, {1, 1, 2, 2});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{2, 4, 4, 8}));
}

// No window reaches beyond 32767 points, but a reduced drawing does.
TEST(Transformations, DrawingFarOutLandsWhereAReductionBringsIt) {
  constexpr double kReduction = 1.0 / 256;
  const std::function<void(RuntimeObject*)> reductions[] = {
      [](auto g) { Graphics_Scale(g, kReduction, kReduction); },
      [](auto g) {
        GraphicsSetScaleX(g, kReduction);
        GraphicsSetScaleY(g, kReduction);
      },
  };
  const std::function<void(RuntimeObject*)> shapes[] = {
      [](auto g) { RuntimeGraphicsFillRect(g, 35840, 256, 2560, 2560); },
      [](auto g) { RuntimeGraphicsFillOval(g, 35840, 256, 2560, 2560); },
      [](auto g) { RuntimeGraphicsFillRoundRect(g, 35840, 256, 2560, 2560, 512, 512); },
      [](auto g) {
        graphicsFillPolygon(g, Array<double>{0, 35840, 256, 38400, 256, 38400, 2816});
      },
  };
  for (const auto& reduce : reductions) {
    for (const auto& shape : shapes) {
      const Sheet sheet(200, 20);
      reduce(sheet.g);
      shape(sheet.g);
      // Divided by 256, 35840 becomes 140, 256 becomes 1 and 2560 becomes 10, all exact.
      EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{140, 1, 10, 10}));
    }
  }

  // Text on one line and wrapped, as far out as it is drawn nearer in.
  for (const double wrapWidth : {0, 1000}) {
    PixelBox boxes[2];
    for (const int i : {0, 1}) {
      const Sheet sheet(3000, 40);
      Graphics_Scale(sheet.g, 1.0 / 16, 1.0 / 16);
      graphicsTextSizeSetter(sheet.g, 0, 160);
      RuntimeGraphicsDrawString(sheet.g, Str("Wg"), 20000 + i * 20000, 400, wrapWidth);
      boxes[i] = sheet.Pixels().InkBox();
    }
    EXPECT_NE(boxes[0], PixelBox{});
    // The 20000 points between the two texts are 1250 pixels at a sixteenth. The first starts
    // within 32767 points, the second at 40000, beyond them.
    EXPECT_EQ(boxes[1], (PixelBox{boxes[0].x + 1250, boxes[0].y, boxes[0].width, boxes[0].height}));
  }
}

TEST(Transformations, DegenerateOnesDrawNothingAndSpoilNothing) {
  const std::function<void(RuntimeObject*)> spoilers[] = {
      [](auto g) { Graphics_Scale(g, 0, 0); },
      [](auto g) { Graphics_Scale(g, INFINITY, 1); },
      [](auto g) { Graphics_Translate(g, NAN, 0); },
      [](auto g) { Graphics_Rotate(g, INFINITY, 0, 0); },
      [](auto g) { GraphicsSetScaleX(g, 0); },
      [](auto g) { GraphicsSetScaleY(g, NAN); },
      [](auto g) { Graphics_Scale(g, 1e-200, 1e-200); },
  };
  const Object blue = SolidPicture(5, 5, kBlue);
  for (const auto& spoil : spoilers) {
    const Sheet sheet(20, 20);
    Graphics_SaveState(sheet.g);
    spoil(sheet.g);
    RuntimeGraphicsFillRect(sheet.g, 0, 0, 10, 10);
    RuntimeGraphicsDrawString(sheet.g, Str("x"), 0, 10, 0);
    DrawPicture(sheet.g, blue, 0, 0);
    // Cairo keeps a context in error once it is given a matrix that it cannot invert, and
    // restoring the state does not end that. A spoiler passed on to it would cost the red square
    // below.
    Graphics_RestoreState(sheet.g);
    RuntimeGraphicsFillOval(sheet.g, 5, 5, 0, 10);
    RuntimeGraphicsDrawOval(sheet.g, 5, 5, 1, 0);
    Fill(sheet.g, kRed, {12, 12, 3, 3});
    EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{12, 12, 3, 3}));
  }
}

cairo_t* CairoContext(RuntimeObject* g) {
  return reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(g, 7));
}

// No colour is set here: the pixel takes whatever source the context holds, which is what most
// callers go on to check.
void FillPixel(cairo_t* cr, int x) {
  cairo_rectangle(cr, x, 0, 1, 1);
  cairo_fill(cr);
}

TEST(NativeHandle, PaintsInTheForeColour) {
  const Sheet sheet(NewAlphaPicture(4, 1));
  graphicsForeColorSetter(sheet.g, kRed);
  cairo_t* cr = CairoContext(sheet.g);
  FillPixel(cr, 0);
  GraphicsTransparencySetter(sheet.g, 50);
  graphicsForeColorSetter(sheet.g, kBlue);
  RuntimeGraphicsFillRect(sheet.g, 3, 0, 1, 1);
  // The context was fetched before the colour and transparency changed, so the setters must reach
  // a context that is already handed out.
  FillPixel(cr, 1);
  const Object clip = Own(RuntimeGraphicsClip(sheet.g, 0, 0, 4, 1));
  graphicsForeColorSetter(clip, kGreen);
  FillPixel(CairoContext(clip), 2);
  EXPECT_EQ(sheet.At(0, 0), kRed);
  EXPECT_EQ(sheet.At(1, 0), 0x800000FF);
  // Green comes out opaque, so the clip does not take over the sheet's transparency of 50, and its
  // colour leaves the sheet's blue alone.
  EXPECT_EQ(sheet.At(2, 0), kGreen);
  EXPECT_EQ(sheet.At(3, 0), 0x800000FF);
  EXPECT_EQ(graphicsForeColorGetter(sheet.g, 0), kBlue);
}

TEST(NativeHandle, PaintsInTheColourThatARestoreOrATransparencyGives) {
  const Sheet sheet(NewAlphaPicture(3, 1));
  graphicsForeColorSetter(sheet.g, kRed);
  cairo_t* cr = CairoContext(sheet.g);
  Graphics_SaveState(sheet.g);
  graphicsForeColorSetter(sheet.g, kBlue);
  Graphics_RestoreState(sheet.g);
  FillPixel(cr, 0);
  GraphicsTransparencySetter(sheet.g, 50);
  // No colour is set after the transparency, so changing the transparency alone must renew the
  // context's source.
  FillPixel(cr, 1);
  const Object clip = Own(RuntimeGraphicsClip(sheet.g, 0, 0, 3, 1));
  cairo_t* clipped = CairoContext(clip);
  Graphics_SaveState(clip);
  graphicsForeColorSetter(clip, kGreen);
  Graphics_RestoreState(clip);
  FillPixel(clipped, 2);
  EXPECT_EQ(sheet.At(0, 0), kRed);
  EXPECT_EQ(sheet.At(1, 0), 0x80FF0000);
  EXPECT_EQ(sheet.At(2, 0), kRed);
}

TEST(NativeHandle, PaintsInTheForeColourAgainOnceAShapeIsDrawn) {
  const Sheet sheet(NewAlphaPicture(2, 1));
  graphicsForeColorSetter(sheet.g, kRed);
  cairo_t* cr = CairoContext(sheet.g);
  const Object shape = NewBoxShape("RectShape", 50, 50, 4, 4);
  Object2DFillColorSetter(shape, kBlue);
  Object2DBorderColorSetter(shape, kGreen);
  RuntimeGraphicsDrawObjectXY(sheet.g, shape, 0, 0);
  RuntimeGraphicsDrawObjectXY(Own(RuntimeGraphicsClip(sheet.g, 0, 0, 2, 1)), shape, 0, 0);
  FillPixel(cr, 0);
  EXPECT_EQ(sheet.At(0, 0), kRed);
  EXPECT_EQ(sheet.At(1, 0), kClear);
}

TEST(NativeHandle, DrawingOutlivesAnErrorThatTheApplicationCauses) {
  const Sheet sheet(4, 4);
  cairo_t* cr = CairoContext(sheet.g);
  // A restore without a save puts the context into an error that cairo never clears, and later
  // drawing calls on it do nothing. The Fill below can show only if it goes through another
  // context.
  cairo_restore(cr);
  Fill(sheet.g, kRed, {0, 0, 4, 4});
  EXPECT_EQ(sheet.At(1, 1), kRed);
  // The application's context is still there, in the error that it caused.
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_INVALID_RESTORE);
  EXPECT_EQ(cairo_get_reference_count(cr), 1u);
  graphicsForeColorSetter(sheet.g, kBlue);
  cairo_t* fresh = CairoContext(sheet.g);
  EXPECT_NE(fresh, cr);
  FillPixel(fresh, 0);
  EXPECT_EQ(sheet.At(0, 0), kBlue);
}

// The application may still hold the Graphics, and draw through what it was handed.
TEST(NativeHandle, OutlivesItsPictureWithoutDrawingOnAnother) {
  Object picture = NewPicture(4, 4);
  const Object g = PictureGraphics(picture);
  cairo_t* cr = CairoContext(g);
  // With the picture dropped, g and the context stay in use. The other picture has the same size,
  // so if it shared pixels with the old one, the red would show in its column 2.
  picture = nullptr;
  const Sheet other(4, 4);
  Fill(other.g, kBlue, {0, 0, 1, 1});
  EXPECT_EQ(cairo_get_reference_count(cr), 1u);
  cairo_set_source_rgb(cr, 1, 0, 0);
  FillPixel(cr, 2);
  EXPECT_THAT(other.Pixels().Sketch(), ElementsAre("B...", "....", "....", "...."));
}

}  // namespace
}  // namespace test
