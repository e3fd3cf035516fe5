#pragma once
#include <optional>

#include "game/save/ProgressJson.h"

// Stores the hint letters of every level under "SaveLetter".
class SaveLetter {
 public:
  static constexpr const char* kKey = "SaveLetter";
  static void SaveLetterLevel(const RecordList<DataLetter>& list);
  static std::optional<RecordList<DataLetter>> LoadLetterLevel();
};
