/*
 * Measures the processor time that an open window uses while nothing happens, by reading the child
 * process's CPU clock before and after a pause.
 */
#include <chrono>
#include <ctime>
#include <thread>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

using Seconds = std::chrono::duration<double>;

// For the frames and the focus events that follow a window's opening.
constexpr Seconds kSettlingTime{0.8};
constexpr Seconds kIdleTime{0.4};

Seconds ProcessorTimeOf(const test::ChildProcess& child) {
  clockid_t clock;
  timespec time = {};
  if (clock_getcpuclockid(child.Id(), &clock) == 0) clock_gettime(clock, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double ProcessorTimeWhileIdle() {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("vell_window"));
  // Waits for the child's first line of output before the settling time begins.
  child.ReadLine();
  std::this_thread::sleep_for(kSettlingTime);
  const Seconds before = ProcessorTimeOf(child);
  std::this_thread::sleep_for(kIdleTime);
  return (ProcessorTimeOf(child) - before).count();
}

// The target allows a thousandth of the time that passes: 0.4 ms of processor time in 0.4 s.
const Measurement kIdle(
    "idle application: processor time", Unit::kSeconds, ProcessorTimeWhileIdle,
    "the time that passes", [] { return kIdleTime.count(); }, 0.001);

}  // namespace
}  // namespace bench
