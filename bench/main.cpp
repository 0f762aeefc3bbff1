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
constexpr int kMeasurements = 15;
constexpr char kFigure[] = "figure";
constexpr double kSecondsForEachRepetition = 0.1;

struct Row {
  std::string name;
  std::string baselineName;
  double target;
  Unit unit = Unit::kSeconds;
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

void RegisterMeasurement(const std::string& name, std::function<double()> measure) {
  const auto workload = [measure = std::move(measure)](benchmark::State& state) {
    for (auto _ : state) state.counters[kFigure] = measure();
  };
  benchmark::RegisterBenchmark(name.c_str(), workload)->Iterations(1)->Repetitions(kMeasurements);
}

std::string Duration(double seconds) {
  const char* const units[] = {"s", "ms", "us", "ns"};
  size_t unit = 0;
  for (; seconds < 1 && unit + 1 < std::size(units); ++unit) seconds *= 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", seconds, units[unit]);
  return text;
}

std::string Describe(double figure, Unit unit) {
  if (unit == Unit::kSeconds) return Duration(figure);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", figure / (1 << 20));
  return text;
}

double FigureOf(const benchmark::BenchmarkReporter::Run& run) {
  if (const auto given = run.counters.find(kFigure); given != run.counters.end())
    return given->second;
  return run.real_accumulated_time / static_cast<double>(run.iterations);
}

// Keeps the best repetition of each side, which is the one that the machine disturbed least.
class TableReporter : public benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double figure = FigureOf(run);
      double& best = mFigures.try_emplace(run.run_name.function_name, figure).first->second;
      best = std::min(best, figure);
    }
  }

  void Finalize() override {
    std::puts("| workload | ours | baseline | ratio | target |\n|---|---|---|---|---|");
    for (const Row& row : Rows()) {
      const double baseline = mFigures[BaselineKey(row.name)];
      if (!mFigures.contains(row.name) || baseline == 0) continue;
      const double ours = mFigures[row.name];
      std::printf("| %s | %s | %s, %s | %.2f | %g%s |\n", row.name.c_str(),
                  Describe(ours, row.unit).c_str(), Describe(baseline, row.unit).c_str(),
                  row.baselineName.c_str(), ours / baseline, row.target,
                  ours / baseline > row.target ? " (missed)" : "");
    }
  }

  std::map<std::string, double> mFigures;
};

}  // namespace

Comparison::Comparison(const char* name, Workload ours, const char* baselineName, Workload baseline,
                       double target) {
  Rows().push_back({name, baselineName, target});
  Register(name, std::move(ours));
  Register(BaselineKey(name), std::move(baseline));
}

Measurement::Measurement(const char* name, Unit unit, std::function<double()> ours,
                         const char* baselineName, std::function<double()> baseline,
                         double target) {
  Rows().push_back({name, baselineName, target, unit});
  RegisterMeasurement(name, std::move(ours));
  RegisterMeasurement(BaselineKey(name), std::move(baseline));
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const test::Sandbox sandbox;
  StandinBindClasses();
  bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
