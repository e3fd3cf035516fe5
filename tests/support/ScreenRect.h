#pragma once
// An interface object's rectangle on the reference screen (origin bottom
// left, y up): its corners through its transform and the camera.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

struct ScreenBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  void Add(const ScreenBox& r) {
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
  }
  // Half a unit of slack for rounding.
  bool Inside(const ScreenBox& outer) const {
    return x0 >= outer.x0 - 0.5f && y0 >= outer.y0 - 0.5f && x1 <= outer.x1 + 0.5f && y1 <= outer.y1 + 0.5f;
  }
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f;
  }
};

inline ScreenBox ScreenRect(const engine::GameObject& g) {
  const engine::Vec2 size = g.transform().sizeDelta;
  ScreenBox box;
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const engine::Vec3 p =
          engine::EventSystem::WorldToScreen(g.transform().TransformPoint({sx * size.x, sy * size.y, 0}));
      box.Add({p.x, p.y, p.x, p.y});
    }
  return box;
}
