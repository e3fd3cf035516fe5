/*
 * Finds the touch box under a point, or the first one met along a ray, by testing sample points
 * against the enabled boxes on the current scene's active objects.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  const Vec3 local = transform().InverseTransformPoint(Vec3{worldPoint.x, worldPoint.y, 0});
  // Edges count as inside: size 2 by 1 at offset 0 covers local x from -1 to 1 and y from -0.5 to
  // 0.5.
  return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

void BoxCollider2D::DescribeVisible(nlohmann::ordered_json& out) const {
  out["touchEnabled"] = enabled;
  out["size"] = Describe(size);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  Scene* scene = Scene::Current();
  if (!scene) return hit;
  const float len = direction.Length();
  // Sample along the ray for a non-zero direction; the game only casts at a point.
  const int steps = (len > 0 && distance > 0) ? static_cast<int>(std::ceil(distance / 0.02f)) : 0;
  // Ends at the first sample that hits, so a nearer sample wins; dividing by len keeps the spacing
  // at 0.02 whatever the length of direction.
  for (int s = 0; s <= steps && !hit; ++s) {
    const Vec2 p = len > 0 ? origin + direction * (static_cast<float>(s) * 0.02f / len) : origin;
    scene->ForEachObject(
        [&](GameObject& g) {
          if (!g.activeInHierarchy() || g.IsDestroyed()) return;
          for (auto& c : g.components())
            if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && box->enabled && box->OverlapPoint(p)) {
              // The walk goes on after a hit, so a box visited later replaces this one.
              hit.collider = box;
              hit.point = p;
            }
        },
        false);
  }
  return hit;
}

}  // namespace engine
