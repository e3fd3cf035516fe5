// timask in the browser: the same game on the same engine, with the page's
// animation frames driving the frame loop. The data folder lives in
// IndexedDB; reminders, links and the store's sign-in go through the
// browser's own services. Page address options (for reproducible checks):
// ?seed=N and ?clock=YYYY-MM-DDTHH:MM:SS, as the desktop's --seed and --clock.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/BrowserStorage.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/device/web/BrowserDevice.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreOpen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameScene.h"

namespace {

constexpr const char* kDataFolder = "/timask-data";
constexpr const char* kFontFolder = "/timask/fonts";

struct FrameStats {
  long long frames = 0;
  double workMs = 0, maxWorkMs = 0;          // time spent in our frame
  double intervalMs = 0, maxIntervalMs = 0;  // time between frames
  double last = 0;
};

// What the page hands the game between frames: text from the phone's
// keyboard (the hidden text box), and keys (the back button is Escape).
struct PageInput {
  std::string typed;
  bool down[static_cast<int>(engine::KeyCode::Count)] = {};
  bool up[static_cast<int>(engine::KeyCode::Count)] = {};
};

struct WebGame {
  GameConfig config;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<engine::App> app;
  engine::BrowserUrlOpener opener;
  engine::BrowserClipboard clipboard;
  engine::BrowserFileExchange files;
  std::unique_ptr<engine::BrowserStoreSignIn> signIn;
  engine::InputState input;
  FrameStats stats;
  bool firstFrameShown = false;
  std::string stateText;
  PageInput page;
};

WebGame* g_game = nullptr;

// One line in the console per start-up step, with the page's clock: where a
// slow start spends its time.
void StartupStep(const char* what) {
  EM_ASM({ console.log("timask: start-up: " + UTF8ToString($0) + " at " + performance.now().toFixed(0) + " ms"); },
         what);
}

// The value of one page address option, or empty.
std::string PageOption(const char* name) {
  // wasm32: a pointer fits the int that EM_ASM_INT hands back.
  char* value = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT(
      {
        const v = new URLSearchParams(location.search).get(UTF8ToString($0));
        if (v === null) return 0;
        const size = lengthBytesUTF8(v) + 1;
        const p = _malloc(size);
        stringToUTF8(v, p, size);
        return p;
      },
      name)));
  if (!value) return {};
  std::string out(value);
  std::free(value);
  return out;
}

void Stop(const char* why) {
  emscripten_cancel_main_loop();
  if (g_game) {
    g_game->app.reset();  // the scene's teardown closes the store
    g_game->backend.reset();
  }
  EM_ASM({ if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0)); }, why);
}

