#pragma once
#include <cstdint>

// A board letter revealed by a hint.
struct DataLetter {
  char16_t letter = 0;
  bool showLetter = false;
  int32_t levelNumber = 0;
  int32_t indexItemWord = 0;
  int32_t indexItemLetter = 0;
};
