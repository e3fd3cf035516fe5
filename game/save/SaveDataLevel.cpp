/*
 * Saves and loads the progress record so that one bad value need not cost the player everything.
 * Saving and loading judge a text with the same Read, so a copy is written only from a text that
 * Load would accept. Load tries the record, then the copy, and its origin tells the caller which
 * case occurred.
 */
#include "game/save/SaveDataLevel.h"

#include "game/save/StoredValue.h"

namespace {

std::string Describe(const DataLevelModel& m) {
  return "level " + std::to_string(m.levelNumber) + ", " + std::to_string(m.Coin) + " coins";
}

// The record in `text`, or nothing when it is absent, damaged or bad; a
// damaged or bad one is described in `problem`.
std::shared_ptr<DataLevelModel> Read(const std::string& text, std::string& problem) {
  // An empty text returns nothing and leaves problem empty, which is how Load tells absent from
  // damaged.
  if (text.empty()) return nullptr;
  std::shared_ptr<DataLevelModel> model;
  try {
    model = DataLevelModelFromJson(text);
  } catch (const ProgressJsonError& e) {
    problem = e.what();
    return nullptr;
  }
  if (model && !SaveDataLevel::IsGood(*model)) {
    problem = "a negative level index or coin count (" + Describe(*model) + ")";
    return nullptr;
  }
  return model;
}

}  // namespace

// Zero passes for both values, and there is no upper limit here.
bool SaveDataLevel::IsGood(const DataLevelModel& model) { return model.levelNumber >= 0 && model.Coin >= 0; }

void SaveDataLevel::SaveLevelData(const DataLevelModel& model) { StoreWithRecord({{kKey, ToJson(model)}}); }

void SaveDataLevel::StoreWithRecord(const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::pair<std::string, std::string>> copies;
  for (const auto& [key, text] : values) {
    if (key != kKey) continue;
    std::string problem;
    // A bad record adds no copy here, yet it is still written with the other values below.
    if (Read(text, problem)) copies.assign(1, {key, text});
  }
  engine::Prefs::SetStrings(values, copies);
  engine::Prefs::Save();
}

SaveDataLevel::Loaded SaveDataLevel::Load() {
  const std::string text = engine::Prefs::GetString(kKey);
  engine::Log::Info(StoredValueLine("loadData", text));
  std::string problem;
  if (auto model = Read(text, problem)) return {model, RecordOrigin::Stored};
  // A stored "null" gives true and an empty text gives false; without a usable copy they end as
  // Stored and FirstRun, both with no model.
  const bool hadRecord = !text.empty() && problem.empty();  // JSON null: a record never filled
  if (!problem.empty()) {
    engine::Log::Warning(std::string(kKey) + ": stored value is not valid (" + problem +
                         "); kept in the damaged table");
    // Must come before SaveLevelData below, which overwrites this key with the copy.
    engine::Prefs::Quarantine(kKey, text, problem);
  }
  std::string copyProblem;
  if (auto copy = Read(engine::Prefs::GetCopy(kKey), copyProblem)) {
    engine::Log::Warning(std::string(kKey) + ": " + (text.empty() ? "missing" : "set aside") +
                         "; the last good copy is used: " + Describe(*copy));
    // Puts the copy back as the record, so the next Load finds it under the main key and reports
    // Stored.
    SaveLevelData(*copy);
    return {copy, RecordOrigin::LastGood};
  }
  if (!copyProblem.empty()) engine::Log::Warning(std::string(kKey) + ": the last good copy is not valid either (" + copyProblem + ")");
  if (problem.empty()) return {nullptr, hadRecord ? RecordOrigin::Stored : RecordOrigin::FirstRun};
  engine::Log::Error(std::string(kKey) + ": no good copy is left; starting from the first level");
  return {nullptr, RecordOrigin::Lost};
}
