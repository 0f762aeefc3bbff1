// Speed is stated as a ratio to a baseline that is measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

using Workload = std::function<void(benchmark::State&)>;

// A static one of these adds a row to the table. The built-in classes are bound beforehand.
struct Comparison {
  // `target` is the largest ratio of `ours` to `baseline` that is good enough.
  Comparison(const char* name, Workload ours, const char* baselineName, Workload baseline,
             double target);
};

enum class Unit { kSeconds, kBytes };

// The same for what a loop cannot time: each side takes one measurement and gives the figure.
struct Measurement {
  Measurement(const char* name, Unit unit, std::function<double()> ours, const char* baselineName,
              std::function<double()> baseline, double target);
};

// Another toolkit's way of doing a row's work, measured in the same run against the row's baseline
// and printed beside our ratio. A static one of these adds it to the row of that name.
struct Peer {
  Peer(const char* rowName, const char* peerName, Workload workload);
  // For a row of measurements.
  Peer(const char* rowName, const char* peerName, std::function<double()> measure);
};

}  // namespace bench
