#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Word.h"

// One crossword: its answers, its letters, the grid cells (0..79) it lights
// and its clues.
struct DataCrosswordLevel {
  std::vector<std::shared_ptr<Word>> words;
  std::vector<char16_t> letters;
  std::vector<int32_t> indexLetter;
  std::vector<std::u16string> questions;
};

class GraphCopier;
// Takes part in the record deep copy (game/data/DeepCopy.h).
void CopyFields(const DataCrosswordLevel& from, DataCrosswordLevel& to, GraphCopier& copier);
