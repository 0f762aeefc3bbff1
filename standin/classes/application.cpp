/*
 * Declares the application, timer and stack frame classes and ties some of them to the library
 * functions that set up and tear down their instances. The static table only records the
 * descriptions; the classes exist once DefineBuiltInClasses has run. No row here has handlers, so
 * the events are left for derived classes or AddHandler to fill.
 */
#include "standin/class_builder.h"
#include "vell/application.h"
#include "vell/timer.h"

namespace standin {
namespace {

// Both application classes share one initializer and one finalizer; they differ in the event
// names, such as Open against Opening.
const BuiltInClasses kApplication = {
    {.name = "Application",
     .construct = ApplicationInitializer,
     .release = ApplicationFinalizer,
     .events = {"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument",
                "HandleAppleEvent", "Activate", "Deactivate", "UnhandledException", "CancelClose",
                "AppearanceChanged"}},
    {.name = "DesktopApplication",
     .construct = ApplicationInitializer,
     .release = ApplicationFinalizer,
     .events = {"Activated", "AppearanceChanged", "AppleEventReceived", "CancelClosing", "Closing",
                "Deactivated", "DocumentCreated", "DocumentOpened", "MenuBarSelected", "Opening",
                "UnhandledException"}},
    {.name = "_SystemClass"},
    {.name = "_Pollable", .flags = kInterfaceFlag, .methods = {{"Poll"}}},
    {.name = "Timer",
     .construct = RuntimeTimerConstructor,
     .destructor = RuntimeTimerDestructor,
     .events = {"Action"}},
    {.name = "vell.Core.Timer",
     .construct = DrovCoreTimerInitialize,
     .destructor = DrovCoreTimerFinalize,
     .events = {"Action"}},
    {.name = "StackFrame"},
    {.name = "Vell.Core.StackFrame"},
};

}  // namespace
}  // namespace standin
