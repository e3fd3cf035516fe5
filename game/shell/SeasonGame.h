#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/WorkingLevels.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

// Marks one page of the season strip. The page names the levels it holds
// and how many of them the player has won; a season the player has not
// reached yet looks locked. A tap on it says its levels, or from which level
// it opens.
class SeasonGame : public engine::Component {
  ENGINE_COMPONENT(SeasonGame)
 public:
  // Scene-set: the season's level indexes (both included; the season table
  // gives them), the level the player is on and the pack's levels.
  int32_t firstLevel = 0;
  int32_t lastLevel = 0;
  const int32_t* levelInPlay = nullptr;
  const WorkingLevels* levels = nullptr;
  engine::Text* levelsLabel = nullptr;
  engine::Text* progressLabel = nullptr;
  // Scene-set, for the locked look: the card's picture (dimmed while locked),
  // its title and the lock drawn over it.
  engine::Image* cardImage = nullptr;
  engine::Text* titleLabel = nullptr;
  engine::GameObject* lockSign = nullptr;
  // Scene-set: the card's picture is dark behind its words (a night sky), so
  // they are written light.
  bool lightInk = false;
  // Scene-set: the line over the card that answers a tap, and its text.
  engine::GameObject* note = nullptr;
  engine::Image* noteBack = nullptr;
  engine::Text* noteText = nullptr;

  static constexpr float kNoteSeconds = 2.5f;

  // The labels and the look follow the player's level and the pack.
  void Update() override;

  // The player has reached the season and the pack has levels in it.
  bool IsOpen() const;
  // What a tap says, in logical order: the levels of an open season, the
  // level a locked one opens from, or that a season beyond the pack comes
  // later.
  std::u16string TapMessage() const;
  // Shows the tap's answer over the card for a while.
  void SayLevels();
  void HideNote();

 private:
  int32_t Level() const;
  int64_t LastHeld() const;  // the last level index of the pack in the season
  void ShowNoteAlpha(float alpha);

  int32_t shownLevel_ = -1;
  int64_t shownCount_ = -1;
  float noteLeft_ = 0;
};
