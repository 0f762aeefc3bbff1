#include <vector>

#include "bench/comparison.h"
#include "bench/style_runs.h"

namespace bench {
namespace {

using namespace standin;

// Linear, with room for caches that a text ten times the size no longer fits.
constexpr double kGrowthTarget = 12;

Workload RunByRun(int64_t count, int64_t rounds) {
  return [=](benchmark::State& state) {
    const std::vector<Object> runs = MakeRuns(count);
    for (auto _ : state) {
      for (int64_t round = 0; round < rounds; ++round) WorkRunByRun(runs, New("StyledText"));
    }
  };
}

const Comparison kStorageGrowth("StyledText: 10,000 runs of a 1 MB text, one by one",
                                RunByRun(kRuns, 1), "the same for a tenth",
                                RunByRun(kRuns / kScale, 1), kGrowthTarget);

}  // namespace
}  // namespace bench
