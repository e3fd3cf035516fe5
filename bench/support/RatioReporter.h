#pragma once
// Runs the benchmarks with the usual table, then prints chosen figures as
// ratios of two benchmarks measured in this same run (the median when run
// with --benchmark_repetitions), so a loaded machine still gives comparable
// numbers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct BenchRatio {
  std::string what;         // printed before the ratio
  std::string numerator;    // benchmark names, as the table shows them
  std::string denominator;
  const char* format = "%s: %.2fx\n";
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<BenchRatio> ratios)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      const std::string name = run.run_name.str();
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration && !medians_.contains(name)) seconds_[name] = seconds;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds_[name] = seconds;
        medians_.insert(name);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const BenchRatio& r : ratios_) {
      auto x = seconds_.find(r.numerator), y = seconds_.find(r.denominator);
      if (x != seconds_.end() && y != seconds_.end() && y->second > 0)
        std::printf(r.format, r.what.c_str(), x->second / y->second);
    }
  }

 private:
  std::vector<BenchRatio> ratios_;
  std::map<std::string, double> seconds_;
  std::set<std::string> medians_;
};

// The whole of a benchmark program's main.
inline int RunBenchmarksWithRatios(int argc, char** argv, std::vector<BenchRatio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
