#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/save/ProgressJson.h"

// Stores the found board words of every level under "SaveWord".
class SavedWords : public engine::Component {
  ENGINE_COMPONENT(SavedWords)
 public:
  static void SaveWordLevel(const RecordList<DataWords>& list);
  static std::optional<RecordList<DataWords>> LoadWordLevel();
};
