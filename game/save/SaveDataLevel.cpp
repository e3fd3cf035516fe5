#include "game/save/SaveDataLevel.h"

#include "game/save/StoredValue.h"

void SaveDataLevel::SaveLevelData(const DataLevelModel& model) { StoreValue(kKey, ToJson(model)); }

std::shared_ptr<DataLevelModel> SaveDataLevel::LoadLevelData() {
  const std::string text = engine::Prefs::GetString(kKey);
  engine::Log::Info(StoredValueLine("loadData", text));
  return ReadStoredValue(kKey, text, DataLevelModelFromJson);
}
