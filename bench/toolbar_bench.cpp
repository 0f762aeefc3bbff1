/*
 * Runs long_toolbar as a separate program, once with "vell" and once with "bare", and reads the
 * seconds for adding and removing 1,000 buttons from its output.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsWith(const char* items) {
  test::StartDisplay();
  return std::stod(test::RunProgram(test::OurProgram("long_toolbar", {items})).output);
}

const Measurement kLongToolbar(
    "toolbar: add and remove 1,000 buttons", Unit::kSeconds, [] { return SecondsWith("vell"); },
    "bare GtkToolButtons", [] { return SecondsWith("bare"); }, 1.5);

}  // namespace
}  // namespace bench
