/*
 * Wraps one action in a callable with the parameter list that an event calls for, and builds
 * objects of a class defined on the spot whose interface method is the given code. Either way a
 * test supplies its behaviour as a function.
 */
#include "tests/support/handlers.h"

namespace test {

using namespace standin;

// Each lambda keeps its own copy of act, so a handler stays usable after the caller's function
// object has gone.
Code HandlerOfShape(Shape shape, std::function<void(RuntimeObject*)> act) {
  switch (shape) {
    case Shape::kPlain: return [act](RuntimeObject* self) { act(self); };
    case Shape::kPoint: return [act](RuntimeObject* self, int64_t, int64_t) { act(self); };
    case Shape::kInteger: return [act](RuntimeObject* self, int64_t) { act(self); };
    case Shape::kObject: return [act](RuntimeObject* self, RuntimeObject*) { act(self); };
    case Shape::kKeyUp: return [act](RuntimeObject* self, stringStorage*) { act(self); };
    case Shape::kPaint:
      return [act](RuntimeObject* self, RuntimeObject*, RuntimeArray*) { act(self); };
    case Shape::kPress:
      // The comma runs act first and then yields the answer, so an exception out of act leaves the
      // event without one.
      return [act](RuntimeObject* self, int64_t, int64_t) { return act(self), true; };
    case Shape::kKey:
      return [act](RuntimeObject* self, stringStorage*) { return act(self), false; };
    case Shape::kFlag: return [act](RuntimeObject* self, bool) { return act(self), false; };
    case Shape::kMenu:
      return
          [act](RuntimeObject* self, RuntimeObject*, int64_t, int64_t) { return act(self), false; };
    case Shape::kChoice:
      return [act](RuntimeObject* self, RuntimeObject*) { return act(self), false; };
    case Shape::kDragEnter:
      return [act](RuntimeObject* self, RuntimeObject*, int64_t) { return act(self), false; };
    case Shape::kDragOver:
      return [act](RuntimeObject* self, int64_t, int64_t, RuntimeObject*, int64_t) {
        return act(self), false;
      };
    case Shape::kDragItem:
      return [act](RuntimeObject* self, RuntimeObject*, int64_t) { act(self); };
    case Shape::kRefusal: return [act](RuntimeObject* self, stringStorage*, int64_t) { act(self); };
    case Shape::kWheel:
      return [act](RuntimeObject* self, int64_t, int64_t, int64_t, int64_t) {
        return act(self), false;
      };
  }
  // Each enumerator returns above, so this is reached just by a value cast from outside the
  // enumeration.
  return nullptr;
}

Object NewActionReceiver(Code performAction) {
  return Own(RuntimeNewObject(Define(
      {.name = "Receiver", .interfaces = {{"ActionNotificationReceiver", {performAction}}}})));
}

Object NewDataReceiver(Code dataChanged) {
  return Own(RuntimeNewObject(
      Define({.name = "Receiver", .interfaces = {{"DataNotificationReceiver", {dataChanged}}}})));
}

}  // namespace test
