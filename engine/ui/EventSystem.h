#pragma once
#include "engine/core/Math.h"

namespace engine {

class Scene;
class Button;
class GameObject;

// Routes the pointer to the interface: a press and a release over the same
// button clicks it; a press on a text field focuses it.
//
// The pointer goes to what the player sees on top at that place: canvases in
// the order they are drawn (sorting order, then hierarchy), and within one
// the last drawn graphic. Only what can be seen catches it: an object that
// is hidden, scaled to nothing (itself or any parent), fully transparent, or
// outside the scroll view that clips it is passed through.
class EventSystem {
 public:
  static void Process(Scene& scene);
  // The topmost interface object with a raycast target under a world point,
  // or nullptr.
  static GameObject* HitTest(Scene& scene, Vec3 worldPoint);
  static bool IsPointerOverUi(Scene& scene);
  static void Reset();

  // The reference-screen point (origin bottom left) at the centre of an
  // interface object's rectangle: where a finger presses it.
  static Vec3 ScreenCentre(const GameObject& g);
  // World point <-> reference-screen point through the main camera.
  static Vec3 ScreenToWorld(Vec3 screen);
  static Vec3 WorldToScreen(Vec3 world);
};

}  // namespace engine
