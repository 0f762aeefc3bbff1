#include "standin/class_builder.h"
#include "vell/object.h"

namespace standin {
namespace {

const BuiltInClasses kObjects = {
    {.name = "WeakRef", .release = UnregisterWeakRef},
    {.name = "vell.Core.WeakRef", .release = WeakRef_Destructor},
    {.name = "ObjectCursor",
     .construct = objectCursorConstructor,
     .release = objectCursorDestructor,
     .events = {"NextObject", "Remove", "PropertyCount", "PropertyName", "GetPropertyValue"}},
};

}  // namespace
}  // namespace standin
