#include "standin/class_builder.h"
#include "vell/graphics.h"
#include "vell/picture.h"
#include "vell/printing.h"
#include "vell/rgb_surface.h"

namespace standin {
namespace {

// A Picture's constructors are ordinary calls, made after New.
const BuiltInClasses kGraphicsClasses{
    {.name = "Graphics", .destructor = RuntimeGraphicsDestructor},
    {.name = "GraphicsPath", .flags = 0},
    {.name = "Picture", .destructor = RuntimePictureDestructor},
    {.name = "RGBSurface", .destructor = RGBSurfaceDestructor},
    {.name = "PrinterSetup",
     .construct = PrinterSetupConstructor,
     .destructor = PrinterSetupDestructor},
};

}  // namespace
}  // namespace standin
