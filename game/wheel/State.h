#pragma once

namespace engine {
class GameObject;
}

// One state of the lucky wheel. States are shared assets made once per run
// and handed to the wheel; `view` is the object that carries the wheel
// component, from which a state fetches the wheel when it needs it.
class State {
 public:
  virtual ~State() = default;
  virtual void OnEnter(engine::GameObject* view) = 0;
  // The state is left (for the reward state: a spin has come to rest).
  virtual void OnExit(engine::GameObject* view) = 0;
  virtual void OnUpdate(engine::GameObject* view) = 0;
};
