/*
 * Describes the classes for displays, the dock, the MDI window and the XAML container. The two MDI
 * window classes share their constructor and destructor but name their events differently, such as
 * Minimize and Minimized. The XAML container is a DesktopUIControl that supplies its own
 * CreatePane handler.
 */
#include "standin/class_builder.h"
#include "vell/mdi_window.h"
#include "vell/system.h"
#include "vell/xaml_container.h"

namespace standin {
namespace {

const BuiltInClasses kDesktop = {
    {.name = "_Keyboard"},
    {.name = "DockItem", .construct = DockItemInitializer, .release = DockItemFinalizer},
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
    {.name = "DesktopXAMLContainer",
     .base = "DesktopUIControl",
     .events = {"EventTriggered"},
     .handlers = {{"CreatePane", XAMLContainer_CreatePane}}},
};

}  // namespace
}  // namespace standin
