#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/save/IProfileLoad.h"
#include "game/save/IProfileSave.h"
#include "game/wheel/State.h"

class WheelOfLuck;
class ContorllerLevel;

// The daily payout. On entering it reads the profile, which holds the day of
// the year of the last payout, and marks the wheel done when that is today.
// When a spin has come to rest it turns the resting angle into coins, pays
// them, remembers today in the profile and stores the progress record.
class RewardState : public State {
 public:
  WheelOfLuck* wheelOfLuck = nullptr;
  int32_t reward = 0;      // coins of the last payout
  int32_t finalAngle = 0;  // resting angle of the last spin, whole degrees
  ProfileItems dataItems;  // the profile as read on entering
  std::shared_ptr<IProfileSave> SaveProfile;
  std::shared_ptr<IProfileLoad> LoadProfile;
  bool claimedReward = false;

  void OnEnter(engine::GameObject* view) override;
  void OnExit(engine::GameObject* view) override;
  void OnUpdate(engine::GameObject*) override {}

  // Pays for a resting angle: coins by the table, today into the profile,
  // the coins into the progress record, then the label and panel sequences.
  void ClaimReward(int32_t finalAngle);
  // Shows the coin total on the wheel and shrinks the payout label away.
  void UpdateTextScore();

  // Coins for a resting angle in whole degrees; nothing outside 0 to 360.
  static std::optional<int32_t> CoinsForAngle(int32_t angle);
  // The angles the disc can come to rest at, each with the coins it pays.
  struct Sector {
    float angle;
    int32_t coins;
  };
  static std::vector<Sector> Sectors();
  // A float angle to whole degrees, halves to the even neighbour.
  static int32_t RoundAngle(float angle);

 private:
  engine::Routine RewardLabelSequence(WheelOfLuck* wheel);
  void StartClosingPanel(WheelOfLuck& wheel);
};
