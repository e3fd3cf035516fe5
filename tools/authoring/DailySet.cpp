#include "tools/authoring/DailySet.h"

#include <random>
#include <stdexcept>

#include "tools/authoring/LevelCreator.h"

namespace authoring {

InformtionWordsGame BuildDailySet(const std::vector<std::u16string>& bonusList,
                                  const std::vector<std::u16string>& boardList, const DailyOptions& options) {
  if (options.days < 1) throw std::runtime_error("a daily set needs at least one day, not " + std::to_string(options.days));
  const WordForms forms(options.verbs);
  const BoardWords words = CollectBoardWords(boardList, forms, options.common);
  std::mt19937_64 rng(options.seed);

  // Each day's size first, so that the trays are drawn from the same stream
  // whatever the list holds.
  std::vector<BoardRule> rules;
  for (int day = 0; day < options.days; ++day) {
    BoardRule rule;
    const bool small = DrawBelow(rng, 4) == 0;
    rule.traySize = small ? kDailySmallTray : kDailyTray;
    rule.minimum = kDailyFewestWords;
    const int most = small ? kDailyMostWords - 1 : kDailyMostWords;
    rule.target = most - static_cast<int>(DrawBelow(rng, 3));
    // Every player meets the day's board, new or seasoned: common words
    // first, as on the campaign's easy levels.
    rule.easy = true;
    rules.push_back(rule);
  }
  const TrayPool trays = CollectTrays(words, rng);
  const std::vector<PlannedBoard> plan = PlanBoards(words, trays, rules, rng, "day", options.progress);
  InformtionWordsGame db = AssembleLevelFile(plan, words, bonusList, options.seed, options.progress);
  RequireSoundBuild(db, forms, "the built daily set");
  return db;
}

}  // namespace authoring
