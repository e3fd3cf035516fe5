#pragma once
#include <memory>

#include "game/data/Word.h"

// Held in the database only. Deliberately not deep-copyable.
struct DataBankWord {
  std::shared_ptr<Word> words = std::make_shared<Word>();
};
