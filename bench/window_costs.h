// What opening a window costs a program of bench/programs or bench/peers, up to its first frame.
#pragma once

#include "bench/comparison.h"

namespace bench {

struct Costs {
  double secondsFromLaunch = 0;
  double secondsFromOpening = 0;
  double peakBytes = 0;
};

// Starts the program on a display of this process's own, with a window of `buttons` buttons, and
// reads what it reports.
Costs OpenWindowIn(const char* program, int buttons);

// Another toolkit's window program in the rows of start-up: its first paint, and its peak memory
// then.
struct WindowPeer {
  WindowPeer(const char* peerName, const char* program)
      : firstPaint("window: process start to first paint", peerName,
                   [program] { return OpenWindowIn(program, 1).secondsFromLaunch; }),
        peakMemory("window: peak memory at first paint", peerName,
                   [program] { return OpenWindowIn(program, 1).peakBytes; }) {}

  Peer firstPaint;
  Peer peakMemory;
};

}  // namespace bench
