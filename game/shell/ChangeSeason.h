#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/PictureRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Seasons of about a hundred levels: the board picture, the level reward and
// the hint price, fixed once at scene start for the level the run starts on.
class ContorllerLevel;

// The level indexes a season holds (both included), as the table that sets
// its values has them: what the menu's season cards show comes from here.
struct SeasonLevels {
  int32_t first = 0;
  int32_t last = 0;
};
int SeasonCount();
// Nothing for a season past the last (or below the first).
std::optional<SeasonLevels> LevelsOfSeason(int season);

class ChangeSeason : public engine::Component {
  ENGINE_COMPONENT(ChangeSeason)
 public:
  std::vector<engine::PictureRef> spritesBackgroundBorad;
  engine::Image* BackgroundBorad = nullptr;
  engine::Text* textCostOfLetters = nullptr;
  // Scene-set: the level whose reward and hint price the season sets.
  ContorllerLevel* contorllerLevel = nullptr;

  void Start() override;
  void ChangeBackgroundBorad(int32_t levelnumber);
};
