/*
 * Converts points, angles and scales between an object's local space and the world by climbing the
 * parent chain through the owning GameObject. Nothing is cached: each query works from the local
 * fields, so a change to a parent shows in its descendants at once. Points are turned by the z
 * angle alone.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Scales, turns about z, then shifts; the order matters. With scale 2, angle 90 and position (5,
// 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 ApplyLocal(const Transform& t, Vec3 v) {
  float x = v.x * t.localScale.x, y = v.y * t.localScale.y;
  const float a = t.localEulerAngles.z * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {x * c - y * s + t.localPosition.x, x * s + y * c + t.localPosition.y,
          v.z * t.localScale.z + t.localPosition.z};
}
Vec3 InverseLocal(const Transform& t, Vec3 v) {
  float x = v.x - t.localPosition.x, y = v.y - t.localPosition.y;
  const float a = -t.localEulerAngles.z * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  float rx = x * c - y * s, ry = x * s + y * c;
  // An axis with zero scale has no inverse, so its coordinate becomes 0 instead of a division by
  // zero.
  auto safe = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {rx * safe(t.localScale.x), ry * safe(t.localScale.y),
          (v.z - t.localPosition.z) * safe(t.localScale.z)};
}
}  // namespace

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}
int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform_;
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->FindChild(path);
  return g ? &g->transform() : nullptr;
}
int Transform::GetSiblingIndex() const {
  const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = ApplyLocal(*this, local);
  return parent() ? parent()->TransformPoint(p) : p;
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The outermost ancestor is undone first, the reverse of TransformPoint, which applies it last.
  Vec3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  return InverseLocal(*this, p);
}
Vec3 Transform::position() const {
  // localPosition is already in the parent's space, so the object's own scale and angle play no
  // part.
  return parent() ? parent()->TransformPoint(localPosition) : localPosition;
}
void Transform::SetPosition(Vec3 world) {
  localPosition = parent() ? parent()->InverseTransformPoint(world) : world;
}
Vec3 Transform::eulerAngles() const {
  return parent() ? parent()->eulerAngles() + localEulerAngles : localEulerAngles;
}
void Transform::SetEulerAngles(Vec3 world) {
  localEulerAngles = parent() ? world - parent()->eulerAngles() : world;
}
Vec3 Transform::lossyScale() const {
  if (!parent()) return localScale;
  Vec3 p = parent()->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace engine
