#pragma once
#include <functional>
#include <memory>

#include "engine/core/Backend.h"
#include "engine/core/Scene.h"

namespace engine {

// The frame loop: builds the scene with the given builder, then per frame
// reads input, routes it to the interface, steps the scene, advances sound
// and a set clock, and draws. Restart tears the scene down and builds it again
// (as a new run of the program on the same data).
class App {
 public:
  // Called before each build (open stores, install services) and after each
  // teardown (close them), so that a restart is like a new process.
  struct Hooks {
    std::function<void()> beforeBuild;
    std::function<void()> afterTeardown;
    std::function<void()> afterFrame;  // every frame, after the scene stepped
  };
  using Builder = std::function<void(Scene&)>;
  App(Backend& backend, Builder builder, Hooks hooks = {});
  ~App();

  void Start();
  // One frame with the given input (headless) or the backend's (window).
  void Frame(const InputState& input, float dt);
  void Restart();
  // Runs until the window is closed or the game asks to quit (or, when
  // maxFrames >= 0, for that many frames).
  int Run(long long maxFrames = -1);

  Scene& scene() { return *scene_; }
  Backend& backend() { return backend_; }
  bool IsRunning() const { return scene_ != nullptr; }

  // The game's way out (the close-game dialog); the loop ends after the frame.
  static void RequestQuit();
  static bool QuitRequested();
  static void ClearQuit();
  // The game asks to be built again from what is stored (progress brought
  // in from another device); done at the end of the frame.
  static void RequestRestart();
  // Asked for and not done yet (a scene run without the app sees it here).
  static bool RestartRequested();
  static void ClearRestart();

 private:
  void Teardown();
  Backend& backend_;
  Builder builder_;
  Hooks hooks_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
