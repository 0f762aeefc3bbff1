// Turns spell checking of a text area on, off and on again, and prints which of the libraries
// that it may have loaded are in the process: "gspell", "gtkspell" and "gtk2" (GTK 2's), each
// followed by "loaded" or "absent". Run with the libraries of its choice first on its path.

#include <cstdio>
#include <string>
#include <string_view>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "tests/support/libraries.h"
#include "vell/text_field.h"

using namespace standin;

namespace {

void Report(const char* name, std::string_view piece) {
  std::printf("%s %s\n", name, test::IsLibraryLoaded(piece) ? "loaded" : "absent");
}

}  // namespace

int main() {
  StartUp({});
  const Object window = OpenWindow(
      {.controls = {{.type = "DesktopTextArea", .name = "Area", .bounds = {{10, 10, 200, 100}}}}});
  RuntimeObject* area = Member(window, "Area");
  for (const bool on : {true, false, true}) EditSpellCheckSetter(area, 0, on);
  std::printf("spell check %s\n", EditSpellCheckGetter(area, 0) ? "on" : "off");
  Report("gspell", "libgspell");
  Report("gtkspell", "libgtkspell");
  Report("gtk2", "libgtk-x11-2.0");
  std::fflush(stdout);
  return 0;
}
