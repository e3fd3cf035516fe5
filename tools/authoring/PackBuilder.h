#pragma once
// Builds the shipped level pack from a Persian word list with the authoring
// tools themselves: the dictionary through CreatDataBaseWordsGame, every
// level through LevelCreator, the letter rows through CreatorLetter and the
// geometry rows through ArrangementOfWordsInTheGameTable.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/InformtionWordsGame.h"

namespace authoring {

struct PackOptions {
  uint64_t seed = 1404;
  int levels = 640;
  // (step name, done, total), for a progress bar.
  std::function<void(const char*, std::size_t, std::size_t)> progress;
};

// Tray size of the level at `index`: 3 letters first, growing to 7 and 8.
int PackTraySize(int index);

// Words a player is likely to know, folded ("آ" as "ا"), from a word list
// whose entries include their inflected forms: nouns and adjectives that
// take the possessive and plural endings, and short past stems of verbs.
// Each with a score; higher is better known. Dictionary order.
struct BoardWord {
  std::u16string word;
  int score = 0;
};
std::vector<BoardWord> ChooseBoardWords(const std::vector<std::u16string>& wordList);

// The picture name the front end gives a letter: "letter_" and the 4-digit
// uppercase hex code ("letter_0628" for ب).
std::string LetterPictureName(char16_t letter);

// Throws std::runtime_error when the word list cannot give enough levels.
InformtionWordsGame BuildPack(const std::vector<std::u16string>& wordList, const PackOptions& options);

}  // namespace authoring
