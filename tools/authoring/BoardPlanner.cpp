#include "tools/authoring/BoardPlanner.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>

#include "game/data/Spelling.h"
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"
#include "tools/authoring/CreatDataBaseWordsGame.h"
#include "tools/authoring/CreatorLetter.h"
#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/LevelCreator.h"
#include "tools/authoring/PackBuilder.h"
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

// A shuffle with the same draws under every standard library.
template <class T>
void Shuffle(std::vector<T>& items, std::mt19937_64& rng) {
  for (std::size_t n = items.size(); n > 1; --n)
    std::swap(items[n - 1], items[static_cast<std::size_t>(DrawBelow(rng, n))]);
}
}  // namespace

bool BoardWords::SameWord(uint32_t a, uint32_t b) const {
  if (a >= lemmas.size() || b >= lemmas.size()) return false;
  const auto& la = lemmas[a];
  const auto& lb = lemmas[b];
  return std::any_of(la.begin(), la.end(), [&](const Text& x) { return std::find(lb.begin(), lb.end(), x) != lb.end(); });
}

BoardWords CollectBoardWords(const std::vector<Text>& boardList, const WordForms& forms,
                             const std::unordered_set<Text>& common) {
  // Matched folded (the tray has bare letters only) and shown as spelled.
  // Two spellings of one folded word keep the first.
  BoardWords out;
  std::unordered_set<Text> seen;
  for (const Text& w : boardList) {
    const Text f = Fold(w);
    if (f.size() < 2 || f.size() > 8) continue;
    if (!std::all_of(f.begin(), f.end(), [](char16_t c) { return kPersianLetters.find(c) != std::u16string_view::npos; }))
      continue;
    if (std::any_of(f.begin(), f.end(), [&](char16_t c) { return std::count(f.begin(), f.end(), c) > 2; })) continue;
    if (!seen.insert(f).second) continue;
    out.folded.push_back(f);
    out.spelled.push_back(w);
  }
  out.lemmas.resize(out.size());
  out.common.assign(out.size(), 0);
  out.verb.assign(out.size(), 0);
  for (std::size_t p = 0; p < out.size(); ++p) {
    out.lemmas[p] = forms.Lemmas(out.spelled[p]);  // as written: the tanwin of an adverb tells it
    out.common[p] = common.empty() || common.contains(out.folded[p]);
    out.verb[p] = forms.IsVerbForm(out.folded[p]);
  }
  return out;
}

int FewestBoardWords(int traySize) { return traySize == 3 ? 2 : traySize == 4 ? 3 : traySize <= 6 ? 4 : 5; }
std::size_t ShortestBoardWord(int traySize) { return traySize <= 4 ? 2 : 3; }

TrayPool CollectTrays(const BoardWords& words, std::mt19937_64& rng) {
  const DictionaryIndex index(words.folded);
  TrayPool candidates;
  std::set<Text> seen;
  std::vector<uint32_t> found;
  for (uint32_t p = 0; p < words.size(); ++p) {
    const int n = static_cast<int>(words.folded[p].size());
    if (n < kMinTrayLetters) continue;
    const Text tray = SortedLetters(words.folded[p]);
    if (seen.contains(tray)) continue;
    index.FindMatchingPositions(tray, found);
    TrayCandidate c{tray, {}, {}};
    for (uint32_t q : found) {
      if (q >= words.size() || words.folded[q].size() < ShortestBoardWord(n)) continue;
      c.words.push_back(q);
      if (static_cast<int>(words.folded[q].size()) == n) c.whole.push_back(q);
    }
    if (static_cast<int>(c.words.size()) < FewestBoardWords(n)) continue;
    seen.insert(tray);
    candidates[n].push_back(std::move(c));
  }
  for (auto& [n, pool] : candidates) Shuffle(pool, rng);
  return candidates;
}

