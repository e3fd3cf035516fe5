#pragma once
#include "engine/core/Component.h"

// A background piece that moves only by its own scene animation.
class AnimtoinBack : public engine::Component {
  ENGINE_COMPONENT(AnimtoinBack)
 public:
  void Start() override {}
  void Update() override {}
};
