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

bool EndsWith(const Text& w, std::u16string_view s) {
  return w.size() >= s.size() && std::u16string_view(w).substr(w.size() - s.size()) == s;
}
bool StartsWith(const Text& w, std::u16string_view s) { return std::u16string_view(w).starts_with(s); }

class WordFacts {
 public:
  explicit WordFacts(const std::vector<Text>& list) : all_(list.begin(), list.end()) {}
  bool Has(const Text& w) const { return all_.contains(w); }
  bool HasBase(const Text& w, std::size_t cut, std::size_t minBase = 2) const {
    return w.size() >= cut + minBase && Has(w.substr(0, w.size() - cut));
  }
  // Endings of a noun or adjective: my, your, his/her, our, your, their,
  // the plural, the indefinite.
  int NounForms(const Text& w) const {
    static const std::vector<std::vector<std::u16string_view>> groups = {
        {u"م"}, {u"ت"}, {u"ش"}, {u"مان"}, {u"تان"}, {u"شان"}, {u"ها", u"\u200Cها"}, {u"ی"}};
    int n = 0;
    for (const auto& g : groups)
      if (std::any_of(g.begin(), g.end(), [&](std::u16string_view s) { return Has(w + Text(s)); })) ++n;
    return n;
  }
  // Person endings of a past verb.
  int VerbForms(const Text& w) const {
    int n = 0;
    for (std::u16string_view s : {u"م", u"ی", u"یم", u"ید", u"ند"})
      if (Has(w + Text(s))) ++n;
    return n;
  }
 private:
  std::unordered_set<Text> all_;
};

// How often each word is a part of a compound noun whose other part is a noun
// too (کتاب and خانه in کتابخانه, or parts joined by a zero-width non-joiner).
// Words that build many others are the ones people know.
std::unordered_map<Text, int> CompoundParts(const std::vector<Text>& list, const WordFacts& facts) {
  std::unordered_set<Text> nouns;
  for (const Text& w : list)
    if (facts.NounForms(w) >= 6) nouns.insert(w);
  std::unordered_map<Text, int> parts;
  for (const Text& b : nouns) {
    if (b.find(u'\u200C') != Text::npos) {
      for (const Text& part : engine::Split(b, u"\u200C", true))
        if (facts.Has(part)) ++parts[part];
      continue;
    }
    for (std::size_t k = 2; k + 2 <= b.size(); ++k) {
      Text left = b.substr(0, k), right = b.substr(k);
      if (nouns.contains(left) && nouns.contains(right)) {
        ++parts[left];
        ++parts[right];
      }
    }
  }
  return parts;
}

// Two-letter words are few and many listed ones are fragments; these are the
// everyday ones (folded: اب is آب, ان is آن).
constexpr std::u16string_view kShortWords[] = {
    u"از", u"با", u"در", u"بر", u"تا", u"دو", u"سر", u"دل", u"گل", u"پا", u"مو", u"شب", u"من", u"تو",
    u"او", u"ما", u"نه", u"اب", u"ان", u"سه", u"ده", u"بد", u"بو", u"پر", u"رو", u"زن", u"سگ", u"شش",
    u"کم", u"لب", u"مه", u"نو", u"دم", u"چه", u"که", u"هم", u"به", u"جا", u"پی", u"نی", u"تب", u"تن",
    u"جو", u"خط", u"رگ", u"شن", u"غم", u"مس", u"نم", u"پل", u"کف", u"یک", u"گچ", u"خر", u"دد", u"سد"};

