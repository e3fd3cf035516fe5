/*
 * Drives one scene from build to teardown. Start resets the shared input, interface and audio
 * state before the builder fills a new Scene; Frame then passes one input snapshot through
 * interface, scene, sound, clock and drawing. Quit and restart are flags shared by the whole
 * process: Run looks at quit between frames, and Frame serves restart last, once nothing in the
 * frame still needs the old scene.
 */
#include "engine/app/App.h"

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
bool g_quit = false;
bool g_restart = false;
}

void App::RequestQuit() { g_quit = true; }
bool App::QuitRequested() { return g_quit; }
void App::ClearQuit() { g_quit = false; }
void App::RequestRestart() { g_restart = true; }
bool App::RestartRequested() { return g_restart; }
void App::ClearRestart() { g_restart = false; }

App::App(Backend& backend, Builder builder, Hooks hooks)
    : backend_(backend), builder_(std::move(builder)), hooks_(std::move(hooks)) {}

App::~App() { Teardown(); }

void App::Start() {
  // Cleared before the teardown and the build, so a restart requested during either stays set
  // until the end of the next frame.
  g_restart = false;
  Teardown();
  ClearQuit();
  AudioDevice::Install(&backend_.Audio());
  Input::SetFrame(InputState{});
  EventSystem::Reset();
  if (hooks_.beforeBuild) hooks_.beforeBuild();
  scene_ = std::make_unique<Scene>();
  builder_(*scene_);
  scene_->Begin();
}

void App::Teardown() {
  if (!scene_) return;
  scene_.reset();
  EventSystem::Reset();
  if (hooks_.afterTeardown) hooks_.afterTeardown();
}

void App::Restart() { Start(); }

void App::Frame(const InputState& input, float dt) {
  if (!scene_) return;
  Input::SetFrame(input);
  EventSystem::Process(*scene_);
  scene_->Step(dt);
  if (hooks_.afterFrame) hooks_.afterFrame();
  backend_.Audio().Advance(dt);
  Clock::Advance(dt);
  backend_.Render(*scene_);
  if (g_restart) {
    g_restart = false;
    Restart();
  }
}

int App::Run(long long maxFrames) {
  if (!scene_) Start();
  InputState in;
  for (long long frame = 0; !g_quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (!backend_.PollFrame(in)) break;
    Frame(in, backend_.NextFrameDelta());
  }
  Teardown();
  return 0;
}

}  // namespace engine
