// Runs the comparisons and prints one table. --benchmark_filter=REGEX picks rows by their name.
//
// Each repetition of a timed workload runs in a process of its own, forked from this one before
// any workload has run, and the two sides of a row take turns. So neither side starts from a heap
// that the other has shaped (how much memory the C library keeps, and where its thresholds for
// giving memory back stand, can decide a workload's speed), and a change in the machine's load
// falls on both alike. There are many repetitions, since a process can land on a processor that
// another program keeps busy, and then runs at half speed for its whole life. Each process warms
// up before it measures, as a long-running program would have. The measurements,
// which mostly time programs of their own, run in this process after the timed workloads: some
// start GTK, and a process with GTK's threads running cannot safely be forked. Peers, the same work
// done with other toolkits, are measured in the same turns as the row that they stand beside.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "bench/comparison.h"
#include "standin/class_builder.h"
#include "tests/support/sandbox.h"

namespace bench {
namespace {

constexpr int kRepetitions = 10;
constexpr int kMeasurements = 15;
constexpr char kFigure[] = "figure";
constexpr double kSecondsForEachRepetition = 0.1;

struct Row {
  std::string name;
  std::string baselineName;
  double target;
  Unit unit = Unit::kSeconds;
  bool isMeasurement = false;
};

std::vector<Row>& Rows() {
  static std::vector<Row> sRows;
  return sRows;
}

struct PeerOfRow {
  std::string rowName;
  std::string peerName;
};

// Rows and peers are statics of different files, so they are matched by name only when the table
// is run.
std::vector<PeerOfRow>& Peers() {
  static std::vector<PeerOfRow> sPeers;
  return sPeers;
}

std::string BaselineKey(const std::string& name) { return name + " (baseline)"; }

std::string PeerKey(const std::string& rowName, const std::string& peerName) {
  return rowName + " (" + peerName + ")";
}

std::vector<std::string> PeerKeysOf(const Row& row) {
  std::vector<std::string> keys;
  for (const PeerOfRow& peer : Peers()) {
    if (peer.rowName == row.name) keys.push_back(PeerKey(row.name, peer.peerName));
  }
  return keys;
}

void Register(const std::string& name, Workload workload) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(workload))
      ->MinWarmUpTime(kSecondsForEachRepetition)
      ->MinTime(kSecondsForEachRepetition)
      ->Repetitions(1)
      ->UseRealTime();
}

void RegisterMeasurement(const std::string& name, std::function<double()> measure) {
  // A measurement whose program failed, or printed no figure, loses its row but not the table.
  const auto workload = [name, measure = std::move(measure)](benchmark::State& state) {
    for (auto _ : state) {
      try {
        state.counters[kFigure] = measure();
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench: %s: %s\n", name.c_str(), failure.what());
        state.SkipWithError(failure.what());
        break;
      }
    }
  };
  benchmark::RegisterBenchmark(name.c_str(), workload)->Iterations(1)->Repetitions(1);
}

// A filter that picks the one benchmark of that name.
std::string ExactFilter(const std::string& name) {
  static const std::regex sSpecial(R"([.^$|()\[\]{}*+?\\])");
  return "^" + std::regex_replace(name, sSpecial, R"(\$&)") + "/";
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

// Keeps the best repetition of each benchmark, which is the one that the machine disturbed least.
class BestFigures : public benchmark::BenchmarkReporter {
 public:
  std::optional<double> Of(const std::string& name) const {
    const auto found = mFigures.find(name);
    return found == mFigures.end() ? std::nullopt : std::optional(found->second);
  }

  void Add(const std::string& name, double figure) {
    double& best = mFigures.try_emplace(name, figure).first->second;
    best = std::min(best, figure);
  }

 private:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        Add(run.run_name.function_name, FigureOf(run));
      }
    }
  }

  std::map<std::string, double> mFigures;
};

// One repetition of the benchmark, run in a child process.
std::optional<double> MeasureApart(const std::string& name) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    BestFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures, ExactFilter(name));
    const std::optional<double> figure = figures.Of(name);
    const bool told = figure && write(channel[1], &*figure, sizeof *figure) == sizeof *figure;
    // Without the destructors of this process's statics, which belong to the parent.
    _exit(told ? 0 : 1);
  }
  close(channel[1]);
  double figure = 0;
  const bool heard = child > 0 && read(channel[0], &figure, sizeof figure) == sizeof figure;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return heard ? std::optional(figure) : std::nullopt;
}

