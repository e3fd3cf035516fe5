#pragma once
#include <cstdint>

// The progress record: the level the player is on, coins and season.
struct DataLevelModel {
  int32_t Coin = 0;
  int32_t levelNumber = 0;
  int32_t seasonGame = 0;
};
