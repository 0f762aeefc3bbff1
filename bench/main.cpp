// Runs the comparisons and prints one table. --benchmark_filter=REGEX picks rows by their name.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/comparison.h"
#include "standin/class_builder.h"
#include "tests/support/sandbox.h"

namespace bench {
namespace {

constexpr int kRepetitions = 5;
constexpr double kSecondsForEachRepetition = 0.1;

struct Row {
  std::string name;
  std::string baselineName;
  double target;
};

std::vector<Row>& Rows() {
  static std::vector<Row> sRows;
  return sRows;
}

std::string BaselineKey(const std::string& name) { return name + " (baseline)"; }

void Register(const std::string& name, Workload workload) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(workload))
      ->MinTime(kSecondsForEachRepetition)
      ->Repetitions(kRepetitions)
      ->UseRealTime();
}

std::string Duration(double seconds) {
  const char* const units[] = {"s", "ms", "us", "ns"};
  size_t unit = 0;
  for (; seconds < 1 && unit + 1 < std::size(units); ++unit) seconds *= 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", seconds, units[unit]);
  return text;
}

// Keeps the best repetition of each side, which is the one that the machine disturbed least.
class TableReporter : public benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      double& best = mSeconds.try_emplace(run.run_name.function_name, seconds).first->second;
      best = std::min(best, seconds);
    }
  }

  void Finalize() override {
    std::puts("| workload | ours | baseline | ratio | target |\n|---|---|---|---|---|");
    for (const Row& row : Rows()) {
      const double ours = mSeconds[row.name];
      const double baseline = mSeconds[BaselineKey(row.name)];
      if (ours == 0 || baseline == 0) continue;
      std::printf("| %s | %s | %s, %s | %.2f | %g%s |\n", row.name.c_str(), Duration(ours).c_str(),
                  Duration(baseline).c_str(), row.baselineName.c_str(), ours / baseline, row.target,
                  ours / baseline > row.target ? " (missed)" : "");
    }
  }

  std::map<std::string, double> mSeconds;
};

}  // namespace

Comparison::Comparison(const char* name, Workload ours, const char* baselineName, Workload baseline,
                       double target) {
  Rows().push_back({name, baselineName, target});
  Register(name, std::move(ours));
  Register(BaselineKey(name), std::move(baseline));
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const test::Sandbox sandbox;
  StandinBindClasses();
  bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
