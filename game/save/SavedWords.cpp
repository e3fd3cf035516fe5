/*
 * Keeps the found words as one JSON value, saved alone or together with the progress record. The
 * joint save uses StoreWithRecord, so a good record also renews its copy.
 */
#include "game/save/SavedWords.h"

#include "game/save/SaveDataLevel.h"
#include "game/save/StoredValue.h"

namespace {
const std::string kKey = "SaveWord";
}

void SavedWords::SaveWordLevel(const RecordList<DataWords>& list) { StoreValue(kKey, ToJson(list)); }

void SavedWords::SaveWordLevelWithProgress(const RecordList<DataWords>& list, const DataLevelModel& model) {
  SaveDataLevel::StoreWithRecord({{kKey, ToJson(list)}, {SaveDataLevel::kKey, ToJson(model)}});
}

std::optional<RecordList<DataWords>> SavedWords::LoadWordLevel() {
  return ReadStoredValue(kKey, engine::Prefs::GetString(kKey), DataWordsListFromJson);
}