void Tick() {
  WebGame& g = *g_game;
  const double begin = emscripten_get_now();
  if (!g.backend->PollFrame(g.input)) return Stop("closed");
  // A key the page pressed goes down this frame and up the next.
  g.input.typed += g.page.typed;
  g.page.typed.clear();
  for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
    if (g.page.up[k]) {
      g.input.keyUp[k] = true;
      g.input.keyHeld[k] = false;
      g.page.up[k] = false;
    }
    if (g.page.down[k]) {
      g.input.keyDown[k] = g.input.keyHeld[k] = true;
      g.page.down[k] = false;
      g.page.up[k] = true;
    }
  }
  g.app->Frame(g.input, g.backend->NextFrameDelta());
  if (engine::App::QuitRequested()) return Stop("quit");
  const double end = emscripten_get_now();

  FrameStats& s = g.stats;
  const double work = end - begin;
  s.workMs += work;
  if (work > s.maxWorkMs) s.maxWorkMs = work;
  if (s.frames > 0) {
    const double interval = begin - s.last;
    s.intervalMs += interval;
    if (interval > s.maxIntervalMs) s.maxIntervalMs = interval;
  }
  s.last = begin;
  ++s.frames;
  if (!g.firstFrameShown) {
    g.firstFrameShown = true;
    EM_ASM({
      Module.firstFrameMs = performance.now();
      console.log("timask: first frame drawn " + Module.firstFrameMs.toFixed(0) + " ms after the page started");
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

void StartGame() {
  WebGame& g = *g_game;
  if (const std::string seed = PageOption("seed"); !seed.empty()) {
    unsigned long long value = 0;
    const char* end = seed.data() + seed.size();
    if (const auto [stop, problem] = std::from_chars(seed.data(), end, value); problem == std::errc{} && stop == end)
      engine::Random::Seed(value);
    else
      std::fprintf(stderr, "timask: bad seed '%s' in the page address (use decimal digits)\n", seed.c_str());
  }
  if (const std::string clock = PageOption("clock"); !clock.empty()) {
    if (auto t = engine::Clock::ParseIso(clock))
      engine::Clock::Set(*t);
    else
      std::fprintf(stderr, "timask: bad clock '%s' in the page address (use YYYY-MM-DDTHH:MM:SS)\n", clock.c_str());
  }

  // The browser's console is the makers' log: players never see it, and a
  // log file in the data folder would be copied to IndexedDB whole after
  // every save.
  engine::Log::SetVerbose(true);

  g.config.levelsPath = std::string(buildsettings::kAssetDir) + "/levels.json";
  g.config.dataDir = engine::ResolveDataFolder(kDataFolder);
  g.signIn = std::make_unique<engine::BrowserStoreSignIn>(g.opener, buildsettings::kStorePage);
  g.config.device.urlOpener = &g.opener;
  g.config.device.storeSignIn = g.signIn.get();
  g.config.device.showReminder = engine::ShowBrowserReminder;
  g.config.device.clipboard = &g.clipboard;
  g.config.device.files = &g.files;
  // A short buzz for a found word, where the browser allows one.
  g.config.device.buzz = [] { EM_ASM({ if (navigator.vibrate) navigator.vibrate(25); }); };
  // The browser's own setting for less motion, until the player chooses.
  g.config.device.prefersLessMotion = [] {
    return EM_ASM_INT({
      return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    }) != 0;
  };

  StartupStep("the data folder read");
  engine::WindowOptions window;
  window.title = "تیماسک";
  window.assetDir = buildsettings::kGeneratedAssetDir;
  const std::string fonts = kFontFolder;
  window.fonts = {{fonts + "/Vazirmatn-Regular.ttf", fonts + "/Vazirmatn-Bold.ttf"},
                  {fonts + "/nazli.ttf", fonts + "/nazlib.ttf"},
                  {fonts + "/DejaVuSans.ttf", fonts + "/DejaVuSans-Bold.ttf"}};
  window.namedFonts["nazli"] = {window.fonts.begin() + 1, window.fonts.end()};
  window.paceFrames = false;  // the browser's animation frames pace the loop
  std::string error;
  g.backend = engine::CreateSdlBackend(window, error);
  if (!g.backend) {
    std::fprintf(stderr, "timask: %s\n", error.c_str());
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped("no canvas"); });
    return;
  }

  StartupStep("the window open");
  engine::App::Hooks hooks;
  hooks.beforeBuild = [&g] {
    g.store = engine::OpenPreferenceStore(g.config.dataDir + "/prefs.sqlite");
    engine::Prefs::Install(g.store.get());
  };
  hooks.afterTeardown = [&g] {
    engine::Prefs::Install(nullptr);
    g.store.reset();
  };
  g.app = std::make_unique<engine::App>(*g.backend, [&g](engine::Scene& scene) { BuildGameScene(scene, g.config); },
                                        hooks);
  g.app->Start();
  StartupStep("the scene built");
  emscripten_set_main_loop(Tick, 0, false);
}

}  // namespace

