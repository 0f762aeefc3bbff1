/*
 * Defines the shape classes with their parents and carries changes of position, rotation and scale
 * into what a shape holds. Each setter works out the difference from the old value, passes it to
 * the curve's points or the group's members, and stores the new value last. Members go through the
 * same setters, so nested groups follow to any depth.
 */
#include "graphics/shapes/shape.h"

namespace vell {

ClassDecl<Object2D> Object2DClass("Object2D");
ClassDecl<CurveShape> CurveShapeClass("CurveShape", &Object2DClass);
ClassDecl<Group2D> Group2DClass("Group2D", &Object2DClass);

namespace {

ClassDecl<RectShape> RectShapeClass("RectShape", &Object2DClass);
ClassDecl<RoundRectShape> RoundRectShapeClass("RoundRectShape", &RectShapeClass);
ClassDecl<OvalShape> OvalShapeClass("OvalShape", &RectShapeClass);
ClassDecl<ArcShape> ArcShapeClass("ArcShape", &OvalShapeClass);
ClassDecl<PixmapShape> PixmapShapeClass("PixmapShape", &RectShapeClass);
ClassDecl<StringShape> StringShapeClass("StringShape", &Object2DClass);
ClassDecl<StringShape> TextShapeClass("TextShape", &Object2DClass);
ClassDecl<Group2D> FigureShapeClass("FigureShape", &Group2DClass);

Group2D* AsGroup(Object2D& shape) {
  const bool isGroup = shape.kind == ShapeKind::kGroup || shape.kind == ShapeKind::kFigure;
  return isGroup ? static_cast<Group2D*>(&shape) : nullptr;
}

bool IsChanging(Object2D& shape) {
  const Group2D* group = AsGroup(shape);
  return group && group->isChanging;
}

// Carries a change into what a shape holds: the other points of a curve go through `place`, and so
// do the positions of a group's members, each of which is then given to `adjust`.
template <typename Place, typename Adjust>
void Propagate(Object2D& shape, Place place, Adjust adjust) {
  if (shape.kind == ShapeKind::kCurve) {
    auto& curve = static_cast<CurveShape&>(shape);
    curve.end = place(curve.end);
    for (ShapePoint& control : curve.controls) control = place(control);
    return;
  }
  Group2D* group = AsGroup(shape);
  if (!group) return;
  // While this is set, a group reached again through its own members is skipped, which ends the
  // recursion. It has to be cleared afterwards, or the group would ignore later changes made
  // through a parent.
  group->isChanging = true;
  for (const Handle<Object2D>& item : group->items) {
    if (!item || IsChanging(*item)) continue;
    // SetPosition moves the member as a whole, including its points or members. `adjust` then
    // turns or scales it about its new position.
    item->SetPosition(place(item->position));
    adjust(*item);
  }
  group->isChanging = false;
}

}  // namespace

void Object2D::SetPosition(ShapePoint target) {
  const ShapePoint step = target - position;
  Propagate(
      *this, [&](ShapePoint point) { return point + step; }, [](Object2D&) {});
  position = target;
}

void Object2D::SetRotation(double angle) {
  // Passing on the difference keeps members' own angles: when a group goes from 0.1 to 0.4, a
  // member at 0.2 ends at 0.5.
  const double step = angle - rotation;
  const Turn turn(step);
  Propagate(
      *this, [&](ShapePoint point) { return position + turn(point - position); },
      [&](Object2D& item) { item.SetRotation(item.rotation + step); });
  rotation = angle;
}

void Object2D::SetScale(double factor) {
  const bool propagates = kind == ShapeKind::kCurve || AsGroup(*this);
  // Written this way the test also refuses NaN. A scale of 0 would collapse all points onto the
  // pivot and make the next ratio divide by zero.
  if (propagates && !(factor > 0)) return;
  // From scale 2 to 3 the ratio is 1.5: a member 20 away from the pivot moves to 30, and its own
  // scale of 1 becomes 1.5.
  const double ratio = factor / scale;
  Propagate(
      *this, [&](ShapePoint point) { return position + (point - position) * ratio; },
      [&](Object2D& item) { item.SetScale(item.scale * ratio); });
  scale = factor;
}

}  // namespace vell