// The names of the row's benchmarks: ours, the baseline's, then the peers'.
std::vector<std::string> KeysOf(const Row& row) {
  std::vector<std::string> keys = {row.name, BaselineKey(row.name)};
  for (std::string& peer : PeerKeysOf(row)) keys.push_back(std::move(peer));
  return keys;
}

void MeasureInTurns(const Row& row, BestFigures& figures) {
  const std::vector<std::string> keys = KeysOf(row);
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    for (const std::string& name : keys) {
      if (const std::optional<double> figure = MeasureApart(name)) figures.Add(name, *figure);
    }
  }
}

// A measurement starts programs of its own, so it runs in this process, but in turns too.
void MeasureProgramsInTurns(const Row& row, BestFigures& figures) {
  const std::vector<std::string> keys = KeysOf(row);
  for (int repetition = 0; repetition < kMeasurements; ++repetition) {
    for (const std::string& name : keys) {
      benchmark::RunSpecifiedBenchmarks(&figures, ExactFilter(name));
    }
  }
}

// "Qt 6 2.02, wxWidgets 1.45": each peer's figure against the same baseline.
std::string PeerRatios(const Row& row, const BestFigures& figures, double baseline) {
  std::string text;
  for (const PeerOfRow& peer : Peers()) {
    if (peer.rowName != row.name) continue;
    const std::optional<double> figure = figures.Of(PeerKey(row.name, peer.peerName));
    if (!figure) continue;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, " %.2f", *figure / baseline);
    text += (text.empty() ? "" : ", ") + peer.peerName + ratio;
  }
  return text;
}

void PrintRow(const Row& row, const BestFigures& figures) {
  const std::optional<double> ours = figures.Of(row.name);
  const std::optional<double> baseline = figures.Of(BaselineKey(row.name));
  if (!ours || !baseline || *baseline == 0) {
    std::printf("| %s | %s | %s | failed | %g | |\n", row.name.c_str(),
                ours ? Describe(*ours, row.unit).c_str() : "no figure",
                baseline ? Describe(*baseline, row.unit).c_str() : "no figure", row.target);
    return;
  }
  const double ratio = *ours / *baseline;
  std::printf("| %s | %s | %s, %s | %.2f | %g%s | %s |\n", row.name.c_str(),
              Describe(*ours, row.unit).c_str(), Describe(*baseline, row.unit).c_str(),
              row.baselineName.c_str(), ratio, row.target, ratio > row.target ? " (missed)" : "",
              PeerRatios(row, figures, *baseline).c_str());
}

// A peer whose row was renamed would quietly drop out of the table.
void ReportStrayPeers() {
  for (const PeerOfRow& peer : Peers()) {
    const auto isItsRow = [&](const Row& row) { return row.name == peer.rowName; };
    if (std::none_of(Rows().begin(), Rows().end(), isItsRow)) {
      std::fprintf(stderr, "bench: %s has no row \"%s\"\n", peer.peerName.c_str(),
                   peer.rowName.c_str());
    }
  }
}

void RunTable(const std::string& filter) {
  ReportStrayPeers();
  const std::regex picked(filter.empty() ? "." : filter);
  std::vector<const Row*> rows;
  for (const Row& row : Rows()) {
    if (std::regex_search(row.name, picked)) rows.push_back(&row);
  }
  BestFigures figures;
  for (const Row* row : rows) {
    if (!row->isMeasurement) MeasureInTurns(*row, figures);
  }
  for (const Row* row : rows) {
    if (row->isMeasurement) MeasureProgramsInTurns(*row, figures);
  }
  std::puts("| workload | ours | baseline | ratio | target | peers |\n|---|---|---|---|---|---|");
  for (const Row* row : rows) PrintRow(*row, figures);
}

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
  Rows().push_back({name, baselineName, target, unit, true});
  RegisterMeasurement(name, std::move(ours));
  RegisterMeasurement(BaselineKey(name), std::move(baseline));
}

Peer::Peer(const char* rowName, const char* peerName, Workload workload) {
  Peers().push_back({rowName, peerName});
  Register(PeerKey(rowName, peerName), std::move(workload));
}

Peer::Peer(const char* rowName, const char* peerName, std::function<double()> measure) {
  Peers().push_back({rowName, peerName});
  RegisterMeasurement(PeerKey(rowName, peerName), std::move(measure));
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const test::Sandbox sandbox;
  StandinBindClasses();
  bench::RunTable(benchmark::GetBenchmarkFilter());
}