// For the page and its checks: the game's state as the automation's `state`
// command prints it, and the frame times since the last reset.
extern "C" EMSCRIPTEN_KEEPALIVE const char* timask_web_state() {
  if (!g_game || !g_game->app || !g_game->app->IsRunning()) return "null";
  g_game->stateText = engine::Driver::State(g_game->app->scene()).dump();
  return g_game->stateText.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* timask_web_frame_stats(int reset) {
  static std::string text;
  if (!g_game) return "null";
  FrameStats& s = g_game->stats;
  char buf[256];
  const double n = static_cast<double>(s.frames);
  std::snprintf(buf, sizeof buf,
                "{\"frames\":%lld,\"meanWorkMs\":%.3f,\"maxWorkMs\":%.3f,\"meanIntervalMs\":%.3f,"
                "\"maxIntervalMs\":%.3f}",
                s.frames, n > 0 ? s.workMs / n : 0.0, s.maxWorkMs, n > 1 ? s.intervalMs / (n - 1) : 0.0,
                s.maxIntervalMs);
  text = buf;
  if (reset) s = FrameStats{};
  return text.c_str();
}

// 1 when the named object (name or path) is shown, 0 when hidden, -1 when
// there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE int timask_web_shown(const char* name) {
  if (!g_game || !g_game->app || !g_game->app->IsRunning() || !name) return -1;
  engine::GameObject* g = g_game->app->scene().Find(name);
  return g ? (g->activeInHierarchy() ? 1 : 0) : -1;
}

// Where the named object's centre is on the reference screen (1080 x 1920,
// origin bottom left), as "[x,y]", or "null": where a finger presses it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* timask_web_screen_centre(const char* name) {
  static std::string text;
  if (!g_game || !g_game->app || !g_game->app->IsRunning() || !name) return "null";
  engine::GameObject* g = g_game->app->scene().Find(name);
  if (!g) return "null";
  const engine::Vec3 c = engine::EventSystem::ScreenCentre(*g);
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.2f,%.2f]", c.x, c.y);
  text = buf;
  return text.c_str();
}

// True once every write so far has reached IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE int timask_web_saved() { return engine::web::PersistIdle() ? 1 : 0; }

// Text from the phone's keyboard, for the text field that has it.
extern "C" EMSCRIPTEN_KEEPALIVE void timask_web_type(const char* utf8) {
  if (g_game && utf8) g_game->page.typed += utf8;
}

// A key the page presses for the player: 0 Escape (the back button),
// 1 Backspace, 2 Return.
extern "C" EMSCRIPTEN_KEEPALIVE void timask_web_key(int which) {
  static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::Escape, engine::KeyCode::Backspace,
                                              engine::KeyCode::Return};
  if (!g_game || which < 0 || which >= 3) return;
  g_game->page.down[static_cast<int>(kKeys[which])] = true;
}

// 1 while a shown text field of the game has the keyboard: the page then
// gives the phone's keyboard to its hidden text box.
extern "C" EMSCRIPTEN_KEEPALIVE int timask_web_field_focused() {
  if (!g_game || !g_game->app || !g_game->app->IsRunning()) return 0;
  for (engine::Component* c : g_game->app->scene().Components())
    if (auto* f = dynamic_cast<engine::InputField*>(c); f && f->isFocused && f->interactable &&
                                                       f->gameObject().activeInHierarchy())
      return 1;
  return 0;
}

// Another tab takes the game over: this one stops, its last progress goes
// to IndexedDB, and the page then lets the other tab have the storage.
extern "C" EMSCRIPTEN_KEEPALIVE void timask_web_hand_over() {
  if (g_game && g_game->app) Stop("elsewhere");
  engine::web::PersistNow();
}

// The page holds the game's lock (one game per browser profile): the data
// folder is read and the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE void timask_web_begin() {
  StartupStep("the game may start");
  try {
    engine::web::MountLastingFolder(kDataFolder, [] {
      try {
        StartGame();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "timask: %s\n", e.what());
        EM_ASM({ if (Module.onGameStopped) Module.onGameStopped("error"); });
      }
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "timask: %s\n", e.what());
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped("error"); });
  }
}

int main() {
  StartupStep("main");
  g_game = new WebGame();  // lives as long as the page
  // The page claims the game first (no other tab of this browser may play
  // it at the same time); it calls timask_web_begin once it may.
  EM_ASM({
    if (Module.timaskClaim) Module.timaskClaim();
    else _timask_web_begin();
  });
  return 0;
}
