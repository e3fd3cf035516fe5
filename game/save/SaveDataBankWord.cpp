#include "game/save/SaveDataBankWord.h"

#include "engine/store/Prefs.h"
#include "game/save/StoredValue.h"

namespace {
const std::string kBank = SaveDataBankWord::kBankKey;
const std::string kTempBank = SaveDataBankWord::kTempBankKey;
const std::string kCounter = "SaveAdditionalWord";
}  // namespace

void SaveDataBankWord::SaveBankWordLevel(const RecordList<DataAdditionalWord>& list) {
  const std::string json = ToJson(list);
  StoreValue(kBank, json);
  engine::Log::Info(StoredValueLine("SaveBankWord", json));
}

std::optional<RecordList<DataAdditionalWord>> SaveDataBankWord::LoadBankWordLevel() {
  const std::string text = engine::Prefs::GetString(kBank);
  engine::Log::Info(StoredValueLine("loadDataWord", text));
  return ReadStoredValue(kBank, text, DataAdditionalWordListFromJson);
}

void SaveDataBankWord::SaveTempBankWordLevel(const RecordList<DataAdditionalWord>& list) {
  const std::string json = ToJson(list);
  StoreValue(kTempBank, json);
  engine::Log::Info(StoredValueLine("SaveTempBankWord", json));
}

std::optional<RecordList<DataAdditionalWord>> SaveDataBankWord::LoadTempBankWordLevel() {
  const std::string text = engine::Prefs::GetString(kTempBank);
  engine::Log::Info(StoredValueLine("loadTempDataWord", text));
  return ReadStoredValue(kTempBank, text, DataAdditionalWordListFromJson);
}

void SaveDataBankWord::SaveBothBankLists(const RecordList<DataAdditionalWord>& bank,
                                         const RecordList<DataAdditionalWord>& temp, bool bankFirst) {
  const std::string bankJson = ToJson(bank);
  const std::string tempJson = ToJson(temp);
  engine::Prefs::SetStrings({{kBank, bankJson}, {kTempBank, tempJson}});
  engine::Prefs::Save();
  if (bankFirst) engine::Log::Info(StoredValueLine("SaveBankWord", bankJson));
  engine::Log::Info(StoredValueLine("SaveTempBankWord", tempJson));
  if (!bankFirst) engine::Log::Info(StoredValueLine("SaveBankWord", bankJson));
}

void SaveDataBankWord::SaveAdditionalWord(const AdditionalWord& counter) {
  const std::string json = ToJson(counter);
  StoreValue(kCounter, json);
  engine::Log::Info(StoredValueLine("Saving as JSON", json));
}

std::shared_ptr<AdditionalWord> SaveDataBankWord::LoadAdditionalWord() {
  const std::string text = engine::Prefs::GetString(kCounter);
  engine::Log::Info(StoredValueLine("SaveAdditionalWord", text));
  return ReadStoredValue(kCounter, text, AdditionalWordFromJson);
}
