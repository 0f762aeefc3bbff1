// Loads a plug-in library that cannot be loaded, as an application's start-up does:
//
//   load_plugin LIBRARY
//
// It prints what the dialog about the failure says, its title, message and explanation a line
// each, and dismisses it with Escape, after which the run time ends the process.

#include <cstdio>

#include "standin/application.h"
#include "standin/values.h"
#include "tests/support/dialogs.h"
#include "vell/plugin.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  standin::StartUp({});
  test::When([] { return test::FindWindowTitled("Runtime error") != nullptr; },
             [] {
               const test::ShownDialog shown =
                   test::ReadDialog(test::FindWindowTitled("Runtime error"));
               std::printf("%s\n%s\n%s\n", shown.title.c_str(), shown.message.c_str(),
                           shown.explanation.c_str());
               std::fflush(stdout);
               test::PressKeys("Escape");
             });
  RuntimeLoadPlugin(standin::Str(argv[1]));
  return 0;
}
