#pragma once
// Adds rows to the letter-to-picture table of the level database.
#include <string>
#include <vector>

#include "engine/gfx/PictureRef.h"
#include "game/data/InformtionWordsGame.h"

namespace authoring {

class CreatorLetter {
 public:
  InformtionWordsGame* informtionWordsGame = nullptr;
  char16_t letter = 0;
  engine::PictureRef spriteletter;
  // Letters seen since this tool was made: the table's letters at every run
  // and every letter added. It only grows.
  std::vector<char16_t> letterData;

  // Adds the row for `letter` and `spriteletter` unless the letter is known.
  void CreateLetter();
  // A row for each letter of the list not seen yet, with the first picture.
  void FillDataLetterInScripteTable(const std::vector<char16_t>& letters,
                                    const std::vector<engine::PictureRef>& pictures);
};

}  // namespace authoring
