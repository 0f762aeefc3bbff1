// Trips a check before the run time has started, on the main thread or, given "thread", on a thread
// of its own. Says so if it goes on afterwards.

#include <cstdio>
#include <thread>

#include "vell/application.h"

int main(int argc, char**) {
  constexpr int kWentOn = 7;
  const auto tripCheck = [] { AppGetCurrentEventTime(nullptr); };
  if (argc > 1) {
    std::thread(tripCheck).join();
  } else {
    tripCheck();
  }
  std::puts("went on");
  return kWentOn;
}
