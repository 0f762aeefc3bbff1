// The entry points of groups and figures. A shape that leaves a group is released only once the
// list is whole again, since its destructor may reach back into it.

#include <algorithm>

#include "core/exception/raise.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

std::vector<Handle<Object2D>>& Items(RuntimeObject* self) { return AsShape<Group2D>(self).items; }

Handle<Object2D> Member(RuntimeObject* item) {
  return Handle<Object2D>(Object2DClass.GetDataIfInstance(item));
}

bool IsBelowOrRaise(int64_t index, size_t limit) {
  if (index >= 0 && std::cmp_less(index, limit)) return true;
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return false;
}

void AddCurve(RuntimeObject* figure, CurveOrder order, ShapePoint start, ShapePoint end,
              ShapePoint firstControl = {}, ShapePoint secondControl = {}) {
  const ObjectHandle object = CurveShapeClass.NewInstance();
  if (!object) return;
  CurveShape& curve = AsShape<CurveShape>(object.Get());
  curve.order = order;
  curve.position = start;
  curve.end = end;
  curve.controls = {firstControl, secondControl};
  Group2DAppend(figure, object.Get());
}

}  // namespace

void Group2DConstructor(RuntimeObject* self) { AsShape<Group2D>(self).kind = ShapeKind::kGroup; }

void Group2DDestructor(RuntimeObject* self) {
  const auto released = std::exchange(Items(self), {});
}

int64_t Group2DCount(RuntimeObject* self, uint32_t) { return std::ssize(Items(self)); }

RuntimeObject* Group2DGetItem(RuntimeObject* self, int64_t index) {
  const auto& items = Items(self);
  return IsBelowOrRaise(index, items.size()) ? items[index].Retain() : nullptr;
}

void Group2DSetItem(RuntimeObject* self, int64_t index, RuntimeObject* item) {
  auto& items = Items(self);
  if (IsBelowOrRaise(index, items.size())) items[index] = Member(item);
}

void Group2DAppend(RuntimeObject* self, RuntimeObject* item) {
  Items(self).push_back(Member(item));
}

void Group2DInsert(RuntimeObject* self, int64_t index, RuntimeObject* item) {
  auto& items = Items(self);
  if (IsBelowOrRaise(index, items.size() + 1)) items.insert(items.begin() + index, Member(item));
}

void Group2DRemoveByIndex(RuntimeObject* self, int64_t index) {
  auto& items = Items(self);
  if (!IsBelowOrRaise(index, items.size())) return;
  const Handle<Object2D> released = std::move(items[index]);
  items.erase(items.begin() + index);
}

void Group2DRemoveByObject(RuntimeObject* self, RuntimeObject* item) {
  const auto& items = Items(self);
  const auto found = std::find_if(items.begin(), items.end(), [&](const Handle<Object2D>& entry) {
    return entry.Get() == item;
  });
  if (found != items.end()) Group2DRemoveByIndex(self, found - items.begin());
}

void FigureShapeConstructor(RuntimeObject* self) {
  AsShape<Group2D>(self).kind = ShapeKind::kFigure;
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
