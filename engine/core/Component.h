#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// A behaviour attached to a game object. The scene calls, in the order the
// components were added: every Awake, then each Start in the first frame the
// component is active, then Update every frame and OnGUI after the frame's
// tweens. Routines started here end when the component is destroyed.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  // After the frame's routines and tweens (layout groups place children here).
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Name of the class, for the automation tree and state dumps.
  virtual const char* TypeName() const = 0;
  // A copy for cloning a template; nullptr when the type cannot be cloned.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // What the player sees of this component (text, picture, colour ...).
  virtual void DescribeVisible(nlohmann::ordered_json& out) const { (void)out; }
  // The component's fields, for the automation `state` command.
  virtual void WriteState(nlohmann::ordered_json& out) const { (void)out; }
  // True for game components that `state` lists.
  virtual bool HasState() const { return false; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool isActiveAndEnabled() const;
  bool enabled = true;
  void SetEnabled(bool value);

  // Starts a routine: it runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  size_t RunningRoutines() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Scene;
  void AdvanceRoutines(float dt);

  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledNotified_ = false;
  long long order_ = 0;
  struct Running {
    RoutineId id;
    Routine routine;
  };
  std::vector<Running> routines_;
  RoutineId nextRoutineId_ = 1;
};

// Defines TypeName and Clone for a component class; put it in the class body.
#define ENGINE_COMPONENT(Type)                                          \
 public:                                                                \
  const char* TypeName() const override { return #Type; }               \
  std::unique_ptr<::engine::Component> Clone() const override {         \
    return std::make_unique<Type>(*this);                               \
  }

// For components that own unique resources and must not be cloned.
#define ENGINE_COMPONENT_NOCLONE(Type)                                  \
 public:                                                                \
  const char* TypeName() const override { return #Type; }               \
  std::unique_ptr<::engine::Component> Clone() const override { return nullptr; }

}  // namespace engine
