#pragma once
#include "game/wheel/State.h"

// The wheel at rest with nothing to do; kept by the wheel, never entered.
class IdleState : public State {
 public:
  void OnEnter(engine::GameObject*) override {}
  void OnExit(engine::GameObject*) override {}
  void OnUpdate(engine::GameObject*) override {}
};
