#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

// An older line helper kept in the scene: it only draws a "smooth" button
// in the immediate-mode pass, and the button does nothing. The button is a
// maker's control, off in the game (it sat as a stray box in the corner of
// every screen).
class LineSelectLetter : public engine::Component {
  ENGINE_COMPONENT(LineSelectLetter)
 public:
  engine::LineRenderer* line = nullptr;
  std::vector<engine::Vec3> initialState = std::vector<engine::Vec3>(1);
  float smoothingLength = 2;
  int32_t smoothingSections = 10;
  bool showTuningButton = false;

  void OnGUI() override;
};
