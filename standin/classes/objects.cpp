#include "standin/class_builder.h"
#include "vell/object.h"

namespace standin {
namespace {

const BuiltInClasses kObjects = {
    {.name = "WeakRef", .release = UnregisterWeakRef},
    {.name = "ObjectCursor",
     .construct = objectCursorConstructor,
     .release = objectCursorDestructor,
     .events = {"NextObject", "Remove", "PropertyCount", "PropertyName", "GetPropertyValue"}},
};

}  // namespace
}  // namespace standin
