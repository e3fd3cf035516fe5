/*
 * Replays stored input files through each fuzz target as ordinary tests, one instance per target.
 * The target's name picks its folder under corpus and regressions; each file's bytes go to run,
 * and a std::exception from it becomes a failure naming the file, after which the next file still
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// An absent folder sets ec and gives an empty list instead of throwing. Sorting is needed because
// directory_iterator's order is unspecified.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class FuzzCases : public ::testing::TestWithParam<fuzz::Target> {};

// The seeds show that the targets reach the good paths; the regression
// cases are the inputs that once broke something (the file name says what).
TEST_P(FuzzCases, EverySeedAndRegressionCasePasses) {
  const fs::path root = fs::path(TIMASK_SOURCE_DIR) / "fuzz";
  size_t seeds = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    for (const fs::path& file : FilesIn(root / kind / GetParam().name)) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      try {
        GetParam().run(bytes);
      } catch (const std::exception& e) {
        ADD_FAILURE() << file.string() << ": " << e.what();
      }
      if (std::string(kind) == "corpus") ++seeds;
    }
  }
  // Without this minimum, an emptied corpus would pass with nothing run.
  EXPECT_GE(seeds, 3u) << "the corpus of " << GetParam().name << " has gone";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCases, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