// A form built on another word rather than a word of its own.
bool IsDerivedForm(const Text& w, const WordFacts& facts) {
  if (w.find(u"تنن") != Text::npos || w.find(u"دنن") != Text::npos) return true;
  if (StartsWith(w, u"می") || StartsWith(w, u"نمی")) return true;
  if (EndsWith(w, u"ترین") || (EndsWith(w, u"تر") && facts.HasBase(w, 2))) return true;
  if (EndsWith(w, u"ها") && facts.HasBase(w, 2)) return true;
  if (EndsWith(w, u"هه")) return true;
  for (std::u16string_view plural : {u"ان", u"ین", u"ات"})
    if (EndsWith(w, plural) && facts.HasBase(w, 2, 3)) return true;
  // The indefinite or adjective "ی", and "ه" or "ی" after an infinitive.
  if ((EndsWith(w, u"ی") || EndsWith(w, u"یه")) && facts.HasBase(w, 1, 3)) return true;
  if ((EndsWith(w, u"نه") || EndsWith(w, u"نی")) && facts.HasBase(w, 1, 3) &&
      (w[w.size() - 3] == u'ت' || w[w.size() - 3] == u'د'))
    return true;
  // A compound verb written as one word: a word and a verb form.
  if (w.size() >= 5)
    for (std::u16string_view verb : {u"امدن", u"امده", u"آمدن", u"آمده", u"دادن", u"داده", u"کردن", u"کرده", u"زدن",
                                     u"زده", u"شدن", u"شده", u"اوردن", u"اورده", u"آوردن", u"آورده", u"رفتن",
                                     u"رفته", u"نمود", u"نمودن", u"داشتن", u"داشت", u"گرفتن", u"گرفت", u"کرد", u"داد"})
      if (EndsWith(w, verb) && facts.HasBase(w, verb.size())) return true;
  // A long word with a stray "ن" after a word that is no infinitive.
  if (w.size() >= 6 && w.back() == u'ن' && facts.HasBase(w, 1) && w[w.size() - 2] != u'ت' &&
      w[w.size() - 2] != u'د')
    return true;
  for (std::u16string_view possessive : {u"مان", u"تان", u"شان", u"م", u"ت", u"ش"}) {
    if (!EndsWith(w, possessive)) continue;
    const Text base = w.substr(0, w.size() - possessive.size());
    if (base.size() >= 2 && facts.Has(base) && facts.NounForms(base) >= 6) return true;
  }
  return false;
}

bool IsPastStem(const Text& w, const WordFacts& facts) {
  if (w.size() > 5 || (w.back() != u'ت' && w.back() != u'د')) return false;
  if (!facts.Has(w + u"ن") || facts.VerbForms(w) < 4) return false;
  // A negated form: "ن" before a stem of its own.
  if (w.front() == u'ن' && facts.Has(w.substr(1)) && facts.Has(w.substr(1) + u"ن")) return false;
  return true;
}

Text SortedLetters(Text w) {
  std::sort(w.begin(), w.end());
  return w;
}

int TargetWords(int index, int traySize, int levels) {
  struct Band { int first, last, low, high; };
  static const std::map<int, Band> bands = {
      {3, {0, 24, 2, 3}},      {4, {25, 89, 3, 5}},     {5, {90, 199, 4, 7}},
      {6, {200, 339, 5, 9}},   {7, {340, 499, 6, 11}},  {8, {500, 639, 8, 14}}};
  Band b = bands.at(traySize);
  if (index >= 500) b = {500, std::max(levels - 1, 501), traySize == 8 ? 8 : 7, traySize == 8 ? 14 : 12};
  const int span = std::max(1, b.last - b.first);
  const int at = std::clamp(index - b.first, 0, span);
  return b.low + ((b.high - b.low) * at + span / 2) / span;
}

int MinimumWords(int traySize) { return traySize == 3 ? 2 : traySize == 4 ? 3 : traySize <= 6 ? 4 : 6; }
std::size_t MinimumLength(int traySize) { return traySize <= 4 ? 2 : 3; }

struct GeometryValues {
  engine::Vec2 cellSizeSlotBorad, spacingSlotBorad, cellSizeWord, spacingWord;
};

// Canvas units of the 1080 × 1920 reference canvas. The game's board holds 20
// rows in two columns of ten; a row is 66 high and ten of them share some 680
// units of height. Every row has 8 cells, which must fit in half the width
// (540), or in one column (508) when both columns are in use.
constexpr float kRowHeight = 66.f;
constexpr float kColumnHeight = 680.f;
constexpr float kColumnGap = 24.f;
constexpr float kColumnWidth = 524.f;

