#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "game/wheel/State.h"

class WheelOfLuck;

// One spin: a push that gets the disc going, then a long even slowing to a
// standstill on one of the ten resting places, all in a few seconds. Where
// it stops is drawn when it starts, as it always was: a push of 50 to 99
// steps, each turning the disc a little (5 degrees, rising to 37 halfway,
// back towards 5), then a snap on to the next multiple of 37 degrees. The
// disc is then turned there smoothly, a few full turns on the way. The spin
// runs on the wheel component, which reacts to its end in the next frame.
class SpinState : public State {
 public:
  int32_t randomValue = 0;  // the push drawn for the current spin, in steps
  float startAngle = 0;     // the disc's angle when it began
  float restAngle = 0;      // where it comes to rest
  float totalTurn = 0;      // degrees from start to rest, the full turns included
  float elapsed = 0;        // seconds since it began
  WheelOfLuck* wheelOfLuck = nullptr;

  void OnEnter(engine::GameObject* view) override;
  void OnExit(engine::GameObject*) override {}
  void OnUpdate(engine::GameObject*) override {}

  static constexpr float kSeconds = 5.0f;   // a whole spin, push to standstill
  static constexpr float kPush = 0.35f;     // the speeding up at its start
  static constexpr int32_t kFullTurns = 4;  // turns before the last part of one
  static constexpr int32_t kSector = 37;    // degrees between two resting places
  // With less motion the disc fades out and in at its resting place.
  static constexpr float kFadeSeconds = 0.15f;

  // The share of the spin's turn done `t` seconds after its start: 0 at the
  // start and 1 from kSeconds on. The speed grows evenly during the push,
  // then falls with the square of the time left, to nothing at the end; it
  // never jumps.
  static float TurnDone(float t);
  // Degrees step i of a push of n steps turns the disc: 5, rising to 37
  // halfway, back towards 5.
  static float StepAngle(int32_t i, int32_t n);
  // Degrees the snap adds to a disc at `angle` (1 to 37).
  static int32_t SnapTurn(float angle);
  // The resting place a disc at `angle` snaps on to: 37, 74, ..., 333 or 10.
  static float RestingPlaceAfter(float angle);
  // Where a push of `steps` steps brings a disc at `start` to rest.
  static float RestingPlaceFor(float start, int32_t steps);
  // The resting place nearest to `angle`: the one whose part of the disc is
  // under the pointer.
  static float RestingPlaceNearest(float angle);

 private:
  engine::Routine SpinSequence(WheelOfLuck* wheel);
};
