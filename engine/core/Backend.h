#pragma once
#include <string>

#include "engine/input/Input.h"

namespace engine {

class Scene;
class AudioDevice;

// What the frame loop needs from a platform: input, drawing, sound, frame
// timing. The window backend (SDL2) and the null backend (tests, automation)
// implement it; the game never sees which one runs.
class Backend {
 public:
  virtual ~Backend() = default;
  // Gathers this frame's input. Returns false when the user closed the app.
  virtual bool PollFrame(InputState& state) = 0;
  virtual void Render(Scene& scene) = 0;
  // Writes a PNG of what the window shows (or would show).
  virtual bool SaveScreenshot(Scene& scene, const std::string& path, std::string& error) = 0;
  virtual AudioDevice& Audio() = 0;
  // Seconds of game time for the next frame (waits for the frame in a window).
  virtual float NextFrameDelta() = 0;
  virtual bool IsHeadless() const = 0;
};

}  // namespace engine