// `longest`: the longest word the row serves; `rowsUsed`: the most words of a
// level it serves, at most ten a column. Boards with few short words get
// larger letters: as large as the column's width and height allow, up to a
// comfortable 120; full boards keep the close 62 (60 with both columns).
GeometryValues GeometryFor(int longest, int maxWord, int rowsUsed) {
  const float gap = 4.f;
  const int rows = std::clamp(rowsUsed, 1, 10);
  const int letters = std::clamp(longest, 1, 8);
  float cell = maxWord > 10 ? 60.f : 62.f;
  if (maxWord <= 10) {
    const float byWidth = (kColumnWidth - (letters - 1) * gap) / static_cast<float>(letters);
    const float byHeight = kColumnHeight / static_cast<float>(rows) - 6.f;
    cell = std::clamp(std::floor(std::min({byWidth, byHeight, 120.f})), 62.f, 120.f);
  }
  GeometryValues g;
  g.cellSizeWord = {cell, cell};
  g.spacingWord = {gap, 0.f};
  g.cellSizeSlotBorad = {8 * std::min(cell, 62.f) + 7 * gap, kRowHeight};
  // Few rows are spread down the column; ten rows sit close together; a
  // row is never closer to the next than its letters are tall.
  const float spread = rows > 1 ? (kColumnHeight - rows * kRowHeight) / static_cast<float>(rows - 1) : 40.f;
  const float clearance = cell + 6.f - kRowHeight;
  g.spacingSlotBorad = {kColumnGap, std::max(std::clamp(std::floor(spread), 2.f, 40.f), clearance)};
  return g;
}

struct PlannedLevel {
  std::vector<Text> words;
};
}  // namespace

int PackTraySize(int index) {
  if (index < 25) return 3;
  if (index < 90) return 4;
  if (index < 200) return 5;
  if (index < 340) return 6;
  if (index < 500) return 7;
  return index % 2 == 0 ? 8 : 7;
}

std::string LetterPictureName(char16_t letter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "letter_%04X", static_cast<unsigned>(letter));
  return buffer;
}

std::vector<BoardWord> ChooseBoardWords(const std::vector<Text>& wordList) {
  const WordFacts facts(wordList);
  const auto parts = CompoundParts(wordList, facts);
  std::vector<BoardWord> out;
  std::unordered_map<Text, std::size_t> placeOf;
  for (const Text& w : wordList) {
    const Text f = Fold(w);
    if (f.size() < 2 || f.size() > 8) continue;
    if (!std::all_of(f.begin(), f.end(), [](char16_t c) { return kPersianLetters.find(c) != std::u16string_view::npos; }))
      continue;
    // A letter three times cannot be given by the tray.
    if (std::any_of(f.begin(), f.end(), [&](char16_t c) { return std::count(f.begin(), f.end(), c) > 2; })) continue;
    int score = 0;
    if (f.size() == 2) {
      if (std::find(std::begin(kShortWords), std::end(kShortWords), f) == std::end(kShortWords)) continue;
      score = 20;
    } else {
      if (IsDerivedForm(w, facts) || f == u"یون") continue;
      if (facts.NounForms(w) < 6 && !IsPastStem(w, facts)) continue;
      auto it = parts.find(w);
      score = 1 + (it == parts.end() ? 0 : std::min(it->second, 60));
    }
    auto [it, fresh] = placeOf.emplace(f, out.size());
    if (fresh)
      out.push_back({f, score});
    else
      out[it->second].score = std::max(out[it->second].score, score);
  }
  return out;
}

