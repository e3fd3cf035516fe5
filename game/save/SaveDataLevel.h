#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/save/DataLevelModel.h"

// Where the progress record a start reads came from.
enum class RecordOrigin {
  Stored,    // the record as last saved
  FirstRun,  // nothing was ever saved
  LastGood,  // the record was damaged or bad; its last good copy was used
  Lost,      // the record was damaged or bad and no good copy was left
};

// Stores the progress record under "SaveData", and with every good record a
// second copy of it (the store's copies table, written in the same
// transaction), so that a damaged or bad record falls back to the last good
// one rather than to a first run. Holds no state.
class SaveDataLevel : public engine::Component {
  ENGINE_COMPONENT(SaveDataLevel)
 public:
  static constexpr const char* kKey = "SaveData";
  static void SaveLevelData(const DataLevelModel& model);
  // `values` in one transaction; when they hold a good progress record its
  // copy is written with them. Every save of the record goes through here.
  static void StoreWithRecord(const std::vector<std::pair<std::string, std::string>>& values);
  // A level index or a coin count below zero is bad data.
  static bool IsGood(const DataLevelModel& model);

  struct Loaded {
    std::shared_ptr<DataLevelModel> model;  // nothing: start as on a first run
    RecordOrigin origin = RecordOrigin::FirstRun;
  };
  // The stored record; a damaged or bad one is set aside in the damaged
  // table and its last good copy is used (and stored again as the record).
  static Loaded Load();
  // Nothing on a first run.
  static std::shared_ptr<DataLevelModel> LoadLevelData() { return Load().model; }
};
