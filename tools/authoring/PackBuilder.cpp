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
#include "game/data/Spelling.h"
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"
#include "tools/authoring/CreatDataBaseWordsGame.h"
#include "tools/authoring/CreatorLetter.h"
#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/LevelCreator.h"
#include "tools/authoring/WordForms.h"
#include "tools/authoring/WordSearch.h"

namespace authoring {
namespace {
using Text = std::u16string;

// The letters of the Persian alphabet; board words use no others.
constexpr std::u16string_view kPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

// What a tray spells: bare letters, without the marks a board word is
// written with.
Text Fold(const Text& w) { return spelling::BareLetters(w); }

Text SortedLetters(Text w) {
  std::sort(w.begin(), w.end());
  return w;
}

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

struct PlannedLevel {
  std::vector<Text> words;    // folded, as the tray spells them
  std::vector<Text> spelled;  // as the board shows them
};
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
  auto progress = [&](const char* step, std::size_t done, std::size_t total) {
    if (options.progress) options.progress(step, done, total);
  };
  if (options.levels < 1) throw std::runtime_error("a pack needs at least one level");

  // Board words: the curated list, matched folded (the tray has bare
  // letters only) and shown as spelled. Two spellings of one folded word keep
  // the first.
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
  const WordForms forms(options.verbs);
  std::vector<std::vector<Text>> lemmas(folded.size());
  std::vector<char> common(folded.size(), 0), verb(folded.size(), 0);
  for (std::size_t p = 0; p < folded.size(); ++p) {
    lemmas[p] = forms.Lemmas(spelled[p]);  // as written: the tanwin of an adverb tells it
    common[p] = options.common.empty() || options.common.contains(folded[p]);
    verb[p] = forms.IsVerbForm(folded[p]);
  }
  auto sameWord = [&](uint32_t a, uint32_t b) {
    return std::any_of(lemmas[a].begin(), lemmas[a].end(), [&](const Text& x) {
      return std::find(lemmas[b].begin(), lemmas[b].end(), x) != lemmas[b].end();
    });
  };

