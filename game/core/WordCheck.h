#pragma once
#include <cstdint>

// What a released swipe turned out to be. The numbers are those the state
// dump shows (`tureWord`) and the scripts expect, so they never change.
enum WordCheck : int32_t {
  kWordNotChecked = 0,   // no swipe judged yet
  kWordNewOnBoard = 1,   // a level word not found before: it goes on the board
  kWordNotInLevel = 2,   // nothing of this level
  kWordFoundBefore = 3,  // a level word found before: the repeat notice
  kWordNewInBank = 4,    // an extra word not found before: it goes into the bank
};