std::vector<PlannedBoard> PlanBoards(const BoardWords& words, const TrayPool& trays, const std::vector<BoardRule>& rules,
                                     std::mt19937_64& rng, const char* board, const BuildProgress& progress) {
  const auto& folded = words.folded;
  const auto& common = words.common;
  const auto& verb = words.verb;
  std::vector<int> uses(words.size(), 0);
  std::set<Text> usedTrays;
  std::vector<PlannedBoard> plan;
  constexpr std::size_t kChoices = 6;
  const std::vector<TrayCandidate> none;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (progress) progress("plan", i, rules.size());
    const BoardRule& rule = rules[i];
    const int n = rule.traySize;
    const bool easy = rule.easy;
    const int target = rule.target;
    auto open = [&](uint32_t p) { return uses[p] < MostBoards(folded[p].size()) && (!rule.commonOnly || common[p]); };
    // The words of a board on this tray: a whole-tray word, then the others,
    // words on fewer boards (and, on an easy board, common words) first, the
    // longer before the shorter, never two forms of one word.
    auto wordsFor = [&](const TrayCandidate& c) {
      std::vector<uint32_t> whole;
      for (uint32_t p : c.whole)
        if (open(p)) whole.push_back(p);
      std::vector<uint32_t> chosen;
      if (whole.empty()) return chosen;
      Shuffle(whole, rng);
      // A board ends better on a noun or an adjective than on a verb form
      // (نوشیدنی rather than نمی‌نوشیدید), and on a common word.
      std::stable_sort(whole.begin(), whole.end(), [&](uint32_t a, uint32_t b) {
        if (verb[a] != verb[b]) return verb[a] < verb[b];
        if (common[a] != common[b]) return common[a] > common[b];
        return uses[a] < uses[b];
      });
      chosen.push_back(whole.front());
      std::vector<uint32_t> others;
      for (uint32_t p : c.words)
        if (p != whole.front() && open(p)) others.push_back(p);
      Shuffle(others, rng);
      std::stable_sort(others.begin(), others.end(), [&](uint32_t a, uint32_t b) {
        if (rule.twoLetterWord && (folded[a].size() == 2) != (folded[b].size() == 2)) return folded[a].size() == 2;
        if (uses[a] != uses[b]) return uses[a] < uses[b];
        if (easy && common[a] != common[b]) return common[a] > common[b];
        return folded[a].size() > folded[b].size();
      });
      for (uint32_t p : others) {
        if (static_cast<int>(chosen.size()) >= target) break;
        if (std::any_of(chosen.begin(), chosen.end(), [&](uint32_t q) { return words.SameWord(p, q); })) continue;
        chosen.push_back(p);
      }
      return chosen;
    };
    // Trays not used yet with a whole-tray word still open; those that give
    // the most fresh words first (and common ones on an easy board).
    struct Choice {
      std::size_t at;
      int score;
    };
    std::vector<Choice> choices;
    const auto found = trays.find(n);
    const auto& pool = found == trays.end() ? none : found->second;
    for (std::size_t k = 0; k < pool.size(); ++k) {
      const TrayCandidate& c = pool[k];
      if (usedTrays.contains(c.tray)) continue;
      if (std::none_of(c.whole.begin(), c.whole.end(), open)) continue;
      int fresh = 0, openWords = 0, commonWords = 0;
      for (uint32_t p : c.words) {
        if (!open(p)) continue;
        ++openWords;
        if (uses[p] == 0) ++fresh;
        if (common[p]) ++commonWords;
      }
      if (openWords < rule.minimum) continue;
      if (rule.twoLetterWord &&
          std::none_of(c.words.begin(), c.words.end(), [&](uint32_t p) { return open(p) && folded[p].size() == 2; }))
        continue;
      int score = std::min(openWords, target) * 4 + std::min(fresh, target) * 2;
      if (easy) score += std::min(commonWords, target) * 4;
      if (std::any_of(c.whole.begin(), c.whole.end(), [&](uint32_t p) { return open(p) && common[p]; }))
        score += easy ? 12 : 4;
      if (std::any_of(c.whole.begin(), c.whole.end(), [&](uint32_t p) { return open(p) && !verb[p]; })) score += 3;
      choices.push_back({k, score});
    }
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
    std::vector<uint32_t> chosenWords;
    const TrayCandidate* chosen = nullptr;
    // Of the best few, one at random; one whose words fall short once two
    // forms of a word are kept apart gives way to the next.
    while (!choices.empty()) {
      const std::size_t span = std::min(kChoices, choices.size());
      const std::size_t pick = static_cast<std::size_t>(DrawBelow(rng, span));
      const TrayCandidate& c = pool.at(choices[pick].at);
      chosenWords = wordsFor(c);
      if (static_cast<int>(chosenWords.size()) >= rule.minimum) {
        chosen = &c;
        break;
      }
      choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (!chosen)
      throw std::runtime_error("the board-word list gives no more " + std::string(board) + "s of " + std::to_string(n) +
                               " letters (" + board + " " + std::to_string(i) + ")");
    usedTrays.insert(chosen->tray);
    for (uint32_t p : chosenWords) ++uses[p];
    // Short words on top; the longest, which finishes the board, last.
    std::stable_sort(chosenWords.begin(), chosenWords.end(),
                     [&](uint32_t a, uint32_t b) { return folded[a].size() < folded[b].size(); });
    PlannedBoard planned;
    for (uint32_t p : chosenWords) {
      planned.words.push_back(folded[p]);
      planned.spelled.push_back(words.spelled[p]);
    }
    plan.push_back(std::move(planned));
  }
  if (progress) progress("plan", rules.size(), rules.size());
  return plan;
}

