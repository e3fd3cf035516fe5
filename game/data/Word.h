#pragma once
#include <cstdint>
#include <string>

// One word of a level, in logical (typing) order.
struct Word {
  std::u16string word;
  int32_t numberLetterInWord = 0;
  bool isShowWord = false;
};
