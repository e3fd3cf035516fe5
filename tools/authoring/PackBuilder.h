#pragma once
// Builds the shipped level pack from the curated board-word list and a
// Persian word list with the authoring
// tools themselves: the dictionary through CreatDataBaseWordsGame, every
// level through LevelCreator, the letter rows through CreatorLetter and the
// geometry rows through ArrangementOfWordsInTheGameTable.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/InformtionWordsGame.h"
#include "tools/authoring/WordForms.h"

namespace authoring {

struct PackOptions {
  uint64_t seed = 1404;
  int levels = 2000;
  // The verbs whose forms must not stand twice on one board (assets/verbs.txt).
  std::vector<Verb> verbs;
  // Common words, in bare letters (a frequency list): the first levels use
  // only these, the easier ones prefer them. Empty: every word counts as
  // common.
  std::unordered_set<std::u16string> common;
  // (step name, done, total), for a progress bar.
  std::function<void(const char*, std::size_t, std::size_t)> progress;
};

// Tray size of the level at `index`: 3 letters first, growing to 7 and 8.
int PackTraySize(int index);

// No board word stands on more boards than this: a long word is seen
// again soon enough, and a short one, which a tray spells far more often,
// may come back a little more.
inline constexpr int kMostBoardsPerWord = 6;
inline constexpr int kMostBoardsPerShortWord = 10;  // up to kShortWordLetters letters
inline constexpr std::size_t kShortWordLetters = 4;
constexpr int MostBoards(std::size_t letters) {
  return letters <= kShortWordLetters ? kMostBoardsPerShortWord : kMostBoardsPerWord;
}

// The picture name the front end gives a letter: "letter_" and the 4-digit
// uppercase hex code ("letter_0628" for ب).
std::string LetterPictureName(char16_t letter);

// The geometry row the pack gives levels whose longest word has `longest`
// letters and that hold up to `maxWord` words (10, or 20 beyond ten).
DataArrangementOfWordsInTheGameTable PackGeometry(int longest, int maxWord);

// Board words come only from `boardList` (the curated list, spelled with
// "آ" where the word has it); the extra words of a level from `wordList`,
// the full dictionary. Throws std::runtime_error when the board list cannot
// give enough levels.
InformtionWordsGame BuildPack(const std::vector<std::u16string>& wordList, const std::vector<std::u16string>& boardList,
                              const PackOptions& options);

}  // namespace authoring
