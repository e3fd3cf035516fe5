#pragma once
// The daily puzzle's set of boards: a level file beside the pack, in the
// pack's format, whose level D mod N is the board of day D for every
// player. Its boards are made with the pack's machinery (BoardPlanner.h)
// but are all of a kind: a satisfying mid-size puzzle, not a step of a
// curve.
//  - Trays of 6 letters, about one day in four of 5 (drawn from the seed).
//  - 6 to 8 board words on a tray of 6, 5 to 7 on a tray of 5; common
//    words first, a word made of the whole tray on every board, never two
//    forms of one word, no word on more boards than the pack allows.
//  - No two days on the same tray letters.
//  - The extra words of every board from the bonus dictionary, as a
//    campaign level's.
// A seed of its own keeps the set apart from the campaign's draws.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/InformtionWordsGame.h"
#include "tools/authoring/BoardPlanner.h"
#include "tools/authoring/WordForms.h"

namespace authoring {

inline constexpr uint64_t kDailySeed = 7070;
// More than a year, so that two years do not repeat in step.
inline constexpr int kDailyDays = 400;
inline constexpr int kDailySmallTray = 5;
inline constexpr int kDailyTray = 6;
inline constexpr int kDailyFewestWords = 5;
inline constexpr int kDailyMostWords = 8;

struct DailyOptions {
  uint64_t seed = kDailySeed;
  int days = kDailyDays;
  // The verbs whose forms must not stand twice on one board (assets/verbs.txt).
  std::vector<Verb> verbs;
  // Common words in bare letters (a frequency list), preferred on every
  // board. Empty: every word counts as common.
  std::unordered_set<std::u16string> common;
  BuildProgress progress;
};

// Board words only from `boardList` (the curated list, as spelled); extra
// words from `bonusList` (the bonus dictionary). Throws
// std::runtime_error when the options are out of range or the list cannot
// give a board for every day.
InformtionWordsGame BuildDailySet(const std::vector<std::u16string>& bonusList,
                                  const std::vector<std::u16string>& boardList, const DailyOptions& options);

}  // namespace authoring
