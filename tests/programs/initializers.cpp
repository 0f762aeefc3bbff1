// Lists its initializers in the executable, one of them missing, runs them and then the exit
// handlers, and says what ran. It needs no display.

#include <cstdio>

#include "standin/application.h"
#include "vell/application.h"

namespace {

void First() { std::puts("first initializer"); }

void Second() {
  std::puts("second initializer");
  RuntimeAddExitHandler([] { std::puts("exit handler"); });
}

STANDIN_INITIALIZER(First);
[[gnu::section("vell_init"), gnu::used, gnu::retain]] void (*sMissingEntry)() = nullptr;
STANDIN_INITIALIZER(Second);

}  // namespace

int main() {
  RuntimePerformInitializers();
  return RuntimeExit();
}
