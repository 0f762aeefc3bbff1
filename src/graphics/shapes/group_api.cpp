// The entry points of groups and figures. A shape that leaves a group is released only once the
// list is whole again, since its destructor may reach back into it.

#include <algorithm>

#include "core/exception/raise.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

// The pointer leads into the group's own record, so changes made through it are changes to the
// group. It is null when there is no record, and callers then leave without doing anything.
std::vector<Handle<Object2D>>* ItemsOrRaise(RuntimeObject* self) {
  Group2D* group = RecordOrRaise<Group2D>(self);
  return group ? &group->items : nullptr;
}

Handle<Object2D> Member(RuntimeObject* item) {
  return Handle<Object2D>(Object2DClass.GetDataIfInstance(item));
}

// The sign test is needed because std::cmp_less compares true values and would accept -1. After
// raising, control comes back here, so callers must stop on false.
bool IsBelowOrRaise(int64_t index, size_t limit) {
  if (index >= 0 && std::cmp_less(index, limit)) return true;
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return false;
}

// Builds one curve and puts it on top of the figure's list. Control points that the order doesn't
// use stay at (0, 0).
void AddCurve(RuntimeObject* figure, CurveOrder order, ShapePoint start, ShapePoint end,
              ShapePoint firstControl = {}, ShapePoint secondControl = {}) {
  auto* items = ItemsOrRaise(figure);
  const ObjectHandle object = items ? CurveShapeClass.NewInstance() : nullptr;
  auto* curve = CurveShapeClass.GetDataIfInstance(object.Get());
  if (!curve) return;
  curve->order = order;
  // Written directly, because SetPosition would also shift the end and the controls by the same
  // step.
  curve->position = start;
  curve->end = end;
  curve->controls = {firstControl, secondControl};
  items->push_back(Member(object.Get()));
}

}  // namespace

void Group2DConstructor(RuntimeObject* self) { SetField<&Group2D::kind>(self, ShapeKind::kGroup); }

void Group2DDestructor(RuntimeObject* self) {
  auto* items = ItemsOrRaise(self);
  if (!items) return;
  // The group's list is empty before the first member is released. The old handles go when
  // `released` leaves scope, so a destructor that looks into this group finds no half-destroyed
  // list.
  const auto released = std::exchange(*items, {});
}

int64_t Group2DCount(RuntimeObject* self, uint32_t) {
  const auto* items = ItemsOrRaise(self);
  return items ? std::ssize(*items) : 0;
}

RuntimeObject* Group2DGetItem(RuntimeObject* self, int64_t index) {
  const auto* items = ItemsOrRaise(self);
  // Retain gives the caller a reference of its own, so the shape can outlive its place in the
  // group.
  return items && IsBelowOrRaise(index, items->size()) ? (*items)[index].Retain() : nullptr;
}

void Group2DSetItem(RuntimeObject* self, int64_t index, RuntimeObject* item) {
  auto* items = ItemsOrRaise(self);
  if (items && IsBelowOrRaise(index, items->size())) (*items)[index] = Member(item);
}

void Group2DAppend(RuntimeObject* self, RuntimeObject* item) {
  if (auto* items = ItemsOrRaise(self)) items->push_back(Member(item));
}

void Group2DInsert(RuntimeObject* self, int64_t index, RuntimeObject* item) {
  auto* items = ItemsOrRaise(self);
  // The limit is one higher than elsewhere, so that an index equal to the count appends. With
  // three members, 0 to 3 are accepted and 4 raises.
  if (items && IsBelowOrRaise(index, items->size() + 1)) {
    items->insert(items->begin() + index, Member(item));
  }
}

void Group2DRemoveByIndex(RuntimeObject* self, int64_t index) {
  auto* items = ItemsOrRaise(self);
  if (!items || !IsBelowOrRaise(index, items->size())) return;
  // The handle is moved out before the erase and destroyed on return, when the later members have
  // already closed the gap.
  const Handle<Object2D> released = std::move((*items)[index]);
  items->erase(items->begin() + index);
}

void Group2DRemoveByObject(RuntimeObject* self, RuntimeObject* item) {
  const auto* items = ItemsOrRaise(self);
  if (!items) return;
  // Compares identity and finds the lowest match, so a shape that was added twice stays in the
  // group once. A null item matches the first Nil entry.
  const auto found = std::find_if(items->begin(), items->end(), [&](const Handle<Object2D>& entry) {
    return entry.Get() == item;
  });
  // Goes through the removal by index to keep its order of release. An object that isn't in the
  // group is ignored without an exception.
  if (found != items->end()) Group2DRemoveByIndex(self, found - items->begin());
}

void FigureShapeConstructor(RuntimeObject* self) {
  // AsGroup accepts this kind as well as kGroup, so a figure carries its members along in the same
  // way.
  SetField<&Group2D::kind>(self, ShapeKind::kFigure);
}

void FigureShapeDestructor(RuntimeObject* self) { Group2DDestructor(self); }

void FigureShapeAddLine(RuntimeObject* self, float x1, float y1, float x2, float y2) {
  AddCurve(self, CurveOrder::kLine, {x1, y1}, {x2, y2});
}

void FigureShapeAddQuad(RuntimeObject* self, float x1, float y1, float x2, float y2, float controlX,
                        float controlY) {
  AddCurve(self, CurveOrder::kQuadratic, {x1, y1}, {x2, y2}, {controlX, controlY});
}

void FigureShapeAddCubic(RuntimeObject* self, float x1, float y1, float x2, float y2,
                         float control1X, float control1Y, float control2X, float control2Y) {
  AddCurve(self, CurveOrder::kCubic, {x1, y1}, {x2, y2}, {control1X, control1Y},
           {control2X, control2Y});
}
