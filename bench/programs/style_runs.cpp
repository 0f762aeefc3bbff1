// Reads and writes the styled text of a text area run by run, for as many runs of 100 characters
// as the argument says, and prints the seconds that took, until the area has settled.

#include <gtk/gtk.h>

#include <string>

#include "bench/programs/timing.h"
#include "bench/style_runs.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/text_field.h"

int main(int argc, char** argv) {
  using namespace standin;
  StartUp({});
  const Object window = OpenWindow({.bounds = {100, 100, 440, 340},
                                    .controls = {{.type = "DesktopTextArea",
                                                  .name = "Story",
                                                  .bounds = {{20, 20, 400, 300}},
                                                  .properties = {{"Styled", true}}}}});
  RuntimeObject* area = Member(window, "Story");
  const std::vector<Object> runs = bench::MakeRuns(argc > 1 ? std::stoll(argv[1]) : bench::kRuns);
  bench::RunPendingEvents();
  bench::PrintSecondsAndExit([&] {
    bench::WorkRunByRun(runs, Own(StyledTextObjectGetter(area, 0)));
    bench::RunPendingEvents();
  });
}
