#pragma once
// Records one board-geometry row, set by hand, into the level database.
#include <cstdint>

#include "engine/core/Math.h"
#include "game/data/InformtionWordsGame.h"

namespace authoring {

class ArrangementOfWordsInTheGameTable {
 public:
  ::InformtionWordsGame* InformtionWordsGame = nullptr;
  int32_t letterNumber = 0;
  int32_t MaxWord = 0;
  engine::Vec2 cellSizeSlotBorad;
  engine::Vec2 spacingSlotBorad;
  engine::Vec2 cellSizeWord;
  engine::Vec2 spacingWord;

  // Appends a row with these six values to the geometry table.
  void ArrangementOfWordsInScean();
};

}  // namespace authoring
