/*
 * Builds GraphicsPath objects segment by segment and checks what they report, such as end point,
 * bounds and hits, and what they paint on a small sheet. The Paths fixture holds one path and one
 * sheet; segments add up on the path, so a test that needs a clean one replaces it. Angles grow
 * clockwise, because y runs downwards, and the last argument of BezierPathAddArc turns the
 * direction round.
 */
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "tests/support/pixels.h"

namespace test {
namespace {

using std::numbers::pi;
using testing::DoubleNear;

class Paths : public testing::Test {
 protected:
  std::pair<double, double> CurrentPoint() const {
    std::pair<double, double> point{-1, -1};
    BezierPathCurrentPoint(path, &point.first, &point.second);
    return point;
  }

  std::array<double, 4> Bounds(RuntimeObject* g) const {
    std::array<double, 4> bounds{};
    EXPECT_TRUE(GraphicsPath_Bounds(path, g, &bounds[0], &bounds[1], &bounds[2], &bounds[3]));
    return bounds;
  }

  static auto Near(double x, double y, double width, double height) {
    return ElementsAre(DoubleNear(x, 0.1), DoubleNear(y, 0.1), DoubleNear(width, 0.1),
                       DoubleNear(height, 0.1));
  }

  Object path = New("GraphicsPath");
  Sheet sheet{60, 60};
};

TEST_F(Paths, KnowWhereTheyEndAndWhetherTheyAreARectangle) {
  using Point = std::pair<double, double>;
  EXPECT_TRUE(BezierPathIsEmpty(path));
  EXPECT_FALSE(BezierPathIsRectangle(path));
  EXPECT_EQ(CurrentPoint(), Point(0, 0));
  BezierPathMoveToPoint(path, 1, 2);
  // The lone move before it does not count: the path is still a rectangle, and its end point is
  // the top left corner.
  BezierPathAddRect(path, 10, 20, 30, 40);
  EXPECT_EQ(CurrentPoint(), Point(10, 20));
  EXPECT_TRUE(BezierPathIsRectangle(path));
  BezierPathAddRect(path, 0, 0, 1, 1);
  EXPECT_FALSE(BezierPathIsRectangle(path));
  BezierPathAddQuadraticCurveToPoint(path, 1, 2, 3, 4);
  EXPECT_EQ(CurrentPoint(), Point(3, 4));
  BezierPathAddCurveToPoint(path, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(CurrentPoint(), Point(5, 6));
  BezierPathAddRoundRect(path, 7, 8, 9, 9, 2, 2);
  EXPECT_EQ(CurrentPoint(), Point(7, 8));
  BezierPathAddArc(path, 10, 10, 5, 1, pi, true);
  EXPECT_THAT(CurrentPoint(), testing::Pair(DoubleNear(5, 1e-9), DoubleNear(10, 1e-9)));
  EXPECT_FALSE(BezierPathIsEmpty(path));
}

TEST_F(Paths, BoundsFollowTheCurves) {
  EXPECT_THAT(Bounds(sheet.g), Near(0, 0, 0, 0));
  BezierPathMoveToPoint(path, 10, 10);
  // The curve gets halfway to its control point: in the middle y is (10 + 2 * 50 + 10) / 4 = 30,
  // so the height is 20 and not 40. The cubic below likewise peaks at (10 - 90 - 90 + 10) / 8 =
  // -20.
  BezierPathAddQuadraticCurveToPoint(path, 20, 50, 30, 10);
  EXPECT_THAT(Bounds(sheet.g), Near(10, 10, 20, 20));
  BezierPathAddCurveToPoint(path, 30, -30, 40, -30, 40, 10);
  // The clip neither shifts the bounds by its corner at (5, 5) nor cuts them to its single point.
  EXPECT_THAT(Bounds(Own(RuntimeGraphicsClip(sheet.g, 5, 5, 1, 1))), Near(10, -20, 30, 50));

  path = New("GraphicsPath");
  BezierPathAddArc(path, 20, 20, 10, 0, pi, false);
  EXPECT_THAT(Bounds(sheet.g), Near(10, 20, 20, 10));
  path = New("GraphicsPath");
  BezierPathAddArc(path, 20, 20, 10, 0, pi, true);
  EXPECT_THAT(Bounds(sheet.g), Near(10, 10, 20, 10));
}

TEST_F(Paths, HitTestsCloseThePathAndLeaveNothingBehind) {
  BezierPathMoveToPoint(path, 0, 0);
  BezierPathAddLineToPoint(path, 40, 0);
  // The side that is not drawn is the line x + y = 40, so (10, 10) lies inside and (30, 30)
  // outside.
  BezierPathAddLineToPoint(path, 0, 40);
  EXPECT_TRUE(GraphicsPath_ContainsXY(path, sheet.g, 10, 10));
  EXPECT_FALSE(GraphicsPath_ContainsXY(path, sheet.g, 30, 30));
  // If the measured path stayed behind on the drawing surface, the next fill could paint the
  // triangle as well.
  Bounds(sheet.g);
  Fill(sheet.g, kRed, {50, 50, 4, 4});
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{50, 50, 4, 4}));
}

TEST_F(Paths, AreStrokedOpenOrClosedOrFilled) {
  BezierPathMoveToPoint(path, 10.5, 10.5);
  BezierPathAddLineToPoint(path, 50.5, 10.5);
  BezierPathAddLineToPoint(path, 50.5, 50.5);
  BezierPathAddLineToPoint(path, 10.5, 50.5);
  // The first flag fills and the second closes. Half coordinates put a pen of width 1 exactly on
  // column 10 or 50, so a side is either black or absent.
  GraphicsDrawBezier(sheet.g, path, false, false);
  EXPECT_EQ(sheet.At(50, 30), kBlack);
  EXPECT_EQ(sheet.At(10, 30), kWhite);
  GraphicsDrawBezier(sheet.g, path, false, true);
  EXPECT_EQ(sheet.At(10, 30), kBlack);
  EXPECT_EQ(sheet.At(30, 30), kWhite);
  GraphicsDrawBezier(sheet.g, path, true, false);
  EXPECT_EQ(sheet.At(30, 30), kBlack);
}

TEST_F(Paths, GoOnFromTheBottomLeftOfARectangle) {
  BezierPathAddRect(path, 10.5, 10.5, 10, 10);
  // Begins at (10.5, 20.5), although the reported end point of a rectangle is its top left corner;
  // from there the line would pass column 5 near row 15.
  BezierPathAddLineToPoint(path, 0, 20.5);
  GraphicsDrawBezier(sheet.g, path, false, false);
  EXPECT_EQ(sheet.At(5, 20), kBlack);
}

TEST_F(Paths, SkipArcsThatCannotBeDrawn) {
  BezierPathAddRoundRect(path, 10, 10, 20, 20, 8, 8);
  // Arcs with a number that is not finite are left out, without even a line leading to them. The
  // end angle of 1e12 further down is finite and gives the whole circle.
  BezierPathAddArc(path, 50, 50, 5, NAN, 1, false);
  BezierPathAddArc(path, 50, 50, 5, 0, -INFINITY, true);
  BezierPathAddArc(path, 50, 50, INFINITY, 0, 1, false);
  GraphicsDrawBezier(sheet.g, path, true, true);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{10, 10, 20, 20}));
  EXPECT_EQ(sheet.At(10, 10), kWhite);

  path = New("GraphicsPath");
  BezierPathAddArc(path, 20, 20, 10, 0, 1e12, false);
  EXPECT_THAT(Bounds(sheet.g), Near(10, 10, 20, 20));
}

