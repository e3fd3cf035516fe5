#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box-shaped touch area in the object's local space (offset and size at
// scale 1), turned and scaled with the object.
class BoxCollider2D : public Component {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool isTrigger = false;
  bool OverlapPoint(Vec2 worldPoint) const;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vec2 point{};
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // A ray from origin along direction; with a zero direction (the way the
  // game uses it) it finds the touch area under the point. Disabled areas and
  // inactive objects are ignored; of several areas the last in hierarchy
  // order (the one drawn on top) wins.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 0);
};

}  // namespace engine
