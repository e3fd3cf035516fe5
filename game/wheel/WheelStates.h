#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/wheel/IdleState.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/SpinState.h"

// Holds the wheel's three state assets for the life of the scene (one run
// of the game); the wheel refers to them.
class WheelStates : public engine::Component {
  ENGINE_COMPONENT_NOCLONE(WheelStates)
 public:
  std::unique_ptr<IdleState> idle = std::make_unique<IdleState>();
  std::unique_ptr<SpinState> spin = std::make_unique<SpinState>();
  std::unique_ptr<RewardState> reward = std::make_unique<RewardState>();
};
