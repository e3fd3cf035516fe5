#pragma once
// Grows the level database's dictionary from a pasted Persian text.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/InformtionWordsGame.h"

namespace authoring {

class CreatDataBaseWordsGame {
 public:
  InformtionWordsGame* informtionWordsGame = nullptr;
  // The pasted text; a run leaves it unchanged.
  std::u16string inputWords;

  // Appends the words of inputWords that the dictionary does not hold yet.
  // Returns how many were added.
  std::size_t CreatDataBase();

  // The text cut at kDictionarySeparators, empty pieces dropped, then every
  // decimal digit of any script deleted from each piece (a piece may become
  // empty here and stays in the list).
  static std::vector<std::u16string> CreateWordList(std::u16string_view text);
};

// True for a UTF-16 unit that is a decimal digit of any script.
bool IsDecimalDigit(char16_t c);

}  // namespace authoring
