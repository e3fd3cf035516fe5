// timask: the game. Arguments are parsed here; everything else lives in the
// engine and the game.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FolderLock.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreOpen.h"
#include "game/scene/GameScene.h"
#ifdef TIMASK_HAVE_SDL
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlClipboard.h"
#endif

namespace {

const char* kUsage =
    "usage: timask [--levels FILE] [--data-dir DIR] [--clock ISO-TIME] [--seed N]\n"
    "       timask --headless [--data-dir DIR] [--levels FILE] [--clock ISO-TIME] [--seed N]\n"
    "              --script FILE|-\n"
    "\n"
    "  --levels FILE     level database to play (default: the shipped pack)\n"
    "  --daily FILE      the daily puzzle's boards (default: daily.json beside the\n"
    "                    level database)\n"
    "  --data-dir DIR    where progress is kept (default: $XDG_DATA_HOME/timask)\n"
    "  --clock ISO-TIME  start the clock at this local time (YYYY-MM-DDTHH:MM:SS)\n"
    "  --seed N          seed the random numbers (reproducible runs)\n"
    "  --headless        no window, no sound: run an automation script\n"
    "  --verbose         echo every log line on standard error (always kept in\n"
    "                    timask.log in the data folder)\n"
    "  --script FILE     the script to run ('-' reads standard input)\n"
    "  --width W --height H   window size (default 540 x 960)\n"
    "  --quit-after-frames N  close the window after N frames (for checks)\n";

struct Options {
  bool headless = false;
  bool verbose = false;
  std::string dataDir, levels, daily, clock, script;
  bool hasSeed = false;
  unsigned long long seed = 0;
  int width = 540, height = 960;
  long long quitAfterFrames = -1;
};

// Decimal digits, a minus sign before them allowed, and nothing else.
bool ParseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  const auto [stop, problem] = std::from_chars(s.data(), end, out);
  return problem == std::errc{} && stop == end;
}

