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

}  // namespace bench
