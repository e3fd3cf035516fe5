#pragma once
#include "engine/core/Math.h"

namespace engine {

class Scene;
class Button;
class GameObject;

// Routes the pointer to the interface: a press and a release over the same
// button clicks it; a press on a text field focuses it. The topmost graphic
// under the pointer (last in hierarchy order) takes the pointer.
class EventSystem {
 public:
  static void Process(Scene& scene);
  // The topmost interface object with a raycast target under a world point.
  static GameObject* HitTest(Scene& scene, Vec3 worldPoint);
  static bool IsPointerOverUi(Scene& scene);
  static void Reset();
};

}  // namespace engine