TEST_F(Paths, CurvesThatReachFarKeepTheCourseThatCanBeSeen) {
  // The control points lie on one line at 20.5, so whatever their distance the visible part is row
  // 20 over the full width. Cairo's fixed-point coordinates end near 8.4 million, far short of
  // 1e9.
  const std::function<void(RuntimeObject*)> curves[] = {
      [](auto p) { BezierPathAddCurveToPoint(p, 1e9, 20.5, 2e9, 20.5, 3e9, 20.5); },
      [](auto p) { BezierPathAddQuadraticCurveToPoint(p, 1e9, 20.5, 2e9, 20.5); },
      [](auto p) { BezierPathAddCurveToPoint(p, 1e300, 20.5, -1e300, 20.5, 30, 20.5); },
  };
  for (size_t i = 0; i < std::size(curves); ++i) {
    const Sheet sheet(40, 40);
    GraphicsAntiAliasSetter(sheet.g, false);
    path = New("GraphicsPath");
    BezierPathMoveToPoint(path, -5e5, 20.5);
    curves[i](path);
    GraphicsDrawBezier(sheet.g, path, false, false);
    EXPECT_EQ(sheet.Pixels().BoxOf(kBlack), (PixelBox{0, 20, 40, 1})) << i;
    EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{0, 20, 40, 1})) << i;
  }
}

TEST_F(Paths, ArcsOfCirclesThatReachFarShowWhatPassesTheSurface) {
  struct Arc {
    double centerX;
    double radius;
    double startAngle;
    double endAngle;
    bool negative;
    PixelBox filled;
  };
  const Arc arcs[] = {
      {-2e6 + 10, 2e6, -0.001, 0.001, false, {0, 0, 10, 10}},
      {-1e9 + 10, 1e9, 0.001, -0.001, true, {0, 0, 10, 10}},
      {10, 1e8, 0, 2 * pi, false, {0, 0, 20, 10}},
      {-1e8, 1e6, 0, 2 * pi, false, {}},
  };
  for (const Arc& arc : arcs) {
    const Sheet sheet(20, 10);
    GraphicsAntiAliasSetter(sheet.g, false);
    path = New("GraphicsPath");
    // Starting from the centre makes each arc a slice. With centre -2e6 + 10 and radius 2e6 the
    // rim passes at x = 10, and it reaches 2e6 * 0.001 = 2000 points above and below the axis, far
    // more than the 10 rows, so the left half is filled.
    BezierPathMoveToPoint(path, arc.centerX, 5);
    BezierPathAddArc(path, arc.centerX, 5, arc.radius, arc.startAngle, arc.endAngle, arc.negative);
    GraphicsDrawBezier(sheet.g, path, true, true);
    EXPECT_EQ(sheet.Pixels().InkBox(), arc.filled) << arc.radius;
    EXPECT_EQ(sheet.Pixels().BoxOf(kBlack), arc.filled) << arc.radius;
  }
}

TEST_F(Paths, NilArgumentsRaise) {
  double unused = 0;
  EXPECT_FALSE(GraphicsPath_Bounds(path, nullptr, &unused, &unused, &unused, &unused));
  EXPECT_RAISED("NilObjectException");
  EXPECT_FALSE(GraphicsPath_ContainsXY(nullptr, sheet.g, 0, 0));
  EXPECT_RAISED("NilObjectException");
  EXPECT_FALSE(GraphicsPath_ContainsXY(path, New("Graphics"), 0, 0));
  EXPECT_RAISED("UnsupportedOperationException");
  GraphicsDrawBezier(sheet.g, nullptr, true, true);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
