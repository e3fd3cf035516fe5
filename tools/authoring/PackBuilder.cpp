#include "tools/authoring/PackBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>

#include "tools/authoring/BoardPlanner.h"
#include "tools/authoring/LevelChecker.h"

namespace authoring {
namespace {
using Text = std::u16string;

// Words on the board of a level: few at first, more as the tray grows; the
// bands follow PackTraySize.
int TargetWords(int index, int traySize, int levels) {
  struct Band { int first, last, low, high; };
  static const std::map<int, Band> bands = {{3, {0, 14, 2, 3}},      {4, {15, 119, 3, 5}},
                                            {5, {120, 349, 4, 7}},   {6, {350, 899, 5, 7}},
                                            {7, {900, 1999, 5, 8}}, {8, {1400, 1999, 6, 9}}};
  Band b = bands.at(traySize);
  if (traySize == 8) b.last = std::max(levels - 1, b.first + 1);
  const int span = std::max(1, b.last - b.first);
  const int at = std::clamp(index - b.first, 0, span);
  return b.low + ((b.high - b.low) * at + span / 2) / span;
}

// A breather: every fifth level of a band is an easier one, with fewer and
// commoner words, so that the climb does not feel like a wall.
bool EasyLevel(int index) { return index % 5 == 4; }
// The first levels a new player meets use the commonest words only.
constexpr int kFirstCommonLevels = 30;

// Canvas units of the 1080 × 1920 reference canvas. The game lays a level's
// rows in one column or two, centred on the board, and shrinks the block to
// fit; a row of the table gives the largest cell the level's longest word
// may have, so short words on a sparse board come in large tiles.
constexpr float kLargestCell = 150.f;
constexpr float kRowsWidth = 880.f;  // what a row of the longest word may span at full size
constexpr float kCellGap = 8.f;
constexpr float kColumnGap = 48.f;
constexpr float kRowGap = 16.f;

}  // namespace

DataArrangementOfWordsInTheGameTable PackGeometry(int longest, int maxWord) {
  const int letters = std::clamp(longest, 1, 8);
  const float cell = std::floor(std::min(kLargestCell, kRowsWidth / static_cast<float>(letters)));
  DataArrangementOfWordsInTheGameTable g;
  g.letterNumber = longest;
  g.MaxWord = maxWord;
  g.cellSizeWord = {cell, cell};
  g.spacingWord = {kCellGap, 0.f};
  // Not read by the game: the footprint of one full row, for the makers.
  g.cellSizeSlotBorad = {letters * cell + (letters - 1) * kCellGap, cell};
  g.spacingSlotBorad = {kColumnGap, kRowGap};
  return g;
}

namespace {

// The first level's tutorial hides the third tray letter: put the letters
// of its two-letter word first, so that the word stays on show.
void ShowTutorialWordFirst(DataLevel& level) {
  auto& tray = level.stagesLetter;
  for (const auto& w : level.wordslevels) {
    if (!w || w->word.size() != 2 || tray.size() < 3) continue;
    std::vector<char16_t> first, rest(tray.begin(), tray.end());
    for (char16_t c : w->word) {
      auto at = std::find(rest.begin(), rest.end(), c);
      if (at == rest.end()) break;
      first.push_back(*at);
      rest.erase(at);
    }
    if (first.size() != 2) continue;
    tray.assign(first.rbegin(), first.rend());  // the word's second letter first, as the hand swipes 1 → 0
    tray.insert(tray.end(), rest.begin(), rest.end());
    return;
  }
}

}  // namespace

int PackTraySize(int index) {
  if (index < 15) return 3;
  if (index < 120) return 4;
  if (index < 350) return 5;
  if (index < 900) return 6;
  if (index < 1400) return 7;
  return index % 2 == 1 ? 8 : 7;
}

std::string LetterPictureName(char16_t letter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "letter_%04X", static_cast<unsigned>(letter));
  return buffer;
}

InformtionWordsGame BuildPack(const std::vector<Text>& wordList, const std::vector<Text>& boardList,
                              const PackOptions& options) {
  if (options.levels < 1) throw std::runtime_error("a pack needs at least one level");
  const WordForms forms(options.verbs);
  const BoardWords words = CollectBoardWords(boardList, forms, options.common);
  std::mt19937_64 rng(options.seed);
  const TrayPool trays = CollectTrays(words, rng);

  std::vector<BoardRule> rules;
  for (int i = 0; i < options.levels; ++i) {
    BoardRule rule;
    rule.traySize = PackTraySize(i);
    rule.minimum = FewestBoardWords(rule.traySize);
    // The tutorial of the first level hides the third tray letter and shows
    // a two-letter word on the other two: that level needs one.
    rule.twoLetterWord = i == 0;
    rule.easy = EasyLevel(i) || i < kFirstCommonLevels;
    rule.commonOnly = i < kFirstCommonLevels;
    rule.target = std::min(TargetWords(i, rule.traySize, options.levels), kBoardRows);
    if (EasyLevel(i)) rule.target = std::max(rule.minimum, rule.target - 2);
    rules.push_back(rule);
  }
  const std::vector<PlannedBoard> plan = PlanBoards(words, trays, rules, rng, "level", options.progress);

  InformtionWordsGame db = AssembleLevelFile(plan, words, wordList, options.seed, options.progress,
                                             [](std::size_t i, DataLevel& level) {
                                               if (i == 0) ShowTutorialWordFirst(level);
                                             });

  // The season table the game's seasons follow (kept for reference; the
  // game's rules are in its code).
  const int seasons[5][6] = {{1, 10, 40, 99, 40, 10},  {2, 20, 40, 199, 40, 10}, {3, 30, 40, 299, 40, 10},
                             {4, 40, 40, 399, 40, 10}, {5, 40, 40, 999, 40, 10}};
  for (const auto& s : seasons) {
    auto row = std::make_shared<DataSeason>();
    *row = {s[0], s[1], s[2], s[3], s[4], s[5]};
    db.dataSeasons.push_back(row);
  }

  RequireSoundBuild(db, forms, "the built pack");
  return db;
}

}  // namespace authoring
