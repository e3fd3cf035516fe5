#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "game/wheel/State.h"

class WheelOfLuck;

// One spin: 50 to 99 steps that speed the disc up and slow it down again,
// then a snap to the next multiple of 37 degrees. The spin runs on the
// wheel component, which reacts to its end in the next frame.
class SpinState : public State {
 public:
  int32_t randomValue = 0;     // steps of the current spin
  float timeInterval = 0.05f;  // wait after the current step, seconds
  WheelOfLuck* wheelOfLuck = nullptr;

  void OnEnter(engine::GameObject* view) override;
  void OnExit(engine::GameObject*) override {}
  void OnUpdate(engine::GameObject*) override {}

  // Degrees turned by step i of n: 5, rising to 37 halfway, back towards 5.
  static float StepAngle(int32_t i, int32_t n);
  // Wait after step i of n: 0.05 s, lengthening towards 0.3 s.
  static float StepWait(int32_t i, int32_t n);
  static constexpr int32_t kSector = 37;  // degrees between two resting places
  // Degrees the snap adds to a disc at `angle` (1 to 37).
  static int32_t SnapTurn(float angle);

 private:
  engine::Routine SpinSequence(WheelOfLuck* wheel);
};
