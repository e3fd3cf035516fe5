#pragma once
#include <memory>
#include <vector>

#include "game/crossword/DataCrosswordLevel.h"

// The crossword levels, by level index.
struct InformtionCrosswordLevel {
  std::vector<std::shared_ptr<DataCrosswordLevel>> dataCrosswordLevels;
};
