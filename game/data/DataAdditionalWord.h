#pragma once
#include <cstdint>
#include <memory>

#include "game/data/Word.h"

// An extra word of a level as held in the bank.
struct DataAdditionalWord {
  std::shared_ptr<Word> additionalWords = std::make_shared<Word>();
  int32_t levelNumber = 0;
};
