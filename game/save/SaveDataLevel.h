#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/save/DataLevelModel.h"

// Stores the progress record under "SaveData". Holds no state.
class SaveDataLevel : public engine::Component {
  ENGINE_COMPONENT(SaveDataLevel)
 public:
  static constexpr const char* kKey = "SaveData";
  static void SaveLevelData(const DataLevelModel& model);
  // Nothing on a first run.
  static std::shared_ptr<DataLevelModel> LoadLevelData();
};
