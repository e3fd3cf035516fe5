#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// One row of the board-geometry table, chosen by the level's longest word and
// its word count.
struct DataArrangementOfWordsInTheGameTable {
  int32_t letterNumber = 0;
  int32_t MaxWord = 0;
  engine::Vec2 cellSizeSlotBorad;
  engine::Vec2 spacingSlotBorad;
  engine::Vec2 cellSizeWord;
  engine::Vec2 spacingWord;
};