InformtionWordsGame AssembleLevelFile(const std::vector<PlannedBoard>& plan, const BoardWords& words,
                                      const std::vector<Text>& wordList, uint64_t seed, const BuildProgress& progress,
                                      const std::function<void(std::size_t, DataLevel&)>& beforeSpelling) {
  auto report = [&](const char* step, std::size_t done, std::size_t total) {
    if (progress) progress(step, done, total);
  };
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
    for (const Text& w : words.spelled) add(w);
    CreatDataBaseWordsGame dictionary;
    dictionary.informtionWordsGame = &db;
    dictionary.inputWords = std::move(text);
    report("dictionary", 0, 1);
    dictionary.CreatDataBase();
    report("dictionary", 1, 1);
  }

  {
    std::ostream quiet(nullptr);
    LevelCreator creator;
    creator.informtionWordsGame = &db;
    creator.standardOutput = &quiet;
    creator.SetSeed(seed);
    // The dictionary is complete: one index serves every level of the file.
    creator.dictionaryIndex = std::make_shared<const DictionaryIndex>(db.dataBaseWords);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      report("levels", i, plan.size());
      Text input;
      for (const Text& w : plan[i].words) (input += w) += u' ';
      creator.inputWords = input;
      creator.CreatLevel();
      if (db.dataLevels.empty() || !db.dataLevels.back())
        throw std::runtime_error("the level generator made no level of board " + std::to_string(i));
      DataLevel& level = *db.dataLevels.back();
      if (beforeSpelling) beforeSpelling(i, level);
      // The tray and the extra words were made from the folded words; the
      // board shows each word as it is spelled (the game folds it again);
      // its length stays the number of its bare letters, one cell each.
      auto& made = level.wordslevels;
      for (std::size_t k = 0; k < made.size() && k < plan[i].spelled.size(); ++k)
        if (made[k] && Fold(plan[i].spelled[k]) == made[k]->word) made[k]->word = plan[i].spelled[k];
    }
    report("levels", plan.size(), plan.size());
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
    // One row per (longest word, up to ten words or more) the file uses.
    std::set<std::pair<int, int>> rows;
    for (const auto& l : db.dataLevels) {
      int longest = 0;
      for (const auto& w : l->wordslevels)
        if (w) longest = std::max(longest, w->numberLetterInWord);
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
  return db;
}

void RequireSoundBuild(const InformtionWordsGame& db, const WordForms& forms, const std::string& what) {
  auto problems = CheckLevelDatabase(db);
  for (auto& more : {CheckWholeTrayWords(db), CheckWordForms(db, forms)})
    problems.insert(problems.end(), more.begin(), more.end());
  if (!problems.empty()) throw std::runtime_error(what + " fails its check: " + Describe(problems.front()));
}

}  // namespace authoring
