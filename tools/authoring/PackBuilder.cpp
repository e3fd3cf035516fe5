#include "tools/authoring/PackBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/text/Utf.h"
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"
#include "tools/authoring/CreatDataBaseWordsGame.h"
#include "tools/authoring/CreatorLetter.h"
#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/LevelCreator.h"
#include "tools/authoring/WordSearch.h"

namespace authoring {
namespace {
using Text = std::u16string;

constexpr char16_t kAlefMadda = u'\u0622';
constexpr char16_t kAlef = u'\u0627';
// The letters of the Persian alphabet; board words use no others.
constexpr std::u16string_view kPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

Text Fold(Text w) {
  std::replace(w.begin(), w.end(), kAlefMadda, kAlef);
  return w;
}

Text SortedLetters(Text w) {
  std::sort(w.begin(), w.end());
  return w;
}

// Words on the board of a level: few at first, more as the tray grows; the
// bands follow PackTraySize.
int TargetWords(int index, int traySize, int levels) {
  struct Band { int first, last, low, high; };
  static const std::map<int, Band> bands = {{3, {0, 39, 2, 3}},      {4, {40, 199, 3, 5}},
                                            {5, {200, 499, 4, 7}},   {6, {500, 899, 5, 8}},
                                            {7, {900, 1699, 6, 10}}, {8, {1400, 1999, 7, 12}}};
  Band b = bands.at(traySize);
  if (traySize == 8) b.last = std::max(levels - 1, b.first + 1);
  const int span = std::max(1, b.last - b.first);
  const int at = std::clamp(index - b.first, 0, span);
  return b.low + ((b.high - b.low) * at + span / 2) / span;
}

int MinimumWords(int traySize) { return traySize == 3 ? 2 : traySize == 4 ? 3 : traySize <= 6 ? 4 : 5; }
std::size_t MinimumLength(int traySize) { return traySize <= 4 ? 2 : 3; }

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

// A shuffle with the same draws under every standard library.
template <class T>
void Shuffle(std::vector<T>& items, std::mt19937_64& rng) {
  for (std::size_t n = items.size(); n > 1; --n)
    std::swap(items[n - 1], items[static_cast<std::size_t>(DrawBelow(rng, n))]);
}

struct PlannedLevel {
  std::vector<Text> words;    // folded, as the tray spells them
  std::vector<Text> spelled;  // as the board shows them
};
}  // namespace

int PackTraySize(int index) {
  if (index < 40) return 3;
  if (index < 200) return 4;
  if (index < 500) return 5;
  if (index < 900) return 6;
  if (index < 1400) return 7;
  if (index < 1700) return index % 2 == 0 ? 8 : 7;
  return 8;
}

std::string LetterPictureName(char16_t letter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "letter_%04X", static_cast<unsigned>(letter));
  return buffer;
}

