#pragma once
#include <atomic>

namespace engine {

// Leaving the app, as the game's quit button asks.
class AppQuit {
 public:
  virtual ~AppQuit() = default;
  virtual void Quit() = 0;
};

// Desktop: raises a flag that the main loop reads after the frame and then
// closes the window.
class DesktopAppQuit : public AppQuit {
 public:
  void Quit() override { requested_ = true; }
  bool Requested() const { return requested_; }
  void Reset() { requested_ = false; }

 private:
  std::atomic<bool> requested_{false};
};

}  // namespace engine
