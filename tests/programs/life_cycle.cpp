// Prints the events of an application's life. LIFE_CYCLE_FLAVOUR=classic selects the classic class;
// with LIFE_CYCLE_RAISE set, each document's handler raises and the application takes what it
// leaves unhandled.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "standin/application.h"
#include "standin/files.h"
#include "vell/application.h"
#include "vell/exception.h"
#include "vell/timer.h"

using namespace standin;

namespace {

Object gTimer;

void RegisterExitHandlers() {
  RuntimeAddExitHandler([] { std::puts("first exit handler"); });
  RuntimeAddExitHandler([] { std::puts("second exit handler"); });
}
STANDIN_INITIALIZER(RegisterExitHandlers);

void AskToQuit(RuntimeObject*) {
  Drov_ApplicationQuit(3);
  std::puts(RuntimeGetCurrentException() ? "quitting" : "refused");
}

void Opening(RuntimeObject* app) {
  std::puts("opening");
  AppAutoCloseSetter(app, 0, false);
  gTimer = New("Timer");
  AddHandler(gTimer, "Action", AskToQuit);
  timerPeriodSetter(gTimer, 0, 1);
  timerModeSetter(gTimer, 0, kVellTimerMultiple);
}

int64_t DocumentCreated(RuntimeObject*) {
  std::puts("new document");
  return 0;
}

void DocumentOpened(RuntimeObject*, RuntimeObject* document) {
  const bool wasRaising = RuntimeGetCurrentException() != nullptr;
  std::printf("document %s%s\n", PathOf(document).c_str(), wasRaising ? ", raising" : "");
  if (!std::getenv("LIFE_CYCLE_RAISE")) return;
  const Object exception = New("IOException");
  RuntimeExceptionMessageSetter(exception, Str(PathOf(document)));
  RuntimeRaiseException(exception);
}

bool TakeUnhandledException(RuntimeObject*, RuntimeObject* exception) {
  std::printf("offered %s\n", Take(RuntimeExceptionMessageGetter(exception)).c_str());
  return true;
}

bool CancelClosing(RuntimeObject*) {
  static int sRequests = 0;
  return ++sRequests == 1;
}

void Closing(RuntimeObject*) {
  std::puts("closing");
  gTimer = nullptr;
}

}  // namespace

int main() {
  const char* flavour = std::getenv("LIFE_CYCLE_FLAVOUR");
  const bool isClassic = flavour && std::string_view(flavour) == "classic";
  return Run({.flavour = isClassic ? Flavour::kClassic : Flavour::kNewer,
              .handlers = {{isClassic ? "Open" : "Opening", Opening},
                           {isClassic ? "NewDocument" : "DocumentCreated", DocumentCreated},
                           {isClassic ? "OpenDocument" : "DocumentOpened", DocumentOpened},
                           {isClassic ? "CancelClose" : "CancelClosing", CancelClosing},
                           {isClassic ? "Close" : "Closing", Closing},
                           {"UnhandledException", TakeUnhandledException}},
              .start = [] { std::puts("started"); }});
}
