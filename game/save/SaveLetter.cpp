/*
 * Keeps the hint letters as one JSON value, so each save rewrites the whole list.
 */
#include "game/save/SaveLetter.h"

#include "game/save/StoredValue.h"

void SaveLetter::SaveLetterLevel(const RecordList<DataLetter>& list) { StoreValue(kKey, ToJson(list)); }

std::optional<RecordList<DataLetter>> SaveLetter::LoadLetterLevel() {
  return ReadStoredValue(kKey, engine::Prefs::GetString(kKey), DataLetterListFromJson);
}
