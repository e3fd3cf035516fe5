#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The cloud transition between levels: the clouds sweep to the middle of the
// screen one after another and, two seconds later, go back to where they
// were when the scene started. With less motion they fade in where they
// meet and fade out again instead.
class CloudManager : public engine::Component {
  ENGINE_COMPONENT(CloudManager)
 public:
  std::vector<engine::GameObject*> clouds;

 private:
  std::vector<engine::Vec3> posStart;

 public:
  void Start() override;
  void AnimtionClouds();

  const std::vector<engine::Vec3>& StartPositions() const { return posStart; }
  // How long the clouds take to fade in or out with less motion.
  static constexpr float kFadeSeconds = 0.15f;

 private:
  engine::Routine MoveCloudsSequentially();
  engine::Routine MoveCloudsStratPos();
  engine::Routine FadeCloudsInAndOut();
};
