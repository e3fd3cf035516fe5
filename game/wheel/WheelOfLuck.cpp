#include "game/wheel/WheelOfLuck.h"

#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/SpinState.h"
#include "game/wheel/State.h"

void WheelOfLuck::Start() {
  currentState = stateReward;
  if (stateReward) stateReward->OnEnter(wheelOfLuck);
  StartRoutine(LightSequence());
}

void WheelOfLuck::Update() {
  if (!stpeSpiner) {
    GetReward();
    stpeSpiner = true;
  }
  // The close button shows whether it can be pressed.
  if (startLevel)
    if (auto* image = startLevel->gameObject().GetComponent<engine::Image>())
      image->color = startLevel->interactable ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 0.35f};
}

void WheelOfLuck::StartSpiner() {
  if (isSave) return;
  if (spinerButton) spinerButton->interactable = false;
  currentState = stateSpin;
  if (stateSpin) stateSpin->OnEnter(wheelOfLuck);
  engine::Log::Info("spiner");
}

void WheelOfLuck::GetReward() {
  currentState = stateReward;
  if (stateReward) stateReward->OnExit(wheelOfLuck);
}

float WheelOfLuck::SpinerAngle() const {
  if (!spiner) return 0;
  float z = std::fmod(spiner->transform().eulerAngles().z, 360.f);
  if (z < 0) z += 360.f;
  return z >= 360.f ? 0.f : z;
}

void WheelOfLuck::RotateSpiner(float degrees) {
  if (!spiner) return;
  // Kept within one turn, as the angle is read back.
  float& z = spiner->transform().localEulerAngles.z;
  z = std::fmod(z + degrees, 360.f);
  if (z < 0) z += 360.f;
}

engine::Routine WheelOfLuck::LightSequence() {
  for (;;) {
    co_await engine::WaitForSeconds(1);
    for (engine::GameObject* light : lightsOn)
      if (light) light->SetActive(false);
    co_await engine::WaitForSeconds(1);
    for (engine::GameObject* light : lightsOn)
      if (light) light->SetActive(true);
  }
}

void WheelOfLuck::WriteState(nlohmann::ordered_json& out) const {
  const char* state = "none";
  if (currentState && currentState == stateReward) state = "reward";
  else if (currentState && currentState == stateSpin) state = "spin";
  else if (currentState && currentState == stateIdle) state = "idle";
  out["currentState"] = state;
  out["isSave"] = isSave;
  out["stpeSpiner"] = stpeSpiner;
  out["spinerAngle"] = SpinerAngle();
  out["spinerButton"] = spinerButton && spinerButton->interactable;
  out["startLevel"] = startLevel && startLevel->interactable;
  if (auto* spin = dynamic_cast<const SpinState*>(stateSpin)) {
    out["randomValue"] = spin->randomValue;
    out["timeInterval"] = spin->timeInterval;
  }
  if (auto* reward = dynamic_cast<const RewardState*>(stateReward)) {
    out["reward"] = reward->reward;
    out["finalAngle"] = reward->finalAngle;
    out["claimedReward"] = reward->claimedReward;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [name, value] : reward->dataItems) items[name] = value;
    out["dataItems"] = items;
  }
}
