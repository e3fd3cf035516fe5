// The window's first frame.
//
// WindowFirstFrame: the game started as a player starts it (a later start:
// the store and the level index are made by an untimed first run), timed
// from the spawn to the game's own "first frame shown" line; it needs an X
// display (xvfb-run -a -s "-screen 0 720x1280x24" bench_window). With
// TIMASK_BENCH_BEFORE=/path/to/another/timask the other build is timed in
// the same run, and their ratio printed.
//
// MenuPictures: what the menu's pictures cost before the first frame, in
// this process on a software renderer: read from their PNGs (decoded, edges
// bled, every smaller copy built and uploaded) or from the prepared files
// (only the copy drawn decoded and uploaded), each drawn at the size the
// menu draws it in the 540 × 960 window (half its own size).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "bench/support/RatioReporter.h"
#include "engine/backend/sdl/Pictures.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("bench_window_" + std::to_string(::getpid()));
  return dir;
}

// The game's run until its first frame: seconds from the spawn to the line,
// or a negative number when it never came.
double TimeToFirstFrame(const std::string& game, const fs::path& data) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string dataDir = data.string();
  std::vector<char*> argv = {const_cast<char*>(game.c_str()), const_cast<char*>("--data-dir"),
                             const_cast<char*>(dataDir.c_str()), const_cast<char*>("--verbose"),
                             const_cast<char*>("--quit-after-frames"), const_cast<char*>("2"), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1;
  if (spawned == 0) {
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<size_t>(n));
      if (seconds < 0 && seen.find("first frame shown") != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return seconds;
}

void WindowFirstFrame(benchmark::State& state, std::string game) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path data = Scratch() / ("data_" + std::to_string(std::hash<std::string>{}(game)));
  fs::create_directories(data);
  if (TimeToFirstFrame(game, data) < 0) {  // the first start makes the store and the index
    state.SkipWithError(("no first frame from " + game).c_str());
    return;
  }
  for (auto _ : state) {
    const double s = TimeToFirstFrame(game, data);
    if (s < 0) {
      state.SkipWithError(("no first frame from " + game).c_str());
      return;
    }
    state.SetIterationTime(s);
  }
}

// The pictures of the menu's first frame (the browser build's first
// download holds the same).
std::vector<std::string> MenuPictures() {
  std::vector<std::string> names;
  std::ifstream list(std::string(buildsettings::kSourceDir) + "/app/timask/web/first-pictures.txt");
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// A pictures folder holding only one kind of file of the menu's pictures.
fs::path FolderOf(const std::string& extension) {
  const fs::path dir = Scratch() / extension;
  fs::create_directories(dir / "pictures");
  for (const auto& name : MenuPictures()) {
    const fs::path from = fs::path(buildsettings::kGeneratedAssetDir) / "pictures" / (name + extension);
    const fs::path to = dir / "pictures" / (name + extension);
    std::error_code ec;
    if (!fs::exists(to)) fs::create_symlink(from, to, ec);
  }
  return dir;
}

void MenuPicturesFrom(benchmark::State& state, const std::string& extension) {
  engine::Log::SetSink([](std::string_view) {});
  const fs::path dir = FolderOf(extension);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  const auto names = MenuPictures();
  for (auto _ : state) {
    engine::sdl::PictureRegistry pictures(renderer, dir.string());
    for (const auto& name : names) {
      const engine::sdl::Picture& p = pictures.Get(name);
      if (p.placeholder) {
        state.SkipWithError(("no picture " + name + " in " + dir.string()).c_str());
        break;
      }
      benchmark::DoNotOptimize(p.ForSize(p.width / 2.f, p.height / 2.f));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("MenuPictures/png", MenuPicturesFrom, std::string(".png"))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("MenuPictures/prepared", MenuPicturesFrom, std::string(".tpx"))
      ->Unit(benchmark::kMillisecond);
  std::vector<BenchRatio> ratios = {
      {"the menu's pictures, from PNG / prepared", "MenuPictures/png", "MenuPictures/prepared"}};
  if (const char* before = std::getenv("TIMASK_BENCH_BEFORE")) {
    benchmark::RegisterBenchmark("WindowFirstFrame/before", WindowFirstFrame, std::string(before))
        ->UseManualTime()
        ->Iterations(12)
        ->Unit(benchmark::kMillisecond);
    ratios.push_back({"the window's first frame, before / now", "WindowFirstFrame/before/iterations:12/manual_time",
                      "WindowFirstFrame/now/iterations:12/manual_time"});
  }
  benchmark::RegisterBenchmark("WindowFirstFrame/now", WindowFirstFrame, std::string(TIMASK_GAME_BINARY))
      ->UseManualTime()
      ->Iterations(12)
      ->Unit(benchmark::kMillisecond);
  const int status = RunBenchmarksWithRatios(argc, argv, std::move(ratios));
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return status;
}
