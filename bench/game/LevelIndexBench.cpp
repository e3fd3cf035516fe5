// The first start on a new level file: the index of its levels made from
// one pass over the file, beside the floor under it, the file read from the
// page cache into a buffer and thrown away.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/game/ShippedShape.h"
#include "bench/support/RatioReporter.h"
#include "engine/core/Log.h"
#include "game/data/LevelFile.h"

namespace {

constexpr int kShippedLevels = 2000;

struct TempFolder {
  std::filesystem::path path;
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::filesystem::path Folder() {
  static const TempFolder dir{[] {
    auto d = std::filesystem::temp_directory_path() / ("bench_level_index_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }()};
  return dir.path;
}

std::string PackFile(int levels) {
  static std::map<int, std::string> made;
  if (auto it = made.find(levels); it != made.end()) return it->second;
  const std::string path = (Folder() / ("pack_" + std::to_string(levels) + ".json")).string();
  WriteShippedShapePack(levels, path);
  made[levels] = path;
  return path;
}

// Every byte of the file read into one buffer of the size the index reads
// with, as any reader of the file pays at least.
void BM_BareRead(benchmark::State& state) {
  const std::string pack = PackFile(static_cast<int>(state.range(0)));
  std::vector<char> buffer(std::size_t{4} << 20);
  for (auto _ : state) {
    const int fd = ::open(pack.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      state.SkipWithError("cannot open the pack");
      return;
    }
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(pack)));
}

// The first open of a file: no index kept yet, so every level is found and
// checked, and the index written.
void BM_FirstOpen(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  const std::string pack = PackFile(static_cast<int>(state.range(0)));
  const std::string index = (Folder() / "level-index").string();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(index);
    state.ResumeTiming();
    const auto file = LevelFile::Open(pack, index);
    if (file->source() != LevelFile::Source::kNewIndex) {
      state.SkipWithError("the file was not indexed");
      return;
    }
    benchmark::DoNotOptimize(file->LevelCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(pack)));
}

// A later open, from the index kept by the first.
void BM_KeptOpen(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  const std::string pack = PackFile(static_cast<int>(state.range(0)));
  const std::string index = (Folder() / "level-index-kept").string();
  LevelFile::Open(pack, index);
  for (auto _ : state) {
    const auto file = LevelFile::Open(pack, index);
    benchmark::DoNotOptimize(file->LevelCount());
  }
}

#define SIZES Arg(640)->Arg(kShippedLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareRead)->SIZES;
BENCHMARK(BM_FirstOpen)->SIZES;
BENCHMARK(BM_KeptOpen)->SIZES;

}  // namespace

int main(int argc, char** argv) {
  std::vector<BenchRatio> ratios;
  for (int n : {640, kShippedLevels, 10000, 100000}) {
    const std::string size = std::to_string(n);
    ratios.push_back({"first open / bare read, " + size + " levels", "BM_FirstOpen/" + size, "BM_BareRead/" + size});
  }
  const std::string shipped = "BM_FirstOpen/" + std::to_string(kShippedLevels);
  ratios.push_back({"first open, 10,000 levels / shipped pack", "BM_FirstOpen/10000", shipped});
  ratios.push_back({"first open, 100,000 levels / shipped pack", "BM_FirstOpen/100000", shipped});
  return RunBenchmarksWithRatios(argc, argv, std::move(ratios));
}
