#include <cstdint>
#include <string>
#include <vector>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"
#include "vell/application.h"
#include "vell/debugger.h"

namespace bench {
namespace {

// Both are reached through the same PLT from here, as compiled code reaches them.
const Comparison kDetachedHook(
    "DebuggerHook with no debugger attached",
    [](benchmark::State& state) {
      for (auto _ : state) DebuggerHook();
    },
    "an empty exported function",
    [](benchmark::State& state) {
      for (auto _ : state) RuntimePerformFinalizers();
    },
    1.2);

// Calls go in and out around a depth of a few frames, as a program's do.
constexpr uint64_t kTop = 0x7FFF0000;
constexpr uint64_t kFrameSize = 0x40;
constexpr int kDepths = 8;

using Frames = std::vector<std::pair<uint64_t, uint64_t>>;

// What a registration does at the least, in a call of its own as the library's is.
[[gnu::noinline]] void PushFrame(Frames& frames, uint64_t depth, uint64_t value) {
  if (depth == 0) {
    while (!frames.empty()) frames.pop_back();
  }
  frames.emplace_back(kTop - depth * kFrameSize, value);
}

const Comparison kFrameRegistration(
    "RuntimeDebuggerRegisterFrame, entering and leaving",
    [](benchmark::State& state) {
      uint64_t pass = 0;
      for (auto _ : state) {
        const uint64_t depth = pass++ % kDepths;
        RuntimeDebuggerRegisterFrame(kTop - depth * kFrameSize, pass);
      }
    },
    "the same pushes and pops of a vector, in a call",
    [](benchmark::State& state) {
      Frames frames;
      uint64_t pass = 0;
      for (auto _ : state) {
        const uint64_t depth = pass++ % kDepths;
        PushFrame(frames, depth, pass);
        benchmark::DoNotOptimize(frames.data());
      }
    },
    2.0);

// The seconds that a debugged program, in a process of its own, gives for the work.
double AttachedRunSeconds(const std::string& work, long count) {
  test::StartDisplay();
  return std::stod(
      test::RunProgram(test::OurProgram("attached_run", {work, std::to_string(count)})).output);
}

constexpr long kStatements = 10'000'000;

const Measurement kAttachedHook(
    "DebuggerHook attached, neither stepping nor at a breakpoint", Unit::kSeconds,
    [] { return AttachedRunSeconds("hook", kStatements); }, "an empty exported function",
    [] { return AttachedRunSeconds("empty", kStatements); }, 3.0);

constexpr long kCommands = 10'000;

const Measurement kCommandBurst(
    "10,000 commands in one burst", Unit::kSeconds,
    [] { return AttachedRunSeconds("commands", kCommands); }, "1,000 of them",
    [] { return AttachedRunSeconds("commands", kCommands / 10); }, 12.0);

}  // namespace
}  // namespace bench
