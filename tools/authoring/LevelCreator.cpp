#include "tools/authoring/LevelCreator.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"
#include "tools/authoring/AuthoringLog.h"
#include "tools/authoring/Separators.h"

namespace authoring {
namespace {
constexpr char16_t kAlefMadda = u'\u0622';
constexpr char16_t kAlef = u'\u0627';
// Levels before this one keep the extra words they were made with.
constexpr std::size_t kFirstRefreshedLevel = 9;

std::u16string Fold(std::u16string text) {
  std::replace(text.begin(), text.end(), kAlefMadda, kAlef);
  return text;
}

std::shared_ptr<Word> MakeWord(std::u16string_view text) {
  auto w = std::make_shared<Word>();
  w->word.assign(text);
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  w->isShowWord = false;
  return w;
}

// A set of texts that owns none of them: each text must outlive the set. A
// level's words and candidates are a few hundred, so one flat table, kept
// between levels and cleared slot by slot, serves them all.
class TextSet {
 public:
  void Clear(std::size_t expected) {
    for (uint32_t i : used_) slots_[i] = Slot{};
    used_.clear();
    texts_.clear();
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    if (slots_.size() < capacity) slots_.assign(capacity, Slot{});
  }
  // False when the set had it already.
  bool Insert(std::u16string_view text) {
    if (2 * (texts_.size() + 1) > slots_.size()) Grow();
    const uint32_t hash = Hash(text);
    const std::size_t wrap = slots_.size() - 1;
    std::size_t i = hash & wrap;
    for (; slots_[i].number != 0; i = (i + 1) & wrap)
      if (slots_[i].hash == hash && texts_[slots_[i].number - 1] == text) return false;
    texts_.push_back(text);
    slots_[i] = {hash, static_cast<uint32_t>(texts_.size())};
    used_.push_back(static_cast<uint32_t>(i));
    return true;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = 0;  // the text's number plus one; 0 for a free slot
  };
  // Words are short: their first eight characters are gathered without a
  // chain of multiplications, the rest (rarely any) folded in one by one.
  static uint32_t Hash(std::u16string_view text) {
    uint64_t a = text.size(), b = 0;
    const std::size_t head = std::min<std::size_t>(text.size(), 8);
    for (std::size_t i = 0; i < head; ++i) (i < 4 ? a : b) ^= uint64_t{text[i]} << (16 * (i % 4));
    for (std::size_t i = head; i < text.size(); ++i) b = (b ^ text[i]) * 0x100000001b3ULL;
    uint64_t h = (a * 0x9e3779b97f4a7c15ULL) ^ (b * 0xc2b2ae3d27d4eb4fULL);
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
  }
  void Grow() {
    std::vector<Slot> bigger(std::max<std::size_t>(16, 2 * slots_.size()));
    used_.clear();
    const std::size_t wrap = bigger.size() - 1;
    for (uint32_t n = 0; n < texts_.size(); ++n) {
      const uint32_t hash = Hash(texts_[n]);
      std::size_t i = hash & wrap;
      while (bigger[i].number != 0) i = (i + 1) & wrap;
      bigger[i] = {hash, n + 1};
      used_.push_back(static_cast<uint32_t>(i));
    }
    slots_.swap(bigger);
  }
  std::vector<Slot> slots_;
  std::vector<uint32_t> used_;
  std::vector<std::u16string_view> texts_;
};
}  // namespace

uint64_t DrawBelow(std::mt19937_64& rng, uint64_t n) {
  if (n <= 1) return 0;
  // Reject the top sliver that would make some remainders more likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t x;
  do {
    x = rng();
  } while (x >= limit);
  return x % n;
}

LevelCreator::LevelCreator() = default;

std::ostream& LevelCreator::Out() const { return standardOutput ? *standardOutput : std::cout; }

void LevelCreator::SetSeed(uint64_t seed) { seeded_.emplace(seed); }

void LevelCreator::CreatLevel() {
  if (!informtionWordsGame) throw std::logic_error("LevelCreator: no level database is set");
  dataLevels.clear();
  level->wordslevels.clear();
  level->PrepositionalWords.clear();
  level->stagesLetter.clear();

  std::vector<std::u16string> words = CreateWordList(inputWords);
  // Without the marks a tray has no tile for: ZWNJ and tanwin dropped,
  // hamza on its seat letter (آ stays; it is folded as before).
  for (auto& w : words) w = spelling::BareLettersKeepingMadda(w);
  for (const auto& w : words) level->wordslevels.push_back(MakeWord(w));

  DublicetLetter(words);

  std::vector<char16_t> distinct;
  for (const auto& w : words)
    for (char16_t c : Fold(w))
      if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
  Shuffle(distinct);

  for (auto& w : level->wordslevels)
    if (w->word.find(kAlefMadda) != std::u16string::npos) w->word = Fold(w->word);

  SanityPass();
  FindPrepositionalWords();

  dataLevels.push_back(DeepCopy(level));
  for (const auto& l : dataLevels) informtionWordsGame->dataLevels.push_back(l);
  inputWords.assign(1, u' ');  // one space
}

void LevelCreator::SanityPass() const {
  const auto& levels = informtionWordsGame->dataLevels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i]) continue;
    const DataLevel& l = *levels[i];
    if (l.stagesLetter.size() > 7) {
      std::string line = "cher ";
      line += std::to_string(i);
      LogLine(line);
    }
    if (l.wordslevels.size() > 20) LogLine(std::to_string(i));
    for (const auto& w : l.wordslevels)
      if (w && w->word.size() <= 1) LogLine(std::u16string_view(w->word));
  }
}

