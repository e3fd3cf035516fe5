/*
 * Adds each frame's share to a stored angle, so the speed holds at any frame rate.
 */
#include "game/shell/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kDegreesPerSecond = 100;
}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time::deltaTime;
  transform().SetEulerAngles(angle);
}
