#include <sstream>
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

constexpr char kControls[] = "1000";

// Each move gathers and hit-tests every control, where GTK asks the X server's window tree. The
// target guards against a question to the X server for each move, which took it to 4.

double SecondsToMove(test::Command arguments) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("move_mouse", arguments));
  std::istringstream report(child.ReadLine());
  double seconds = 0;
  report >> seconds;
  return seconds;
}

const Measurement kMoving(
    "window: 2,000 mouse moves over 1,000 controls", Unit::kSeconds,
    [] { return SecondsToMove({kControls}); }, "GTK's own over the widgets in a GtkFixed",
    [] {
      return SecondsToMove({"bare", kControls});
    },
    3);

}  // namespace
}  // namespace bench
