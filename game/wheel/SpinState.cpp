#include "game/wheel/SpinState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/WheelOfLuck.h"

namespace {
constexpr int32_t kSector = SpinState::kSector;
}

void SpinState::OnEnter(engine::GameObject* view) {
  wheelOfLuck = view ? view->GetComponent<WheelOfLuck>() : nullptr;
  if (wheelOfLuck) wheelOfLuck->StartRoutine(SpinSequence(wheelOfLuck));
}

float SpinState::StepAngle(int32_t i, int32_t n) {
  const float t = static_cast<float>(i) / static_cast<float>(n);
  return 5.f + 32.f * std::clamp(std::sin(std::numbers::pi_v<float> * t), 0.f, 1.f);
}

float SpinState::StepWait(int32_t i, int32_t n) {
  const float t = static_cast<float>(i) / static_cast<float>(n);
  return 0.05f + 0.25f * std::clamp(t, 0.f, 1.f);
}

int32_t SpinState::SnapTurn(float angle) {
  const int32_t whole = RewardState::RoundAngle(angle);
  const int32_t r = ((whole % kSector) + kSector) % kSector;
  return kSector - r;
}

engine::Routine SpinState::SpinSequence(WheelOfLuck* wheel) {
  randomValue = engine::Random::Range(50, 100);
  timeInterval = 0.05f;
  const int32_t steps = randomValue;
  for (int32_t i = 0; i < steps; ++i) {
    if (wheel->audioSpiner) wheel->audioSpiner->Play();
    wheel->RotateSpiner(StepAngle(i, steps));
    timeInterval = StepWait(i, steps);
    co_await engine::WaitForSeconds(timeInterval);
  }
  wheel->RotateSpiner(static_cast<float>(SnapTurn(wheel->SpinerAngle())));
  wheel->stpeSpiner = false;
}
