#pragma once
// The level generator: turns the few words an author types for one level into
// a level record (tray letters, board words, extra words from the dictionary)
// and appends it to the level database; refreshes the extra words of the
// existing levels after the dictionary has grown.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/DeepCopy.h"
#include "game/data/InformtionWordsGame.h"
#include "tools/authoring/WordSearch.h"

namespace authoring {

class LevelCreator {
 public:
  // Must be set before any operation runs.
  InformtionWordsGame* informtionWordsGame = nullptr;
  // The level's words as typed, separated by any of kLevelSeparators.
  std::u16string inputWords;
  // Scratch positions for the letter tray; the generator never touches it.
  std::vector<engine::Vec2> posLetterInTary;

  // Where the doubled letters are printed (standard output by default).
  std::ostream* standardOutput = nullptr;
  // Called during EditPrepositionalWords with (levels done, levels to do).
  std::function<void(std::size_t, std::size_t)> progress;
  // An index of informtionWordsGame->dataBaseWords for a run of many builds
  // over a dictionary that does not change in between (a whole pack): each
  // build then searches it instead of indexing the dictionary again. Empty by
  // default: every operation indexes the dictionary as it finds it. An index
  // of another number of words than the dictionary has is not used.
  std::shared_ptr<const DictionaryIndex> dictionaryIndex;

  LevelCreator();

  // Builds one level from inputWords and appends it to the database.
  void CreatLevel();
  // Appends to the working level's extra words every dictionary word spelled
  // from its tray that is not one of its level words.
  void FindPrepositionalWords();
  // Refreshes the extra words of every level from the tenth to the last.
  void EditPrepositionalWords();

  // Shuffles the list in place and appends its letters to the working level's tray.
  void Shuffle(std::vector<char16_t>& list);
  std::u16string ConvertListToString(const std::vector<char16_t>& list) const;

  template <class T>
  static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& item) {
    return DeepCopyGraph(item);
  }

  // From now on every shuffle draws from one generator seeded with `seed`, so
  // a run of builds is reproducible. Without it each build draws afresh.
  void SetSeed(uint64_t seed);

  // The working level: after a build, the level just added (an independent
  // copy of it). Tools may load a stored level here to work on it alone.
  DataLevel& WorkingLevel() { return *level; }

 private:
  std::vector<std::u16string> CreateWordList(std::u16string_view text) const;
  void DublicetLetter(const std::vector<std::u16string>& words);
  std::vector<std::u16string> FindMatchingWords(const std::vector<std::u16string>& dictionary,
                                                std::u16string_view letters);
  bool IsWordValid(std::u16string_view word, std::u16string_view letters) const;

  void SanityPass() const;
  // The index one operation searches: the given one, or one built now.
  std::shared_ptr<const DictionaryIndex> IndexOf(const std::vector<std::u16string>& dictionary) const;
  // The words spelled from `letters`, in dictionary order: from the index,
  // or for a tray longer than any the index serves, from the literal walk.
  static void Matches(const DictionaryIndex& index, const std::vector<std::u16string>& dictionary,
                      std::u16string_view letters, std::vector<DictionaryIndex::Match>& found);
  std::ostream& Out() const;

  std::shared_ptr<DataLevel> level = std::make_shared<DataLevel>();
  std::vector<std::shared_ptr<DataLevel>> dataLevels;

  std::optional<std::mt19937_64> seeded_;
};

// Draws uniformly from 0 … n-1 (n ≥ 1) by rejection, so that a seed gives the
// same draws with every standard library.
uint64_t DrawBelow(std::mt19937_64& rng, uint64_t n);

}  // namespace authoring
