/*
 * Times a separate program that appends 10,000 lines, once as "vell" and once as "bare", on a
 * display started beforehand, and takes the seconds from the line it prints.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsToAppend(const char* which) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("append_lines", {which}));
  return std::stod(child.ReadLine());
}

const Measurement kAppending(
    "text area: append 10,000 lines", Unit::kSeconds, [] { return SecondsToAppend("vell"); },
    "a GtkTextBuffer's end", [] { return SecondsToAppend("bare"); }, 1.5);

}  // namespace
}  // namespace bench
