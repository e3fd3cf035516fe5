#pragma once
// A finger on the interface: tests press buttons where a player presses them,
// through the same input path as the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

// A frame with no pointer and no keys on a screen of this width.
inline engine::InputState NoInput(float screenWidth) {
  engine::InputState in;
  in.screenWidth = screenWidth;
  return in;
}

// One frame as the window runs it: input, the interface, then the scene.
inline void PointerFrame(engine::Scene& scene, const engine::InputState& in) {
  engine::Input::SetFrame(in);
  engine::EventSystem::Process(scene);
  scene.Step(1.f / 60);
  engine::Input::SetFrame(NoInput(engine::Input::screenWidth()));
}

// Presses at a reference-screen point and releases there a frame later.
inline void TapAt(engine::Scene& scene, engine::Vec3 screen) {
  engine::InputState in;
  in.screenWidth = engine::Input::screenWidth();  // the screen stays as it is
  in.pointerPosition = screen;
  in.pointerDown = in.pointerHeld = true;
  PointerFrame(scene, in);
  in.pointerDown = in.pointerHeld = false;
  in.pointerUp = true;
  PointerFrame(scene, in);
}

// Taps the centre of a button. Succeeds when the press reached it (nothing
// else on top there) and it was shown and enabled; otherwise says why. The
// tap happens either way, as a player's would.
inline ::testing::AssertionResult Tap(engine::Scene& scene, engine::GameObject& target) {
  const engine::Vec3 at = engine::EventSystem::ScreenCentre(target);
  engine::GameObject* hit = engine::EventSystem::HitTest(scene, engine::EventSystem::ScreenToWorld(at));
  auto* button = target.GetComponent<engine::Button>();
  bool reached = false;
  for (engine::GameObject* h = hit; h && !reached; h = h->parent()) {
    if (h == &target) reached = true;
    else if (h->GetComponent<engine::Button>()) break;
  }
  const bool enabled = button && button->interactable && button->isActiveAndEnabled();
  TapAt(scene, at);
  if (!button) return ::testing::AssertionFailure() << target.name << " is not a button";
  if (!reached)
    return ::testing::AssertionFailure() << "the press on " << target.name << " went to "
                                         << (hit ? hit->Path() : std::string("nothing"));
  if (!enabled) return ::testing::AssertionFailure() << target.name << " is disabled";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Tap(engine::Scene& scene, const std::string& name) {
  engine::GameObject* g = scene.Find(name, true);
  if (!g) return ::testing::AssertionFailure() << "no object " << name;
  return Tap(scene, *g);
}

}  // namespace testsupport
