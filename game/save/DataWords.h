#pragma once
#include <cstdint>
#include <string>

// A board word the player has found.
struct DataWords {
  std::u16string word;
  bool showWord = false;
  int32_t levelNumber = 0;
  int32_t numberOfWords = 0;
};
