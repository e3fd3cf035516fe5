#include "game/wheel/SpinState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Fade.h"
#include "engine/tween/Tween.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/WheelOfLuck.h"

namespace {

float Normalized(float z) {
  z = std::fmod(z, 360.f);
  if (z < 0) z += 360.f;
  return z >= 360.f ? 0.f : z;
}

// Degrees between two angles the short way round.
float Apart(float a, float b) {
  const float d = std::fabs(Normalized(a) - Normalized(b));
  return std::min(d, 360.f - d);
}

}  // namespace

void SpinState::OnEnter(engine::GameObject* view) {
  wheelOfLuck = view ? view->GetComponent<WheelOfLuck>() : nullptr;
  if (wheelOfLuck) wheelOfLuck->StartRoutine(SpinSequence(wheelOfLuck));
}

float SpinState::TurnDone(float t) {
  constexpr float T = kSeconds, p = kPush;
  // Distance at unit top speed: half the push, a third of the slowing.
  constexpr float whole = p / 2 + (T - p) / 3;
  if (!(t > 0)) return 0;
  if (t >= T) return 1;
  if (t < p) return t * t / (2 * p) / whole;
  const float left = (T - t) / (T - p);
  return (p / 2 + (T - p) / 3 * (1 - left * left * left)) / whole;
}

float SpinState::StepAngle(int32_t i, int32_t n) {
  const float t = static_cast<float>(i) / static_cast<float>(n);
  return 5.f + 32.f * std::clamp(std::sin(std::numbers::pi_v<float> * t), 0.f, 1.f);
}

int32_t SpinState::SnapTurn(float angle) {
  const int32_t whole = RewardState::RoundAngle(angle);
  const int32_t r = ((whole % kSector) + kSector) % kSector;
  return kSector - r;
}

float SpinState::RestingPlaceAfter(float angle) {
  const int32_t place = RewardState::RoundAngle(angle) + SnapTurn(angle);
  return static_cast<float>(((place % 360) + 360) % 360);
}

float SpinState::RestingPlaceFor(float start, int32_t steps) {
  // Step by step, kept within a turn at each as the disc was, so that a
  // push ends where it always did.
  float z = Normalized(start);
  for (int32_t i = 0; i < steps; ++i) z = Normalized(z + StepAngle(i, steps));
  return RestingPlaceAfter(z);
}

float SpinState::RestingPlaceNearest(float angle) {
  float best = 0, bestApart = 1e9f;
  for (const RewardState::Sector& s : RewardState::Sectors()) {
    const float d = Apart(angle, s.angle);
    if (d < bestApart) bestApart = d, best = s.angle;
  }
  return best;
}

engine::Routine SpinState::SpinSequence(WheelOfLuck* wheel) {
  // Where it stops is drawn first; the turn is laid out to end there.
  randomValue = engine::Random::Range(50, 100);
  startAngle = wheel->SpinerAngle();
  restAngle = RestingPlaceFor(startAngle, randomValue);
  totalTurn = Normalized(restAngle - startAngle) + 360.f * kFullTurns;
  elapsed = 0;
  // The pointer clicks on each part of the disc it passes into.
  float under = RestingPlaceNearest(startAngle);
  if (wheel->audioSpiner) wheel->audioSpiner->Play();
  if (engine::Tween::Shortened() && wheel->spiner) {
    // Less motion: no turning. The disc fades out, stands at the same
    // resting place the turn would have come to, and fades in.
    engine::GameObject& disc = *wheel->spiner;
    engine::FadeTo(disc, 0, kFadeSeconds);
    co_await engine::WaitForSeconds(kFadeSeconds);
    wheel->SetSpinerAngle(restAngle);
    engine::FadeTo(disc, 1, kFadeSeconds);
    co_await engine::WaitForSeconds(kFadeSeconds);
    elapsed = kSeconds;
  }
  while (elapsed < kSeconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime;
    wheel->SetSpinerAngle(startAngle + totalTurn * TurnDone(elapsed));
    const float now = RestingPlaceNearest(wheel->SpinerAngle());
    if (now != under && wheel->audioSpiner) wheel->audioSpiner->Play();
    under = now;
  }
  // Exactly on the place, whatever the float sums came to.
  wheel->SetSpinerAngle(restAngle);
  wheel->stpeSpiner = false;
}
