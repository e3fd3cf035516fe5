#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/save/ProgressJson.h"

// Stores the found board words of every level under "SaveWord".
class SavedWords : public engine::Component {
  ENGINE_COMPONENT(SavedWords)
 public:
  static void SaveWordLevel(const RecordList<DataWords>& list);
  // The list that holds a level's last word, together with the progress
  // record of its win, in one transaction: a quit between two saves could
  // otherwise leave every word of the level stored as found while the
  // stored progress still waits on that level.
  static void SaveWordLevelWithProgress(const RecordList<DataWords>& list, const DataLevelModel& model);
  static std::optional<RecordList<DataWords>> LoadWordLevel();
};
