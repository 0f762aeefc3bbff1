#include "vell/graphics.h"
#include "standin/class_builder.h"
#include "vell/picture.h"

namespace standin {
namespace {

// A Picture's constructors are ordinary calls, made after New.
const BuiltInClasses kGraphicsClasses{
    {.name = "Graphics", .destructor = RuntimeGraphicsDestructor},
    {.name = "GraphicsPath", .flags = 0},
    {.name = "Picture", .destructor = RuntimePictureDestructor},
};

}  // namespace
}  // namespace standin