  // A tray, as its letters sorted, with the board words it spells: every
  // tray is the letters of a board word of its size, so every level holds a
  // word made of the whole tray (an anagram gives the tray two).
  struct Candidate {
    Text tray;
    std::vector<uint32_t> whole, words;
  };
  std::map<int, std::vector<Candidate>> candidates;
  {
    std::map<Text, std::size_t> trayAt;
    std::vector<uint32_t> found;
    for (uint32_t p = 0; p < folded.size(); ++p) {
      const int n = static_cast<int>(folded[p].size());
      if (n < kMinTrayLetters) continue;
      const Text tray = SortedLetters(folded[p]);
      if (trayAt.contains(tray)) continue;
      boardIndex.FindMatchingPositions(tray, found);
      Candidate c{tray, {}, {}};
      for (uint32_t q : found) {
        if (folded[q].size() < MinimumLength(n)) continue;
        c.words.push_back(q);
        if (static_cast<int>(folded[q].size()) == n) c.whole.push_back(q);
      }
      if (static_cast<int>(c.words.size()) < MinimumWords(n)) continue;
      trayAt[tray] = candidates[n].size();
      candidates[n].push_back(std::move(c));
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
    // The tutorial of the first level hides the third tray letter and shows
    // a two-letter word on the other two: that level needs one.
    const bool tutorial = i == 0;
    const bool easy = EasyLevel(i) || i < kFirstCommonLevels;
    const bool commonOnly = i < kFirstCommonLevels;
    int target = std::min(TargetWords(i, n, options.levels), kBoardRows);
    if (EasyLevel(i)) target = std::max(MinimumWords(n), target - 2);
    auto open = [&](uint32_t p) { return uses[p] < MostBoards(folded[p].size()) && (!commonOnly || common[p]); };
    // The words of a level on this tray: a whole-tray word, then the others,
    // words on fewer boards (and, on an easy level, common words) first, the
    // longer before the shorter, never two forms of one word.
    auto wordsFor = [&](const Candidate& c) {
      std::vector<uint32_t> whole;
      for (uint32_t p : c.whole)
        if (open(p)) whole.push_back(p);
      std::vector<uint32_t> words;
      if (whole.empty()) return words;
      Shuffle(whole, rng);
      // A level ends better on a noun or an adjective than on a verb form
      // (نوشیدنی rather than نمی‌نوشیدید), and on a common word.
      std::stable_sort(whole.begin(), whole.end(), [&](uint32_t a, uint32_t b) {
        if (verb[a] != verb[b]) return verb[a] < verb[b];
        if (common[a] != common[b]) return common[a] > common[b];
        return uses[a] < uses[b];
      });
      words.push_back(whole.front());
      std::vector<uint32_t> others;
      for (uint32_t p : c.words)
        if (p != whole.front() && open(p)) others.push_back(p);
      Shuffle(others, rng);
      std::stable_sort(others.begin(), others.end(), [&](uint32_t a, uint32_t b) {
        if (tutorial && (folded[a].size() == 2) != (folded[b].size() == 2)) return folded[a].size() == 2;
        if (uses[a] != uses[b]) return uses[a] < uses[b];
        if (easy && common[a] != common[b]) return common[a] > common[b];
        return folded[a].size() > folded[b].size();
      });
      for (uint32_t p : others) {
        if (static_cast<int>(words.size()) >= target) break;
        if (std::any_of(words.begin(), words.end(), [&](uint32_t q) { return sameWord(p, q); })) continue;
        words.push_back(p);
      }
      return words;
    };
    // Trays not used yet with a whole-tray word still open; those that give
    // the most fresh words first (and common ones on an easy level).
    struct Choice { std::size_t at; int score; };
    std::vector<Choice> choices;
    auto& pool = candidates[n];
    for (std::size_t k = 0; k < pool.size(); ++k) {
      const Candidate& c = pool[k];
      if (usedTrays.contains(c.tray)) continue;
      if (std::none_of(c.whole.begin(), c.whole.end(), open)) continue;
      int fresh = 0, openWords = 0, commonWords = 0;
      for (uint32_t p : c.words) {
        if (!open(p)) continue;
        ++openWords;
        if (uses[p] == 0) ++fresh;
        if (common[p]) ++commonWords;
      }
      if (openWords < MinimumWords(n)) continue;
      if (tutorial && std::none_of(c.words.begin(), c.words.end(), [&](uint32_t p) { return open(p) && folded[p].size() == 2; }))
        continue;
      int score = std::min(openWords, target) * 4 + std::min(fresh, target) * 2;
      if (easy) score += std::min(commonWords, target) * 4;
      if (std::any_of(c.whole.begin(), c.whole.end(), [&](uint32_t p) { return open(p) && common[p]; }))
        score += easy ? 12 : 4;
      if (std::any_of(c.whole.begin(), c.whole.end(), [&](uint32_t p) { return open(p) && !verb[p]; })) score += 3;
      choices.push_back({k, score});
    }
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
    std::vector<uint32_t> words;
    const Candidate* chosen = nullptr;
    // Of the best few, one at random; one whose words fall short once two
    // forms of a word are kept apart gives way to the next.
    while (!choices.empty()) {
      const std::size_t span = std::min(kChoices, choices.size());
      const std::size_t pick = static_cast<std::size_t>(DrawBelow(rng, span));
      const Candidate& c = pool[choices[pick].at];
      words = wordsFor(c);
      if (static_cast<int>(words.size()) >= MinimumWords(n)) {
        chosen = &c;
        break;
      }
      choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (!chosen)
      throw std::runtime_error("the board-word list gives no more levels of " + std::to_string(n) + " letters (level " +
                               std::to_string(i) + ")");
    usedTrays.insert(chosen->tray);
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
    // A word written with "آ", hamza, tanwin or a ZWNJ is also listed in bare
    // letters: the tray has only those, and a player who swipes آسمان as
    // اسمان has found a real word. So is every board word: any real word a
    // tray spells that is not on its board is a bonus word.
    auto add = [&text](const Text& w) {
      const Text bare = Fold(w);
      if (bare.size() > static_cast<std::size_t>(kMaxTrayLetters)) return;
      (text += w) += u'\n';
      if (bare != w) (text += bare) += u'\n';
    };
    for (const Text& w : wordList) add(w);
    for (const Text& w : spelled) add(w);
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
      if (i == 0) ShowTutorialWordFirst(*db.dataLevels.back());
      // The board shows each word as it is spelled (the game folds it again);
      // its length stays the number of its bare letters, one cell each.
      for (std::size_t k = 0; k < made.size() && k < plan[i].spelled.size(); ++k)
        if (made[k] && Fold(plan[i].spelled[k]) == made[k]->word) made[k]->word = plan[i].spelled[k];
    }
    progress("levels", plan.size(), plan.size());
  }

  {
    std::set<char16_t> letters;
    for (const auto& l : db.dataLevels) {
      letters.insert(l->stagesLetter.begin(), l->stagesLetter.end());
      // The board draws آ, the hamza letters and اً with pictures of their own.
      for (const auto& w : l->wordslevels)
        if (w)
          for (char16_t c : spelling::TileLetters(w->word)) letters.insert(c);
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

  auto problems = CheckLevelDatabase(db);
  for (auto& more : {CheckWholeTrayWords(db), CheckWordForms(db, forms)})
    problems.insert(problems.end(), more.begin(), more.end());
  if (!problems.empty()) throw std::runtime_error("the built pack fails its check: " + Describe(problems.front()));
  return db;
}

}  // namespace authoring
