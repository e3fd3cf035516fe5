#include "game/shell/CloudManager.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/gfx/Fade.h"
#include "engine/tween/Tween.h"

using engine::Tween;
using engine::WaitForSeconds;

void CloudManager::Start() {
  // On their layer, which the view may move and widen: a screen held
  // sideways takes the clouds with it.
  for (engine::GameObject* cloud : clouds) posStart.push_back(cloud ? cloud->transform().localPosition : engine::Vec3{});
}

void CloudManager::AnimtionClouds() {
  StartRoutine(engine::Tween::Shortened() ? FadeCloudsInAndOut() : MoveCloudsSequentially());
}

// With less motion the clouds do not sweep in: they appear where they meet,
// cover the screen for the same while and fade away.
engine::Routine CloudManager::FadeCloudsInAndOut() {
  for (engine::GameObject* cloud : clouds) {
    if (!cloud) continue;
    engine::Tween::Kill(*cloud);
    const engine::Vec3 at = cloud->transform().localPosition;
    cloud->transform().localPosition = {0, at.y, at.z};
    engine::SetOpacity(*cloud, 0);
    engine::FadeTo(*cloud, 1, kFadeSeconds);
  }
  co_await WaitForSeconds(2);
  for (size_t i = 0; i < clouds.size(); ++i) {
    engine::GameObject* cloud = clouds[i];
    if (!cloud) continue;
    // Faded out, each goes back to its place unseen and whole again.
    const std::optional<engine::Vec3> home = i < posStart.size() ? std::optional(posStart[i]) : std::nullopt;
    engine::FadeTo(*cloud, 0, kFadeSeconds).OnComplete([cloud, home] {
      if (home) cloud->transform().localPosition = *home;
      engine::SetOpacity(*cloud, 1);
    });
  }
}

engine::Routine CloudManager::MoveCloudsSequentially() {
  for (size_t i = 0; i < clouds.size(); ++i) {
    if (engine::GameObject* cloud = clouds[i]) {
      const engine::Vec3 at = cloud->transform().localPosition;
      Tween::MoveLocal(*cloud, {0, at.y, at.z}, 0.3f).SetEase(engine::Ease::Linear);
    }
    co_await WaitForSeconds(0.1);
    StartRoutine(MoveCloudsStratPos());
  }
}

engine::Routine CloudManager::MoveCloudsStratPos() {
  co_await WaitForSeconds(2);
  for (size_t i = 0; i < clouds.size(); ++i) {
    // A cloud added after the start has no recorded place to go back to.
    if (clouds[i] && i < posStart.size())
      Tween::MoveLocal(*clouds[i], posStart[i], 0.3f).SetEase(engine::Ease::Linear);
    co_await WaitForSeconds(0.1);
  }
}
