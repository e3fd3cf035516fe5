#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler angles in degrees; z is the one that turns a 2D
// picture), scale and the rectangle size of an object, relative to its parent.
// Objects under a canvas use canvas units (the canvas root scales them into
// the world); everything else uses world units.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerAngles{};
  Vec2 sizeDelta{100, 100};  // rectangle size in local units (UI rects, touch areas)

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;  // nullptr when out of range
  // Finds a descendant by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;  // sum of the z (and x, y) angles up the chain
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  void SetLocalPositionY(float y) { localPosition.y = y; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  GameObject* owner_;
};

}  // namespace engine
