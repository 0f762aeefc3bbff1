/*
 * Compares filling a pop-up menu with filling a GtkComboBoxText. The program fill_popup reports
 * the time, and its first line has to start with the seconds.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsToFill(const char* which) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("fill_popup", {which}));
  return std::stod(child.ReadLine());
}

const Measurement kFilling(
    "pop-up menu: add 2,000 rows", Unit::kSeconds, [] { return SecondsToFill("vell"); },
    "a GtkComboBoxText", [] { return SecondsToFill("bare"); }, 1.2);

}  // namespace
}  // namespace bench