InformtionWordsGame BuildPack(const std::vector<Text>& wordList, const std::vector<Text>& boardList,
                              const PackOptions& options) {
  auto progress = [&](const char* step, std::size_t done, std::size_t total) {
    if (options.progress) options.progress(step, done, total);
  };
  if (options.levels < 1) throw std::runtime_error("a pack needs at least one level");

  // Board words: the curated list, matched folded (the tray has only ا) and
  // shown as spelled. Two spellings of one folded word keep the first.
  std::vector<Text> folded, spelled;
  {
    std::unordered_set<Text> seen;
    for (const Text& w : boardList) {
      const Text f = Fold(w);
      if (f.size() < 2 || f.size() > 8) continue;
      if (!std::all_of(f.begin(), f.end(), [](char16_t c) { return kPersianLetters.find(c) != std::u16string_view::npos; }))
        continue;
      if (std::any_of(f.begin(), f.end(), [&](char16_t c) { return std::count(f.begin(), f.end(), c) > 2; })) continue;
      if (!seen.insert(f).second) continue;
      folded.push_back(f);
      spelled.push_back(w);
    }
  }
  const DictionaryIndex boardIndex(folded);
  std::mt19937_64 rng(options.seed);

  // A tray, as its letters sorted, with the board words it spells and the
  // words that give it its letters (one word of the tray's size, or two
  // shorter words whose letters together fill it).
  struct Candidate {
    Text tray;
    std::vector<uint32_t> anchors, words;
  };
  std::map<int, std::vector<Candidate>> candidates;
  std::set<Text> seenTrays;
  std::vector<uint32_t> found;
  auto addCandidate = [&](int n, Text tray, std::vector<uint32_t> anchors) {
    if (!seenTrays.insert(tray).second) return false;
    boardIndex.FindMatchingPositions(tray, found);
    Candidate c{tray, std::move(anchors), {}};
    for (uint32_t p : found)
      if (folded[p].size() >= MinimumLength(n)) c.words.push_back(p);
    if (static_cast<int>(c.words.size()) < MinimumWords(n)) return false;
    candidates[n].push_back(std::move(c));
    return true;
  };
  for (uint32_t p = 0; p < folded.size(); ++p)
    if (folded[p].size() >= 3) addCandidate(static_cast<int>(folded[p].size()), SortedLetters(folded[p]), {p});
  // Trays of 5 to 8 letters also from two words: the letters of both, each as
  // often as the word needing it most has it.
  auto unionTray = [](const Text& a, const Text& b) {
    std::map<char16_t, int> count;
    for (char16_t c : a) ++count[c];
    std::map<char16_t, int> other;
    for (char16_t c : b) ++other[c];
    for (const auto& [c, k] : other) count[c] = std::max(count[c], k);
    Text out;
    for (const auto& [c, k] : count) out.append(static_cast<std::size_t>(k), c);
    return out;
  };
  {
    std::vector<uint32_t> partners;
    for (uint32_t p = 0; p < folded.size(); ++p)
      if (folded[p].size() >= 3) partners.push_back(p);
    for (int n = 5; n <= 8; ++n) {
      for (uint32_t p = 0; p < folded.size(); ++p) {
        const int len = static_cast<int>(folded[p].size());
        if (len < n - 2 || len >= n) continue;
        int kept = 0;
        for (int tries = 0; tries < 60 && kept < 2; ++tries) {
          const uint32_t q = partners[static_cast<std::size_t>(DrawBelow(rng, partners.size()))];
          if (q == p) continue;
          Text tray = unionTray(folded[p], folded[q]);
          if (static_cast<int>(tray.size()) != n) continue;
          if (addCandidate(n, std::move(tray), {p, q})) ++kept;
        }
      }
    }
  }

  // The list is in alphabetical order; levels must not walk through it.
  for (auto& [n, pool] : candidates) Shuffle(pool, rng);

  std::vector<int> uses(folded.size(), 0);
  std::set<Text> usedTrays;
  std::vector<PlannedLevel> plan;
  constexpr std::size_t kChoices = 6;
  for (int i = 0; i < options.levels; ++i) {
    progress("plan", static_cast<std::size_t>(i), static_cast<std::size_t>(options.levels));
    const int n = PackTraySize(i);
    const int target = std::min(TargetWords(i, n, options.levels), kBoardRows);
    // Trays not used yet whose tray words are on fewer than the most boards a
    // word may be on; those that give the most fresh words first, a tray made
    // by one word of its size before one made by two.
    struct Choice { std::size_t at; int score; };
    std::vector<Choice> choices;
    auto& pool = candidates[n];
    for (std::size_t k = 0; k < pool.size(); ++k) {
      const Candidate& c = pool[k];
      if (usedTrays.contains(c.tray)) continue;
      if (std::any_of(c.anchors.begin(), c.anchors.end(), [&](uint32_t p) { return uses[p] >= kMostBoardsPerWord; }))
        continue;
      int fresh = 0, open = 0;
      std::size_t longest = 0;
      for (uint32_t p : c.anchors) longest = std::max(longest, folded[p].size());
      for (uint32_t p : c.words) {
        if (uses[p] < kMostBoardsPerWord) ++open;
        if (uses[p] == 0) ++fresh;
      }
      if (open < MinimumWords(n)) continue;
      // The word that finishes the level should be as long as the tray
      // allows: a 7-letter tray ending on a 5-letter word is an easy level.
      const int shortBy = n - static_cast<int>(longest);
      const int score = std::min(open, target) * 4 + std::min(fresh, target) * 2 - shortBy * 8;
      choices.push_back({k, score});
    }
    if (choices.empty())
      throw std::runtime_error("the board-word list gives no more levels of " + std::to_string(n) + " letters (level " +
                               std::to_string(i) + ")");
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
    if (choices.size() > kChoices) choices.resize(kChoices);
    const Candidate& c = pool[choices[static_cast<std::size_t>(DrawBelow(rng, choices.size()))].at];
    usedTrays.insert(c.tray);
    // The tray words, then the longest others, words on fewer boards first.
    std::vector<uint32_t> words = c.anchors;
    std::vector<uint32_t> others;
    for (uint32_t p : c.words)
      if (uses[p] < kMostBoardsPerWord && std::find(words.begin(), words.end(), p) == words.end()) others.push_back(p);
    Shuffle(others, rng);
    std::stable_sort(others.begin(), others.end(), [&](uint32_t a, uint32_t b) {
      if (uses[a] != uses[b]) return uses[a] < uses[b];
      return folded[a].size() > folded[b].size();
    });
    for (uint32_t p : others) {
      if (static_cast<int>(words.size()) >= target) break;
      words.push_back(p);
    }
    for (uint32_t p : words) ++uses[p];
    // Short words on top; the longest, which finishes the level, last.
    std::stable_sort(words.begin(), words.end(),
                     [&](uint32_t a, uint32_t b) { return folded[a].size() < folded[b].size(); });
    PlannedLevel level;
    for (uint32_t p : words) {
      level.words.push_back(folded[p]);
      level.spelled.push_back(spelled[p]);
    }
    plan.push_back(std::move(level));
  }
  progress("plan", static_cast<std::size_t>(options.levels), static_cast<std::size_t>(options.levels));

  InformtionWordsGame db;

  // The dictionary: every listed word a tray of at most 8 letters can spell.
  {
    Text text;
    // A word spelled with "آ" is also listed folded: the tray has only "ا",
    // and a player who swipes آسمان as اسمان has found a real word.
    for (const Text& w : wordList)
      if (w.size() <= static_cast<std::size_t>(kMaxTrayLetters)) {
        (text += w) += u'\n';
        if (w.find(kAlefMadda) != Text::npos) (text += Fold(w)) += u'\n';
      }
    CreatDataBaseWordsGame dictionary;
    dictionary.informtionWordsGame = &db;
    dictionary.inputWords = std::move(text);
    progress("dictionary", 0, 1);
    dictionary.CreatDataBase();
    progress("dictionary", 1, 1);
  }

  {
    std::ostream quiet(nullptr);
    LevelCreator creator;
    creator.informtionWordsGame = &db;
    creator.standardOutput = &quiet;
    creator.SetSeed(options.seed);
    // The dictionary is complete: one index serves every level of the pack.
    creator.dictionaryIndex = std::make_shared<const DictionaryIndex>(db.dataBaseWords);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      progress("levels", i, plan.size());
      Text input;
      for (const Text& w : plan[i].words) (input += w) += u' ';
      creator.inputWords = input;
      creator.CreatLevel();
      // The tray and the extra words were made from the folded words; the
      // board shows each word as it is spelled (the game folds it again).
      auto& made = db.dataLevels.back()->wordslevels;
      for (std::size_t k = 0; k < made.size() && k < plan[i].spelled.size(); ++k)
        if (made[k] && Fold(plan[i].spelled[k]) == made[k]->word) made[k]->word = plan[i].spelled[k];
    }
    progress("levels", plan.size(), plan.size());
  }

  {
    std::set<char16_t> letters;
    for (const auto& l : db.dataLevels) {
      letters.insert(l->stagesLetter.begin(), l->stagesLetter.end());
      // The board draws "آ" with a picture of its own.
      for (const auto& w : l->wordslevels)
        if (w && w->word.find(kAlefMadda) != Text::npos) letters.insert(kAlefMadda);
    }
    CreatorLetter creator;
    creator.informtionWordsGame = &db;
    for (char16_t c : letters) {
      creator.letter = c;
      creator.spriteletter = engine::PictureRef(LetterPictureName(c));
      creator.CreateLetter();
    }
  }

  {
    // One row per (longest word, up to ten words or more) the pack uses.
    std::set<std::pair<int, int>> rows;
    for (const auto& l : db.dataLevels) {
      int longest = 0;
      for (const auto& w : l->wordslevels) longest = std::max(longest, w->numberLetterInWord);
      rows.insert({longest, l->wordslevels.size() <= 10 ? 10 : 20});
    }
    ArrangementOfWordsInTheGameTable recorder;
    recorder.InformtionWordsGame = &db;
    for (const auto& [longest, maxWord] : rows) {
      const DataArrangementOfWordsInTheGameTable g = PackGeometry(longest, maxWord);
      recorder.letterNumber = g.letterNumber;
      recorder.MaxWord = g.MaxWord;
      recorder.cellSizeSlotBorad = g.cellSizeSlotBorad;
      recorder.spacingSlotBorad = g.spacingSlotBorad;
      recorder.cellSizeWord = g.cellSizeWord;
      recorder.spacingWord = g.spacingWord;
      recorder.ArrangementOfWordsInScean();
    }
  }

  // The season table the game's seasons follow (kept for reference; the
  // game's rules are in its code).
  const int seasons[5][6] = {{1, 10, 40, 99, 40, 10},  {2, 20, 40, 199, 40, 10}, {3, 30, 40, 299, 40, 10},
                             {4, 40, 40, 399, 40, 10}, {5, 40, 40, 999, 40, 10}};
  for (const auto& s : seasons) {
    auto row = std::make_shared<DataSeason>();
    *row = {s[0], s[1], s[2], s[3], s[4], s[5]};
    db.dataSeasons.push_back(row);
  }

  const auto problems = CheckLevelDatabase(db);
  if (!problems.empty()) throw std::runtime_error("the built pack fails its check: " + Describe(problems.front()));
  return db;
}

}  // namespace authoring
