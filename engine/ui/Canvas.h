#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of the interface: its children are laid out in canvas units of a
// 1080 × 1920 reference screen, origin at the centre, y up. The canvas object
// scales them into the world (10 world units tall), so world positions of
// interface objects and of world objects can be compared directly.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr float kUnitsPerWorldUnit = 192;  // 1920 / 10
  int sortingOrder = 0;
  void Awake() override;
};

}  // namespace engine
