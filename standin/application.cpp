#include "standin/application.h"

#include "vell/application.h"
#include "vell/debugger.h"
#include "vell/exception.h"
#include "vell/plugin.h"

namespace standin {
namespace {

STANDIN_INITIALIZER(DefineBuiltInClasses);

bool sIsDebugging = false;

void CallFunctionWithExceptionHandling(RuntimeObject*, void (*function)()) {
  function();
  ReportPendingException();
}

void CreateApplicationObject(const Application& application) {
  Define({.name = "App",
          .base = application.flavour == Flavour::kNewer ? "DesktopApplication" : "Application",
          .handlers = application.handlers,
          .methods = {
              {"_CallFunctionWithExceptionHandling", "%%p", CallFunctionWithExceptionHandling}}});
  New("App");  // The library keeps it.
}

}  // namespace

void StartUp(const Application& application) {
  sIsDebugging = application.debugging;
  if (sIsDebugging) {
    DebugRuntimeInit();
  } else {
    RuntimeInit();
  }
  RuntimePerformInitializers();
  // Plug-ins find the application's classes, which the initializers made, and the library's
  // declarations are bound only after them, so that those of plug-in classes are in place.
  InitPluginEntrypoints();
  RuntimeInitExternalClasses();
  ResolvePluginClasses();
  CreateApplicationObject(application);

  static void (*sStart)() = application.start.As<void()>();
  RunFrameworkInitialization([]() -> int64_t {
    ReportPendingException();
    if (sStart) sStart();
    return 0;
  });
  ReportPendingException();
}

int RunToEnd() {
  RuntimeRun();
  RuntimePerformFinalizers();
  return sIsDebugging ? RuntimeDebuggerShutdown() : RuntimeExit();
}

Object App() { return Own(getAppObject()); }

void ReportPendingException() {
  if (const Object exception = Own(RuntimeTakeCurrentException())) {
    RuntimeUnhandledException(exception);
  }
}

}  // namespace standin
