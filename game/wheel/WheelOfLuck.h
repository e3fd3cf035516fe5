#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class AudioSource;
class Button;
class Text;
}  // namespace engine
class State;
class ContorllerLevel;
class Progress;

// The lucky wheel. At start it enters the reward state, which learns whether
// today's spin is already paid, and starts blinking its rim lights. The spin
// button starts a spin; the frame after the disc has come to rest the wheel
// hands over to the reward state, which pays for the resting angle.
class WheelOfLuck : public engine::Component {
  ENGINE_COMPONENT(WheelOfLuck)
 public:
  State* stateIdle = nullptr;
  State* stateReward = nullptr;
  State* stateSpin = nullptr;
  engine::GameObject* partcelWheel = nullptr;
  // False only between the end of a spin and the next frame's hand-over.
  bool stpeSpiner = true;
  engine::AudioSource* audioSpiner = nullptr;
  engine::AudioSource* audioAddCoin = nullptr;
  // Today's spin has been paid (or the wheel is otherwise done for today):
  // the spin button does nothing and the panel is not opened at start.
  bool isSave = false;
  std::vector<engine::GameObject*> lightsOn;
  State* currentState = nullptr;
  engine::GameObject* wheelOfLuck = nullptr;  // the view handed to the states
  engine::GameObject* spiner = nullptr;
  engine::Button* startLevel = nullptr;
  engine::Text* textScore = nullptr;
  engine::GameObject* posTextScore = nullptr;
  engine::Text* textScoreReward = nullptr;
  // The amount won, shown on the page from the payout until the panel
  // closes ("+N" on a ribbon).
  engine::GameObject* wheelWon = nullptr;
  engine::Text* textWheelWon = nullptr;
  engine::Button* spinerButton = nullptr;
  // The amounts painted on the disc, kept upright however it turns.
  std::vector<engine::GameObject*> amounts;
  // Shown while today's spin is paid: when the next one comes.
  engine::GameObject* nextSpin = nullptr;
  engine::Text* textNextSpin = nullptr;
  // The day of the year on which `isSave` was last set; a run that goes on
  // into another day opens the wheel again, as a start on that day would.
  int32_t paidDay = 0;
  // Scene-set references: the level whose coins a payout raises, and the
  // component that owns the wheel's panel (the settings), which runs the
  // panel's closing after a payout from outside the panel.
  ContorllerLevel* contorllerLevel = nullptr;
  Progress* progress = nullptr;
  engine::Component* panelOwner = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Bound to the spin button.
  void StartSpiner();
  void GetReward();

  // The disc's z angle in [0, 360), a turn of it about its own axis, and
  // setting it (kept within one turn, as it is read back).
  float SpinerAngle() const;
  void RotateSpiner(float degrees);
  void SetSpinerAngle(float degrees);

  // The line that tells when the next spin comes, for the local time `now`
  // (the next one comes at midnight).
  static std::u16string NextSpinText(int hour, int minute, int second);

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  engine::Routine LightSequence();
  void KeepAmountsUpright();
  void ShowWhenTheNextSpinComes();
  std::u16string shownNextSpin_;
  bool wasSave_ = false;
};