void LevelCreator::DublicetLetter(const std::vector<std::u16string>& words) {
  std::vector<char16_t> noted;
  for (const auto& w : words) {
    // Characters in order of first occurrence, with their counts.
    std::vector<std::pair<char16_t, int>> counts;
    for (char16_t c : w) {
      auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& p) { return p.first == c; });
      if (it == counts.end())
        counts.emplace_back(c, 1);
      else
        ++it->second;
    }
    for (const auto& [c, n] : counts)
      if (n == 2 && std::find(noted.begin(), noted.end(), c) == noted.end()) noted.push_back(c);
  }
  for (std::size_t i = 0; i < noted.size(); ++i) {
    level->stagesLetter.push_back(noted[i]);
    const std::string letter = engine::ToUtf8(std::u16string(1, noted[i]));
    Out() << letter << '\n';
    LogLine(letter + "    " + std::to_string(i + 1));
  }
}

void LevelCreator::Shuffle(std::vector<char16_t>& list) {
  std::mt19937_64 fresh;
  if (!seeded_) fresh.seed((uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
  std::mt19937_64& rng = seeded_ ? *seeded_ : fresh;
  for (std::size_t n = list.size(); n >= 1; --n) {
    const std::size_t k = static_cast<std::size_t>(DrawBelow(rng, n));
    std::swap(list[k], list[n - 1]);
    level->stagesLetter.push_back(list[n - 1]);
  }
}

std::u16string LevelCreator::ConvertListToString(const std::vector<char16_t>& list) const {
  return std::u16string(list.begin(), list.end());
}

std::vector<std::u16string> LevelCreator::CreateWordList(std::u16string_view text) const {
  return engine::Split(text, kLevelSeparators, /*dropEmpty=*/true);
}

bool LevelCreator::IsWordValid(std::u16string_view word, std::u16string_view letters) const {
  return IsWordValidLiteral(word, letters);
}

std::shared_ptr<const DictionaryIndex> LevelCreator::IndexOf(const std::vector<std::u16string>& dictionary) const {
  if (dictionaryIndex && dictionaryIndex->size() == dictionary.size()) return dictionaryIndex;
  return std::make_shared<const DictionaryIndex>(dictionary);
}

void LevelCreator::Matches(const DictionaryIndex& index, const std::vector<std::u16string>& dictionary,
                           std::u16string_view letters, std::vector<DictionaryIndex::Match>& found) {
  if (letters.size() <= DictionaryIndex::kIndexedLength) {
    index.FindMatches(letters, found);
    return;
  }
  std::vector<uint32_t> positions;
  FindMatchingPositionsLiteral(dictionary, letters, positions);
  found.clear();
  for (uint32_t pos : positions) found.push_back({pos, dictionary[pos]});
}

std::vector<std::u16string> LevelCreator::FindMatchingWords(const std::vector<std::u16string>& dictionary,
                                                            std::u16string_view letters) {
  const auto index = IndexOf(dictionary);
  std::vector<DictionaryIndex::Match> found;
  Matches(*index, dictionary, letters, found);
  std::vector<std::u16string> words;
  for (const auto& m : found) words.emplace_back(m.text);
  return words;
}

void LevelCreator::FindPrepositionalWords() {
  if (!informtionWordsGame) throw std::logic_error("LevelCreator: no level database is set");
  const auto& dictionary = informtionWordsGame->dataBaseWords;
  const auto index = IndexOf(dictionary);
  std::vector<DictionaryIndex::Match> found;
  Matches(*index, dictionary, ConvertListToString(level->stagesLetter), found);
  // The level words, then each candidate once: a repeat in the dictionary or
  // a level word is skipped. Extra words the level has already are not.
  TextSet skip;
  skip.Clear(2 * level->wordslevels.size() + found.size());
  // A level word is skipped as written and in the bare letters a dictionary
  // word matches: علف‌خوار is the board's, not an extra علفخوار.
  std::vector<std::u16string> bare;
  bare.reserve(level->wordslevels.size());
  for (const auto& w : level->wordslevels)
    if (w) {
      skip.Insert(w->word);
      skip.Insert(bare.emplace_back(spelling::BareLetters(w->word)));
    }
  for (const auto& m : found)
    if (skip.Insert(m.text)) level->PrepositionalWords.push_back(MakeWord(m.text));
}

void LevelCreator::EditPrepositionalWords() {
  if (!informtionWordsGame) throw std::logic_error("LevelCreator: no level database is set");
  auto& levels = informtionWordsGame->dataLevels;
  const auto& dictionary = informtionWordsGame->dataBaseWords;
  // The dictionary does not change during the refresh: one index serves all levels.
  const auto index = IndexOf(dictionary);
  const std::size_t total = levels.size() > kFirstRefreshedLevel ? levels.size() - kFirstRefreshedLevel : 0;
  std::vector<DictionaryIndex::Match> found;
  std::vector<std::u16string_view> added;
  std::u16string letters;
  TextSet present;
  for (std::size_t i = kFirstRefreshedLevel; i < levels.size(); ++i) {
    if (progress) progress(i - kFirstRefreshedLevel, total);
    if (!levels[i]) continue;
    DataLevel& l = *levels[i];
    letters.assign(l.stagesLetter.begin(), l.stagesLetter.end());
    Matches(*index, dictionary, letters, found);
    present.Clear(2 * l.wordslevels.size() + l.PrepositionalWords.size() + found.size());
    for (const auto* list : {&l.wordslevels, &l.PrepositionalWords})
      for (const auto& w : *list)
        if (w) present.Insert(w->word);
    std::vector<std::u16string> bare;
    bare.reserve(l.wordslevels.size());
    for (const auto& w : l.wordslevels)
      if (w) present.Insert(bare.emplace_back(spelling::BareLetters(w->word)));
    added.clear();
    for (const auto& m : found)
      if (present.Insert(m.text)) added.push_back(m.text);
    l.PrepositionalWords.reserve(l.PrepositionalWords.size() + added.size());
    for (auto text : added) l.PrepositionalWords.push_back(MakeWord(text));
  }
  if (progress) progress(total, total);
}

}  // namespace authoring
