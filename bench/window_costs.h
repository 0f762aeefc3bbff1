// What opening a window costs a program of bench/programs or bench/peers, up to its first frame.
#pragma once

namespace bench {

struct Costs {
  double secondsFromLaunch = 0;
  double secondsFromOpening = 0;
  double peakBytes = 0;
};

// Starts the program on a display of this process's own, with a window of `buttons` buttons, and
// reads what it reports.
Costs OpenWindowIn(const char* program, int buttons);

}  // namespace bench