int Usage(const std::string& problem) {
  std::fprintf(stderr, "timask: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(std::string("missing value after ") + name);
      return argv[++i];
    };
    // An empty path would quietly fall back to the default one.
    auto path = [&](const char* name) -> std::string {
      std::string v = value(name);
      if (v.empty()) throw std::invalid_argument(std::string(name) + " needs a path, not empty text");
      return v;
    };
    try {
      if (a == "--help" || a == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (a == "--headless") {
        o.headless = true;
      } else if (a == "--verbose") {
        o.verbose = true;
      } else if (a == "--data-dir") {
        o.dataDir = path("--data-dir");
      } else if (a == "--levels") {
        o.levels = path("--levels");
      } else if (a == "--daily") {
        o.daily = path("--daily");
      } else if (a == "--clock") {
        o.clock = value("--clock");
      } else if (a == "--script") {
        o.script = path("--script");
      } else if (a == "--seed") {
        long long v = 0;
        std::string s = value("--seed");
        if (!ParseInt(s, v) || v < 0) return Usage("bad seed '" + s + "'");
        o.hasSeed = true;
        o.seed = static_cast<unsigned long long>(v);
      } else if (a == "--quit-after-frames") {
        long long v = 0;
        std::string s = value("--quit-after-frames");
        if (!ParseInt(s, v) || v < 0) return Usage("bad frame count '" + s + "'");
        o.quitAfterFrames = v;
      } else if (a == "--width" || a == "--height") {
        long long v = 0;
        std::string s = value(a.c_str());
        if (!ParseInt(s, v) || v < 90 || v > 8192) return Usage("bad " + a.substr(2) + " '" + s + "'");
        (a == "--width" ? o.width : o.height) = static_cast<int>(v);
      } else {
        return Usage("unknown option '" + a + "'");
      }
    } catch (const std::invalid_argument& e) {
      return Usage(e.what());
    }
  }
  if (o.headless && o.script.empty()) return Usage("--headless needs --script FILE|-");
  if (!o.headless && !o.script.empty()) return Usage("--script needs --headless");

  // The script is checked before anything else happens, so that a wrong one
  // stops the run before the data folder is touched.
  std::ifstream file;
  std::istream* script = &std::cin;
  if (o.headless && o.script != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(o.script, ec)) {
      std::fprintf(stderr, "timask: cannot read script '%s': it is a folder\n", o.script.c_str());
      return 2;
    }
    file.open(o.script);
    if (!file) {
      std::fprintf(stderr, "timask: cannot read script '%s'\n", o.script.c_str());
      return 2;
    }
    script = &file;
  }

  if (!o.clock.empty()) {
    auto t = engine::Clock::ParseIso(o.clock);
    if (!t) return Usage("bad time '" + o.clock + "' (use YYYY-MM-DDTHH:MM:SS)");
    engine::Clock::Set(*t);
  }
  if (o.hasSeed) engine::Random::Seed(o.seed);

  GameConfig config;
  config.levelsPath = o.levels.empty() ? std::string(buildsettings::kAssetDir) + "/levels.json" : o.levels;
  config.dailyPath = o.daily;
  if (!o.headless) config.notifier = "notify-send";
  try {
    config.dataDir = engine::ResolveDataFolder(o.dataDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "timask: %s\n", e.what());
    return 1;
  }
  // One game per data folder: a second one would overwrite the first one's
  // progress with its own. The lock goes with the process, however it ends.
  engine::FolderLock folderLock;
  if (std::string busy = folderLock.TryLock(config.dataDir); !busy.empty()) {
    std::fprintf(stderr, "timask: %s\n", busy.c_str());
    return 1;
  }
  if (!folderLock.Warning().empty()) std::fprintf(stderr, "timask: warning: %s\n", folderLock.Warning().c_str());
  // The engine's diagnostics are for the makers, not the console: they are
  // kept in the data folder, and only warnings and errors are shown.
  engine::Log::SetVerbose(o.verbose);
  if (!engine::Log::KeepInFile(config.dataDir + "/timask.log"))
    std::fprintf(stderr, "timask: cannot write the log file %s/timask.log\n", config.dataDir.c_str());

  // Saves that still cannot be stored when the game closes (a read-only
  // folder, a full disk) are held for the next start: beside the store when
  // the folder takes a file, else in the user's state folder.
  {
    std::vector<std::string> held{config.dataDir + "/prefs.sqlite.held"};
    try {
      held.push_back(engine::HeldSavesElsewhere(config.dataDir));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("saves that wait cannot be held outside the data folder: ") + e.what());
    }
    engine::Prefs::KeepHeldSavesIn(std::move(held));
  }

  // The store is opened before each build and closed after each teardown, so
  // that a restart reads everything back from disk as a new run would.
  std::unique_ptr<engine::PreferenceStore> store;
  engine::App::Hooks hooks;
  hooks.beforeBuild = [&] {
    // A damaged store is rebuilt from what can still be read, not a reason
    // to stop; the game tells the player what happened.
    store = engine::OpenPreferenceStore(config.dataDir + "/prefs.sqlite");
    engine::Prefs::Install(store.get());
  };
  hooks.afterTeardown = [&] {
    engine::Prefs::Install(nullptr);
    store.reset();
  };
  // Saves that found the store locked are retried while the game runs.
  hooks.afterFrame = [] { engine::Prefs::RetryWaiting(); };
  auto build = [&](engine::Scene& scene) { BuildGameScene(scene, config); };

#ifdef TIMASK_HAVE_SDL
  engine::WindowOptions window;
  window.width = o.width;
  window.height = o.height;
  window.title = "تیماسک";
  window.assetDir = buildsettings::kGeneratedAssetDir;
  window.fonts = engine::VazirmatnFirst(std::string(buildsettings::kAssetDir) + "/fonts");
#endif

  try {
    if (o.headless) {
      engine::NullBackend backend;
      backend.outputWidth = o.width;
      backend.outputHeight = o.height;
#ifdef TIMASK_HAVE_SDL
      backend.screenshotter = engine::CreateOffscreenScreenshotter(window);
#endif
      engine::App app(backend, build, hooks);
      engine::Driver driver(app, backend, std::cout);
      app.Start();
      return driver.Run(*script, std::cerr);
    }
#ifdef TIMASK_HAVE_SDL
    std::string error;
    auto backend = engine::CreateSdlBackend(window, error);
    if (!backend) {
      std::fprintf(stderr, "timask: %s (try --headless --script FILE)\n", error.c_str());
      return 1;
    }
    // The window's clipboard takes a progress code copied out of the game.
    engine::SdlClipboard clipboard;
    config.device.clipboard = &clipboard;
    engine::App app(*backend, build, hooks);
    app.Start();
    return app.Run(o.quitAfterFrames);
#else
    std::fprintf(stderr, "timask: this build has no window backend; use --headless --script FILE\n");
    return 1;
#endif
  } catch (const std::exception& e) {
    // A level file that cannot be used, a data folder that cannot be written.
    std::fprintf(stderr, "timask: %s\n", e.what());
    return 1;
  }
}
