#pragma once
#include <memory>
#include <vector>

#include "game/data/Word.h"

// One level: the tray letters, the words to find (one per board row) and the
// extra words that go into the bank.
struct DataLevel {
  std::vector<char16_t> stagesLetter;
  std::vector<std::shared_ptr<Word>> wordslevels;
  std::vector<std::shared_ptr<Word>> PrepositionalWords;
};
