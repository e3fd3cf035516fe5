#include "game/shell/ChangeSeason.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"

namespace {

struct SeasonRow {
  int32_t first, last;  // level indexes, both included
  int picture;
  int32_t rewardLevel;
  bool setsRewardAddition;
  int32_t costOfLetters;
};

// Rows meet without gaps up to 999; from 1000 on no season applies and the
// scene's values stay. The first row reaches down to any index below 100.
constexpr int32_t kNoLowerBound = INT32_MIN;
constexpr SeasonRow kSeasons[] = {
    {kNoLowerBound, 99, 0, 10, true, 40},
    {100, 199, 1, 20, false, 40},
    {200, 299, 2, 30, false, 40},
    {300, 399, 3, 40, false, 40},
    {400, 999, 4, 40, false, 40},
};
constexpr int32_t kRewardAddition = 40;

}  // namespace

int SeasonCount() { return static_cast<int>(std::size(kSeasons)); }

std::optional<SeasonLevels> LevelsOfSeason(int season) {
  if (season < 0 || season >= SeasonCount()) return std::nullopt;
  const SeasonRow& row = kSeasons[static_cast<size_t>(season)];
  // No level comes before the first one, whatever the first row reaches down to.
  return SeasonLevels{row.first < 0 ? 0 : row.first, row.last};
}

void ChangeSeason::Start() {
  if (contorllerLevel) ChangeBackgroundBorad(contorllerLevel->levelNumber);
}

void ChangeSeason::ChangeBackgroundBorad(int32_t levelnumber) {
  const SeasonRow* row = nullptr;
  for (const SeasonRow& r : kSeasons)
    if (levelnumber >= r.first && levelnumber <= r.last) row = &r;
  if (!row) return;

  if (BackgroundBorad) {
    if (static_cast<size_t>(row->picture) < spritesBackgroundBorad.size())
      BackgroundBorad->sprite = spritesBackgroundBorad[static_cast<size_t>(row->picture)];
    else
      engine::Log::Warning("season board picture " + std::to_string(row->picture) + " is missing (" +
                           std::to_string(spritesBackgroundBorad.size()) + " pictures)");
  }
  ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  controller->rewardLevel = row->rewardLevel;
  if (row->setsRewardAddition) controller->rewardAddition = kRewardAddition;
  controller->costOfLetters = row->costOfLetters;
}
