/*
 * Times a long menu in the separate program long_menu, whose output has to begin with the seconds,
 * since std::stod throws on other text.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsWith(const char* items) {
  test::StartDisplay();
  return std::stod(test::RunProgram(test::OurProgram("long_menu", {items})).output);
}

const Measurement kLongMenu(
    "menu: add and remove 5,000 items", Unit::kSeconds, [] { return SecondsWith("vell"); },
    "bare GtkMenuItems", [] { return SecondsWith("bare"); }, 2);

}  // namespace
}  // namespace bench