InformtionWordsGame BuildPack(const std::vector<Text>& wordList, const PackOptions& options) {
  auto progress = [&](const char* step, std::size_t done, std::size_t total) {
    if (options.progress) options.progress(step, done, total);
  };
  if (options.levels < 1) throw std::runtime_error("a pack needs at least one level");

  // Board words and, for each tray size, the roots best known first.
  const std::vector<BoardWord> board = ChooseBoardWords(wordList);
  std::vector<Text> boardTexts;
  for (const auto& b : board) boardTexts.push_back(b.word);
  const DictionaryIndex boardIndex(boardTexts);
  // The words a root's tray spells, best known first.
  auto wordsOf = [&](uint32_t root) {
    const int n = static_cast<int>(board[root].word.size());
    std::vector<uint32_t> words;
    for (uint32_t p : boardIndex.FindMatchingPositions(board[root].word))
      if (p != root && board[p].word.size() >= MinimumLength(n)) words.push_back(p);
    std::stable_sort(words.begin(), words.end(), [&](uint32_t a, uint32_t b) { return board[a].score > board[b].score; });
    return words;
  };
  // Roots whose own word and whose best words are well known come first.
  std::map<int, std::vector<uint32_t>> rootsBySize;
  {
    std::vector<int> rootScore(board.size(), 0);
    for (uint32_t p = 0; p < board.size(); ++p) {
      const int n = static_cast<int>(board[p].word.size());
      if (n < 3) continue;
      const auto words = wordsOf(p);
      if (static_cast<int>(words.size()) + 1 < MinimumWords(n)) continue;
      int sum = 6 * board[p].score;
      const std::size_t best = static_cast<std::size_t>(2 * n - 4);
      for (std::size_t k = 0; k < words.size() && k < best; ++k) sum += std::min(board[words[k]].score, 30);
      rootScore[p] = sum;
      rootsBySize[n].push_back(p);
    }
    for (auto& [size, roots] : rootsBySize)
      std::stable_sort(roots.begin(), roots.end(), [&](uint32_t a, uint32_t b) { return rootScore[a] > rootScore[b]; });
  }

  std::mt19937_64 rng(options.seed);
  std::set<Text> usedTrays;
  std::vector<int> uses(board.size(), 0);
  std::vector<PlannedLevel> plan;
  constexpr std::size_t kChoices = 6;
  for (int i = 0; i < options.levels; ++i) {
    const int n = PackTraySize(i);
    const int target = std::min(TargetWords(i, n, options.levels), kBoardRows);
    // The first few unused roots that give enough words; one of them at random.
    std::vector<std::vector<uint32_t>> choices;
    std::vector<uint32_t> choiceRoots;
    for (uint32_t root : rootsBySize[n]) {
      if (usedTrays.contains(SortedLetters(board[root].word))) continue;
      choices.push_back(wordsOf(root));
      choiceRoots.push_back(root);
      if (choices.size() == kChoices) break;
    }
    if (choices.empty())
      throw std::runtime_error("the word list gives no more levels of " + std::to_string(n) + " letters (level " +
                               std::to_string(i) + ")");
    const std::size_t pick = static_cast<std::size_t>(DrawBelow(rng, choices.size()));
    const uint32_t root = choiceRoots[pick];
    std::vector<uint32_t>& words = choices[pick];
    usedTrays.insert(SortedLetters(board[root].word));
    // Well known first, but a word already on many boards gives way.
    std::stable_sort(words.begin(), words.end(), [&](uint32_t a, uint32_t b) {
      return std::min(board[a].score, 20) * 2 / (2 + uses[a]) > std::min(board[b].score, 20) * 2 / (2 + uses[b]);
    });
    if (static_cast<int>(words.size()) > target - 1) words.resize(static_cast<std::size_t>(std::max(target - 1, 1)));
    words.push_back(root);
    for (uint32_t p : words) ++uses[p];
    // Short words on top, the best known first within a length.
    std::stable_sort(words.begin(), words.end(), [&](uint32_t a, uint32_t b) {
      if (board[a].word.size() != board[b].word.size()) return board[a].word.size() < board[b].word.size();
      return board[a].score > board[b].score;
    });
    PlannedLevel level;
    for (uint32_t p : words) level.words.push_back(board[p].word);
    plan.push_back(std::move(level));
  }

  InformtionWordsGame db;

  // The dictionary: every listed word a tray of at most 8 letters can spell.
  {
    Text text;
    for (const Text& w : wordList)
      if (w.size() <= static_cast<std::size_t>(kMaxTrayLetters)) (text += w) += u'\n';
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
    }
    progress("levels", plan.size(), plan.size());
  }

  {
    std::set<char16_t> letters;
    for (const auto& l : db.dataLevels) letters.insert(l->stagesLetter.begin(), l->stagesLetter.end());
    CreatorLetter creator;
    creator.informtionWordsGame = &db;
    for (char16_t c : letters) {
      creator.letter = c;
      creator.spriteletter = engine::PictureRef(LetterPictureName(c));
      creator.CreateLetter();
    }
  }

  {
    // (longest word, largest word count of the row) → most words of a level using it
    std::map<std::pair<int, int>, int> rows;
    for (const auto& l : db.dataLevels) {
      int longest = 0;
      for (const auto& w : l->wordslevels) longest = std::max(longest, w->numberLetterInWord);
      const int count = static_cast<int>(l->wordslevels.size());
      int& most = rows[{longest, count <= 10 ? 10 : 20}];
      most = std::max(most, count);
    }
    ArrangementOfWordsInTheGameTable recorder;
    recorder.InformtionWordsGame = &db;
    for (const auto& [key, most] : rows) {
      const auto [longest, maxWord] = key;
      const GeometryValues g = GeometryFor(longest, maxWord, most);
      recorder.letterNumber = longest;
      recorder.MaxWord = maxWord;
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
