#pragma once
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Backend.h"

namespace engine {

// No window and no sound: the scene steps a fixed 1/60 s per frame and the
// input is whatever the driver or the test put in `next`, on the screen an
// output of outputWidth × outputHeight pixels would have. Screenshots go to
// an optional offscreen renderer of that size.
class NullBackend : public Backend {
 public:
  // Draws the scene into a PNG of width × height pixels.
  using Screenshotter = std::function<bool(Scene&, int width, int height, const std::string&, std::string&)>;
  InputState next;
  Screenshotter screenshotter;
  int outputWidth = 540, outputHeight = 960;

  bool PollFrame(InputState& state) override {
    state = next;
    state.screenWidth = ReferenceWidthFor(outputWidth, outputHeight);
    return true;
  }
  void Render(Scene&) override {}
  bool SaveScreenshot(Scene& scene, const std::string& path, std::string& error) override;
  AudioDevice& Audio() override { return audio_; }
  float NextFrameDelta() override { return 1.0f / 60.0f; }
  bool IsHeadless() const override { return true; }

 private:
  NullAudioDevice audio_;
};

}  // namespace engine
