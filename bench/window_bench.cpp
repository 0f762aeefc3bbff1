/*
 * Compares a window of the library with one of bare GTK, by start-up time, peak memory and the
 * time to open 1,000 controls.
 */
#include "bench/comparison.h"
#include "bench/window_costs.h"

namespace bench {
namespace {

// The member pointer picks which cost a row reads. Each side launches its own program anew, so the
// rows share no run.
Measurement Compare(const char* name, Unit unit, int buttons, double Costs::*cost,
                    const char* baselineName, double target) {
  return {name,
          unit,
          [=] { return OpenWindowIn("vell_window", buttons).*cost; },
          baselineName,
          [=] { return OpenWindowIn("bare_window", buttons).*cost; },
          target};
}

const Measurement kWindows[] = {
    Compare("window: process start to first paint", Unit::kSeconds, 1, &Costs::secondsFromLaunch,
            "a bare GTK program", 1.03),
    Compare("window: peak memory at first paint", Unit::kBytes, 1, &Costs::peakBytes,
            "a bare GTK program", 1.1),
    Compare("window: open with 1,000 controls", Unit::kSeconds, 1000, &Costs::secondsFromOpening,
            "the widgets in a GtkFixed", 1.5),
};

}  // namespace
}  // namespace bench
