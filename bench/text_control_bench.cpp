#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsOf(const char* program, const char* argument) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram(program, {argument}));
  return std::stod(child.ReadLine());
}

const Measurement kAppending(
    "text area: append 10,000 lines", Unit::kSeconds,
    [] { return SecondsOf("append_lines", "vell"); }, "a GtkTextBuffer's end",
    [] { return SecondsOf("append_lines", "bare"); }, 1.5);

// Linear: at most 12 times the work for a tenth of the runs.
const Measurement kStylingRunByRun(
    "text area: 10,000 runs of a 1 MB text, one by one", Unit::kSeconds,
    [] { return SecondsOf("style_runs", "10000"); }, "the same for a tenth",
    [] { return SecondsOf("style_runs", "1000"); }, 12);

// A text field keeps one style sheet for each colour, however often it changes.
const Measurement kRecolouring(
    "text field: 1,000 colours after 10,000", Unit::kSeconds,
    [] { return SecondsOf("change_colors", "10000"); }, "the first 1,000",
    [] { return SecondsOf("change_colors", "0"); }, 1.3);

}  // namespace
}  // namespace bench
