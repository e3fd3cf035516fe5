#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps its object spinning at 100 degrees a second about the vertical axis.
class Rotate : public engine::Component {
  ENGINE_COMPONENT(Rotate)
 private:
  engine::Vec3 angle{};

 public:
  void Start() override;
  void Update() override;
};
