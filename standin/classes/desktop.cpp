#include "standin/class_builder.h"
#include "vell/mdi_window.h"

namespace standin {
namespace {

const BuiltInClasses kDesktop = {
    {.name = "_Keyboard"},
    {.name = "Screen"},
    {.name = "DesktopDisplay"},
    {.name = "MDIWindow",
     .construct = MDIWindowConstructor,
     .destructor = MDIWindowDestructor,
     .events = {"Open", "Resized", "Moved", "Minimize", "Maximize", "Restore"}},
    {.name = "DesktopMDIWindow",
     .construct = MDIWindowConstructor,
     .destructor = MDIWindowDestructor,
     .events = {"Opening", "Resized", "Moved", "Minimized", "Maximized", "Restored"}},
};

}  // namespace
}  // namespace standin
