#pragma once

namespace engine {

// Game time. Headless runs step a fixed 1/60 s, the window steps real frame
// time; the scene sets both values at the start of every frame.
struct Time {
  static inline float deltaTime = 0;   // seconds of this frame
  static inline double time = 0;       // seconds since the scene began
  static inline long long frameCount = 0;
  static constexpr float kFixedStep = 1.0f / 60.0f;
};

}  // namespace engine
