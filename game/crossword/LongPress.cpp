/*
 * Times a press frame by frame: a new press resets the state, and holding adds up time until the
 * event is raised.
 */
#include "game/crossword/LongPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool LongPress::PointerOver() const {
  const engine::InputState& in = engine::Input::State();
  // What a press there would reach: another object on top takes it.
  for (engine::GameObject* g = engine::EventSystem::HitTest(gameObject().scene(),
                                                            engine::EventSystem::ScreenToWorld(in.pointerPosition));
       g; g = g->parent())
    if (g == &gameObject()) return true;
  return false;
}

void LongPress::Update() {
  const engine::InputState& in = engine::Input::State();
  if (in.pointerDown) {
    holding_ = PointerOver();
    fired_ = false;
    held_ = 0;
  }
  if (!holding_) return;
  // Sliding back on does not resume the hold; only a new press does.
  if (!in.pointerHeld || !PointerOver()) {
    holding_ = false;
    return;
  }
  held_ += engine::Time::deltaTime;
  if (!fired_ && held_ >= seconds) {
    fired_ = true;
    onLongPress.Invoke();
  }
}
