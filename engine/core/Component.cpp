/*
 * Tells a component when it becomes enabled or disabled, and runs its routines frame by frame
 * until they finish.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && enabled && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // The new value is kept even when no callback is due; GameObject::OnActivationChanged reads it
  // later. enabledNotified_ pairs the calls, so OnDisable follows only an OnEnable.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (value && !enabledNotified_) {
    enabledNotified_ = true;
    OnEnable();
  } else if (!value && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  // 0 means nothing was started; real ids begin at 1.
  if (!routine.Valid() || destroyed_) return 0;
  RoutineId id = nextRoutineId_++;
  if (!routine.Begin()) return id;  // finished without waiting
  routines_.push_back({id, std::move(routine)});
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.routine = Routine();
}

void Component::StopAllRoutines() {
  for (auto& r : routines_) r.routine = Routine();
}

void Component::AdvanceRoutines(float dt) {
  // Routines started while we advance are appended and wait for next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (destroyed_) return;
    Routine& r = routines_[i].routine;
    if (!r.Done()) {
      // Moving the routine out keeps it alive if the vector grows meanwhile.
      Routine local = std::move(r);
      bool more = local.Advance(dt);
      if (more && i < routines_.size()) routines_[i].routine = std::move(local);
    }
  }
  // Slots are removed only after the loop, since running routines may still append to the vector.
  std::erase_if(routines_, [](const Running& r) { return r.routine.Done(); });
}

}  // namespace engine
