/*
 * Makes shapes by class name and drives them through the library's accessors, to check defaults,
 * value conversions, group arithmetic and hit testing. Small helpers join pairs of getters into
 * points, which are compared within a tolerance. Shapes keep absolute positions, so a change to a
 * group is checked by reading its members afterwards. Steps within a test build on one another,
 * and the expected numbers depend on the changes before them.
 */
#include <numbers>

#include "standin/shapes.h"
#include "tests/support/pixels.h"
#include "vell/application.h"

namespace test {
namespace {

using std::numbers::pi;
using testing::DoubleNear;
using testing::Pair;

// The tolerance absorbs what a rotation leaves behind: the cosine of pi / 2 comes out near 6e-17,
// not 0.
auto IsAt(double x, double y) { return Pair(DoubleNear(x, 1e-9), DoubleNear(y, 1e-9)); }

std::pair<double, double> PositionOf(RuntimeObject* shape) {
  return {Object2DXGetter(shape, 0), Object2DYGetter(shape, 0)};
}

std::pair<double, double> EndOf(RuntimeObject* curve) {
  return {CurveShapeX2Getter(curve, 0), CurveShapeY2Getter(curve, 0)};
}

std::pair<double, double> ControlOf(RuntimeObject* curve, int64_t index) {
  return {CurveGetControlX(curve, index), CurveGetControlY(curve, index)};
}

// The pointers serve for comparison only: the vector keeps no item alive, so the group or the
// caller must.
std::vector<RuntimeObject*> ItemsOf(RuntimeObject* group) {
  std::vector<RuntimeObject*> items;
  for (int64_t i = 0; i < Group2DCount(group, 0); ++i) {
    items.push_back(Own(Group2DGetItem(group, i)));
  }
  return items;
}

TEST(Shapes, StartWithTheDefaultsOfAllTheirBases) {
  const Object arc = New("ArcShape");
  EXPECT_EQ(RectShapeWidthGetter(arc, 0), 100);
  EXPECT_EQ(RectShapeHeightGetter(arc, 0), 100);
  EXPECT_EQ(Object2DScaleGetter(arc, 0), 1);
  EXPECT_EQ(Object2DFillGetter(arc, 0), 100);
  EXPECT_EQ(Object2DBorderGetter(arc, 0), 0);
  EXPECT_EQ(Object2DBorderWidthGetter(arc, 0), 1);
  EXPECT_EQ(ArcShapeArcAngleGetter(arc, 0), pi / 2);

  const Object curve = New("CurveShape");
  EXPECT_EQ(Object2DFillGetter(curve, 0), 0);
  EXPECT_EQ(Object2DBorderGetter(curve, 0), 100);
  EXPECT_THAT(EndOf(curve), IsAt(100, 100));

  EXPECT_EQ(RectShapeWidthGetter(New("PixmapShape"), 0), 0);
  for (const char* name : {"StringShape", "TextShape"}) {
    const Object text = New(name);
    EXPECT_EQ(Take(StringShapeTextFontGetter(text, 0)), "System");
    EXPECT_EQ(StringShapeTextSizeGetter(text, 0), 12);
    EXPECT_EQ(StringShapeHorizontalAlignmentGetter(text, 0), 2);
    EXPECT_EQ(StringShapeVerticalAlignmentGetter(text, 0), 3);
  }
}

TEST(Shapes, ConvertSomeValuesAsTheyStoreThem) {
  const Object arc = New("ArcShape");
  // Start angles are brought into one turn: -pi / 2 reads as 3 * pi / 2, and 7 as about 0.717. The
  // fill has no such limit, and 150 stays.
  ArcStartAngleSetter(arc, -pi / 2);
  EXPECT_DOUBLE_EQ(ArcShapeStartAngleGetter(arc, 0), 3 * pi / 2);
  ArcStartAngleSetter(arc, 7);
  EXPECT_DOUBLE_EQ(ArcShapeStartAngleGetter(arc, 0), 7 - 2 * pi);
  Object2DFillSetter(arc, 150);
  EXPECT_EQ(Object2DFillGetter(arc, 0), 150);

  const Object pixmap = New("PixmapShape");
  // Both are cut towards zero: rounding down would give -3 here, and rounding to the nearest would
  // give 4 below.
  PixmapShapeSourceLeftSetter(pixmap, -2.9);
  PixmapShapeSourceTopSetter(pixmap, 3.9);
  EXPECT_EQ(PixmapShapeSourceLeftGetter(pixmap, 0), -2);
  EXPECT_EQ(PixmapShapeSourceTopGetter(pixmap, 0), 3);
}

TEST(PixmapShape, TakesTheNaturalSizeOfItsPicture) {
  const Object picture = NewPicture(200, 100);
  const auto sizeFor = [](RuntimeObject* image) {
    const Object shape = New("PixmapShape");
    PixmapShapeImageCtor(shape, image);
    return std::tuple(RectShapeWidthGetter(shape, 0), RectShapeHeightGetter(shape, 0),
                      PixmapShapeSourceWidthGetter(shape, 0),
                      PixmapShapeSourceHeightGetter(shape, 0));
  };
  PictureHResSetter(picture, 0, 144);
  PictureVResSetter(picture, 0, 144);
  EXPECT_EQ(sizeFor(picture), std::tuple(200, 100, 200, 100));
  // From here on 144 dots per inch count as twice the usual 72, so 200 by 100 pixels measure 100
  // by 50. The source size stays in pixels.
  ApplicationSetSupportsHiDPI(true);
  EXPECT_EQ(sizeFor(picture), std::tuple(100, 50, 200, 100));
  // Nothing can be divided by a resolution of 0, so the height falls back to its 100 pixels.
  PictureVResSetter(picture, 0, 0);
  EXPECT_EQ(sizeFor(picture), std::tuple(100, 100, 200, 100));
  EXPECT_EQ(sizeFor(nullptr), std::tuple(0, 0, 0, 0));
  EXPECT_EQ(sizeFor(New("Picture")), std::tuple(0, 0, 0, 0));
}

TEST(CurveShape, TakesItsPointsAlong) {
  const Object figure = New("FigureShape");
  FigureShapeAddCubic(figure, 1, 1, 11, 1, 2, 3, 4, 5);
  const Object curve = Own(Group2DGetItem(figure, 0));
  EXPECT_EQ(CurveShapeOrderGetter(curve, 0), 2);

  // Moving the start from (1, 1) to the origin takes the end and controls to (10, 0), (1, 2) and
  // (3, 4). Doubling them and turning (x, y) into (-y, x) gives the values below; the scale of 0
  // must not collapse them.
  Object2DXSetter(curve, 0);
  Object2DYSetter(curve, 0);
  Object2DScaleSetter(curve, 2);
  Object2DScaleSetter(curve, 0);
  Object2DRotationSetter(curve, pi / 2);
  EXPECT_THAT(EndOf(curve), IsAt(0, 20));
  EXPECT_THAT(ControlOf(curve, 0), IsAt(-4, 2));
  EXPECT_THAT(ControlOf(curve, 1), IsAt(-8, 6));

  CurveShapeX2Setter(curve, 7);
  EXPECT_THAT(PositionOf(curve), IsAt(0, 0));
}

TEST(CurveShape, RefusesOrdersAndControlsThatDoNotExist) {
  const Object curve = New("CurveShape");
  for (const int64_t bad : {-1, 3}) {
    CurveOrderSetter(curve, bad);
    EXPECT_RAISED("OutOfBoundsException");
  }
  for (const int64_t bad : {-1, 2}) {
    EXPECT_EQ(CurveGetControlX(curve, bad), 0);
    EXPECT_RAISED("OutOfBoundsException");
    CurveSetControlY(curve, bad, 1);
    EXPECT_RAISED("OutOfBoundsException");
  }
  EXPECT_EQ(CurveShapeOrderGetter(curve, 0), 0);
}

TEST(Group2D, MovesTurnsAndScalesItsMembersAboutItsPivot) {
  const Object near = NewShape("RectShape", 10, 0);
  const Object far = NewShape("OvalShape", 20, 5);
  const Object group = NewGroup({near, nullptr, NewGroup({far})});

  Object2DXSetter(group, 5);
  EXPECT_THAT(PositionOf(near), IsAt(15, 0));
  // About the pivot (5, 0), the offset (10, 0) of near becomes (0, 10), and the offset (20, 5) of
  // far becomes (-5, 20), although far sits in a nested group.
  Object2DRotationSetter(group, pi / 2);
  EXPECT_THAT(PositionOf(near), IsAt(5, 10));
  EXPECT_THAT(PositionOf(far), IsAt(0, 20));
  EXPECT_EQ(Object2DRotationGetter(far, 0), pi / 2);

  // Only the 2 takes effect, since a group ignores 0 and -1. A single shape does accept 0, as the
  // last lines show.
  for (const double factor : {2, 0, -1}) Object2DScaleSetter(group, factor);
  EXPECT_THAT(PositionOf(far), IsAt(-5, 40));
  EXPECT_EQ(Object2DScaleGetter(far, 0), 2);
  EXPECT_EQ(Object2DScaleGetter(group, 0), 2);

  Object2DScaleSetter(near, 0);
  EXPECT_EQ(Object2DScaleGetter(near, 0), 0);
}

TEST(Group2D, ThatContainsItselfChangesEachMemberOnce) {
  const Object rect = NewShape("RectShape", 10, 0);
  const Object outer = NewGroup({});
  const Object inner = NewGroup({outer, rect});
  Group2DAppend(outer, inner);
  Group2DAppend(outer, outer);

  // The way from outer to rect also leads back to outer. With one visit for each change, rect goes
  // from (10, 0) to (10, 3), (20, 3) and (-20, 3); a second visit would scale it again.
  Object2DYSetter(outer, 3);
  Object2DScaleSetter(outer, 2);
  Object2DRotationSetter(outer, pi);
  EXPECT_THAT(PositionOf(outer), IsAt(0, 3));
  EXPECT_THAT(PositionOf(rect), IsAt(-20, 3));
  // A group holds references to its members, so the cycle is undone here, or the groups would keep
  // each other alive.
  Group2DRemoveByObject(outer, inner);
  Group2DRemoveByObject(outer, outer);
}

TEST(Group2D, KeepsAListOfShapes) {
  const Object a = New("RectShape");
  const Object b = New("OvalShape");
  const Object group = NewGroup({a, nullptr, a});
  Group2DInsert(group, 3, b);
  Group2DInsert(group, 0, b);
  EXPECT_THAT(ItemsOf(group), ElementsAre(b.Get(), a.Get(), nullptr, a.Get(), b.Get()));

  // Only the first a goes, which leaves b, nullptr, a, b. The calls after it leave nullptr, a,
  // nullptr.
  Group2DRemoveByObject(group, a);
  Group2DRemoveByObject(group, New("RectShape"));
  Group2DRemoveByIndex(group, 0);
  Group2DSetItem(group, 2, nullptr);
  for (const int64_t bad : {-1, 3}) {
    EXPECT_FALSE(Group2DGetItem(group, bad));
    EXPECT_RAISED("OutOfBoundsException");
    Group2DSetItem(group, bad, a);
    EXPECT_RAISED("OutOfBoundsException");
    Group2DRemoveByIndex(group, bad);
    EXPECT_RAISED("OutOfBoundsException");
  }
  // An insertion may go at the count itself, here 3, but no further.
  Group2DInsert(group, 4, a);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(ItemsOf(group), ElementsAre(nullptr, a.Get(), nullptr));
}

TEST(Group2D, IsWholeAgainWhenARemovedMemberIsDestroyed) {
  const Object group = NewGroup({nullptr});
  Define({.name = "Meddler", .base = "RectShape", .destructor = [&](RuntimeObject*) {
            EXPECT_EQ(Group2DCount(group, 0), 1);
            for (int i = 0; i < 50; ++i) Group2DAppend(group, nullptr);
          }});
  // The group has the only lasting reference, so the removal runs the destructor, which must
  // already find one member. Its 50 appends then make 51.
  Group2DInsert(group, 0, New("Meddler"));
  Group2DRemoveByIndex(group, 0);
  EXPECT_EQ(Group2DCount(group, 0), 51);
}

TEST(Contains, FollowsTheEdgeOfEachKindOfShape) {
  const Object rect = New("RectShape");
  const Object oval = New("OvalShape");
  const Object round = New("RoundRectShape");
  // The corner sizes span the whole ellipse, so the radius is 20. From the corner's centre (-30,
  // 30), the point (-40, 40) is 14.1 away and inside, and (-49, 49) is 26.9 away and outside.
  RoundRectShapeCornerWidthSetter(round, 40);
  RoundRectShapeCornerHeightSetter(round, 40);
  const Object backwards = New("ArcShape");
  ArcShapeArcAngleSetter(backwards, -pi / 2);
  // Angles are measured as on a circle that is then stretched: (30, 5) lies at about 40 degrees,
  // within the arc's 45, but (20, 5) at about 51.
  const Object acrossZero = NewBoxShape("ArcShape", 0, 0, 100, 20);
  ArcStartAngleSetter(acrossZero, -pi / 4);
  const Object fullTurn = New("ArcShape");
  ArcShapeArcAngleSetter(fullTurn, 2 * pi);
  // Scaled, the bar is 80 by 4 along the diagonal: (125, 125) is 35.4 from its centre, within 40,
  // and (130, 130) is 42.4 away.
  const Object placed = NewBoxShape("RectShape", 100, 100, 40, 2);
  Object2DRotationSetter(placed, pi / 4);
  Object2DScaleSetter(placed, 2);
  // A scale of 0 cannot be undone to test a point, so not even the centre is inside.
  const Object collapsed = New("RectShape");
  Object2DScaleSetter(collapsed, 0);

  const std::tuple<RuntimeObject*, double, double, bool> cases[] = {
      {rect, 49.9, 0, true},      {rect, 50, 0, false},       {rect, 0, -50, false},
      {oval, 35, 35, true},       {oval, 40, 40, false},      {round, 48, 0, true},
      {round, -40, 40, true},     {round, -49, 49, false},    {backwards, 10, -10, true},
      {backwards, 10, 10, false}, {acrossZero, 30, -5, true}, {acrossZero, 30, 5, true},
      {acrossZero, 20, 5, false}, {fullTurn, -9, -9, true},   {placed, 125, 125, true},
      {placed, 125, 75, false},   {placed, 130, 130, false},  {collapsed, 0, 0, false},
  };
  for (const auto& [shape, x, y, isInside] : cases) {
    EXPECT_EQ(RectShapeContains(shape, x, y), isInside) << x << ", " << y;
  }
}

}  // namespace
}  // namespace test
