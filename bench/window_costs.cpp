/*
 * Launches a window program and combines the time measured here with the figures that the program
 * prints.
 */
#include "bench/window_costs.h"

#include <chrono>
#include <sstream>
#include <string>

#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {

Costs OpenWindowIn(const char* program, int buttons) {
  test::StartDisplay();
  const auto launch = std::chrono::steady_clock::now();
  test::ChildProcess child(test::OurProgram(program, {std::to_string(buttons)}));
  std::istringstream report(child.ReadLine());
  // Only the first field is set here; the report then fills the other two, in the order printed.
  Costs costs = {std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count()};
  report >> costs.secondsFromOpening >> costs.peakBytes;
  return costs;
}

}  // namespace bench
