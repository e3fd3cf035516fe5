#include "tools/authoring/LevelCreator.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <unordered_set>

#include "engine/text/Utf.h"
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

std::shared_ptr<Word> MakeWord(const std::u16string& text) {
  auto w = std::make_shared<Word>();
  w->word = text;
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  w->isShowWord = false;
  return w;
}

std::vector<std::u16string> WithoutRepeats(std::vector<std::u16string> words) {
  std::unordered_set<std::u16string> seen;
  std::vector<std::u16string> out;
  out.reserve(words.size());
  for (auto& w : words)
    if (seen.insert(w).second) out.push_back(std::move(w));
  return out;
}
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

  const std::vector<std::u16string> words = CreateWordList(inputWords);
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

const DictionaryIndex& LevelCreator::IndexOf(const std::vector<std::u16string>& dictionary) {
  if (!index_ || !index_->IsBuiltFrom(dictionary)) index_ = std::make_unique<DictionaryIndex>(dictionary);
  return *index_;
}

std::vector<std::u16string> LevelCreator::FindMatchingWords(const std::vector<std::u16string>& dictionary,
                                                            std::u16string_view letters) {
  return IndexOf(dictionary).FindMatchingWords(letters);
}

std::vector<std::u16string> LevelCreator::CandidatesFor(const DictionaryIndex& index,
                                                        const std::vector<char16_t>& stagesLetter) const {
  return WithoutRepeats(index.FindMatchingWords(ConvertListToString(stagesLetter)));
}

void LevelCreator::FindPrepositionalWords() {
  if (!informtionWordsGame) throw std::logic_error("LevelCreator: no level database is set");
  const auto candidates =
      WithoutRepeats(FindMatchingWords(informtionWordsGame->dataBaseWords, ConvertListToString(level->stagesLetter)));
  for (const auto& candidate : candidates) {
    const bool isLevelWord = std::any_of(level->wordslevels.begin(), level->wordslevels.end(),
                                         [&](const auto& w) { return w && w->word == candidate; });
    if (!isLevelWord) level->PrepositionalWords.push_back(MakeWord(candidate));
  }
}

void LevelCreator::EditPrepositionalWords() {
  if (!informtionWordsGame) throw std::logic_error("LevelCreator: no level database is set");
  auto& levels = informtionWordsGame->dataLevels;
  // The dictionary does not change during the refresh: one index serves all levels.
  const DictionaryIndex& index = IndexOf(informtionWordsGame->dataBaseWords);
  const std::size_t total = levels.size() > kFirstRefreshedLevel ? levels.size() - kFirstRefreshedLevel : 0;
  for (std::size_t i = kFirstRefreshedLevel; i < levels.size(); ++i) {
    if (progress) progress(i - kFirstRefreshedLevel, total);
    if (!levels[i]) continue;
    DataLevel& l = *levels[i];
    std::unordered_set<std::u16string> present;
    for (const auto* list : {&l.wordslevels, &l.PrepositionalWords})
      for (const auto& w : *list)
        if (w) present.insert(w->word);
    for (const auto& candidate : CandidatesFor(index, l.stagesLetter))
      if (present.insert(candidate).second) l.PrepositionalWords.push_back(MakeWord(candidate));
  }
  if (progress) progress(total, total);
}

}  // namespace authoring
