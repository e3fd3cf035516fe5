#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/WorkingLevels.h"

namespace engine {
class Text;
}

// Marks one page of the season strip. The page names the levels it holds
// and how many of them the player has won.
class SeasonGame : public engine::Component {
  ENGINE_COMPONENT(SeasonGame)
 public:
  // Scene-set: the season's level indexes (both included; the last season
  // ends with the pack), the level the player is on and the pack's levels.
  int32_t firstLevel = 0;
  int32_t lastLevel = 0;
  const int32_t* levelInPlay = nullptr;
  const WorkingLevels* levels = nullptr;
  engine::Text* levelsLabel = nullptr;
  engine::Text* progressLabel = nullptr;

  // The labels follow the player's level and the pack.
  void Update() override;

 private:
  int32_t shownLevel_ = -1;
  int64_t shownCount_ = -1;
};
