/*
 * Reads the extra-word bank from either of its two stored layouts into one Stored value, and
 * builds the texts of the layout kept a level at a time. Read tries the whole lists first; when
 * both are empty it follows the level list to each level's value. Load is Read over Prefs, and
 * each of the two list loaders runs a full Load and keeps one half. LevelText and LevelsText only
 * build text and store nothing, while the Save methods write whole values under fixed keys.
 */
#include "game/save/SaveDataBankWord.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/store/Prefs.h"
#include "game/save/StoredValue.h"

namespace {
const std::string kBank = SaveDataBankWord::kBankKey;
const std::string kTempBank = SaveDataBankWord::kTempBankKey;
const std::string kLevels = SaveDataBankWord::kLevelsKey;
const std::string kCounter = "SaveAdditionalWord";

// All or nothing: one bad element throws, so a partly read list is never returned. The JSON
// library's parse error becomes a ProgressJsonError, the type Read catches.
std::vector<int32_t> LevelsFromJson(const std::string& text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw ProgressJsonError(std::string("not JSON: ") + e.what());
  }
  if (!j.is_array()) throw ProgressJsonError("not an array of level numbers");
  std::vector<int32_t> levels;
  levels.reserve(j.size());
  for (const auto& n : j) {
    if (!n.is_number_integer()) throw ProgressJsonError("a level number is not a whole number");
    const auto v = n.get<int64_t>();
    // Checked while still 64 bits wide: 2147483648 cast straight to int32_t would turn into a
    // different, negative level number.
    if (v < INT32_MIN || v > INT32_MAX) throw ProgressJsonError("a level number is out of range");
    levels.push_back(static_cast<int32_t>(v));
  }
  return levels;
}

// The lists pair entry by entry; a shorter one is padded so that each pair
// keeps its place.
void PadToPairs(RecordList<DataAdditionalWord>& bank, RecordList<DataAdditionalWord>& temp) {
  while (bank.size() < temp.size()) bank.push_back(nullptr);
  while (temp.size() < bank.size()) temp.push_back(nullptr);
}

}  // namespace

// Level 7 gives "SaveBank/7". The number must stay last: start_over cuts the final digit off
// LevelKey(0) to get the common prefix.
std::string SaveDataBankWord::LevelKey(int32_t level) { return "SaveBank/" + std::to_string(level); }

// The lists go in as given, without padding; Read evens out their lengths when it loads them.
std::string SaveDataBankWord::LevelText(const RecordList<DataAdditionalWord>& bank,
                                        const RecordList<DataAdditionalWord>& temp) {
  return "{\"bank\":" + ToJson(bank) + ",\"temp\":" + ToJson(temp) + "}";
}

// Levels 3 and 5 give "[3,5]"; no levels give "[]", which is not an empty text.
std::string SaveDataBankWord::LevelsText(const std::vector<int32_t>& levels) {
  std::string out = "[";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(levels[i]);
  }
  return out + "]";
}

SaveDataBankWord::Stored SaveDataBankWord::Read(const std::function<std::string(const std::string&)>& get) {
  Stored out;
  const std::string bankText = get(kBank), tempText = get(kTempBank);
  // One non-empty list is enough to choose this layout, and the entries stored by level are then
  // left out of the result.
  if (!bankText.empty() || !tempText.empty()) {
    // An older build's folder, or an older build run since: its whole lists
    // are what the player last saw.
    out.wholeLists = true;
    auto bank = ReadStoredValue(kBank, bankText, DataAdditionalWordListFromJson);
    auto temp = ReadStoredValue(kTempBank, tempText, DataAdditionalWordListFromJson);
    // Can stay false while wholeLists is true, when neither text yields a list.
    out.any = bank || temp;
    if (bank) out.bank = std::move(*bank);
    if (temp) out.temp = std::move(*temp);
    PadToPairs(out.bank, out.temp);
    // The levels stored before, to be emptied when the lists replace them.
    try {
      // Only the level numbers are taken and texts stays empty. A list that cannot be parsed
      // leaves levels empty without spoiling the entries already read.
      if (const std::string levels = get(kLevels); !levels.empty()) out.levels = LevelsFromJson(levels);
    } catch (const ProgressJsonError&) {
    }
    engine::Log::Info("bank read: " + std::to_string(out.bank.size()) + " entries from the whole lists of an older layout (" +
                      std::to_string(bankText.size() + tempText.size()) + " bytes)");
    return out;
  }
  const std::string levelsText = get(kLevels);
  auto levels = ReadStoredValue(kLevels, levelsText, [](const std::string& t) {
    return std::optional<std::vector<int32_t>>(LevelsFromJson(t));
  });
  if (!levels) {
    engine::Log::Info("bank read: nothing stored");
    return out;
  }
  out.any = true;
  std::unordered_set<int32_t> seen;
  size_t bytes = levelsText.size();
  for (const int32_t level : *levels) {
    // For [3,5,3] level 3 is taken once; otherwise its entries would enter the bank twice.
    if (!seen.insert(level).second) continue;  // listed twice: read once
    const std::string key = LevelKey(level);
    const std::string text = get(key);
    // Recorded before its value is checked, so a level whose value is absent or damaged is in
    // levels but has no entry in texts.
    out.levels.push_back(level);
    auto lists =
        ReadStoredValue(key, text, [](const std::string& t) { return std::optional<BankLevelLists>(BankLevelFromJson(t)); });
    if (!lists) continue;
    bytes += text.size();
    out.texts[level] = text;
    // Padding must come before the append. If level 3 held two bank entries and one temp entry,
    // the first temp entry of the next level would otherwise pair with level 3's second bank
    // entry.
    PadToPairs(lists->bank, lists->temp);
    out.bank.insert(out.bank.end(), lists->bank.begin(), lists->bank.end());
    out.temp.insert(out.temp.end(), lists->temp.begin(), lists->temp.end());
  }
  engine::Log::Info("bank read: " + std::to_string(out.bank.size()) + " entries of " + std::to_string(out.levels.size()) +
                    " levels (" + std::to_string(bytes) + " bytes)");
  return out;
}

SaveDataBankWord::Stored SaveDataBankWord::Load() {
  return Read([](const std::string& key) { return engine::Prefs::GetString(key); });
}

std::optional<RecordList<DataAdditionalWord>> SaveDataBankWord::LoadBankWordLevel() {
  Stored s = Load();
  if (!s.any) return std::nullopt;
  return std::move(s.bank);
}

std::optional<RecordList<DataAdditionalWord>> SaveDataBankWord::LoadTempBankWordLevel() {
  Stored s = Load();
  if (!s.any) return std::nullopt;
  return std::move(s.temp);
}

// Stores this list alone, unpadded. While its text is not empty, Read prefers the whole lists to
// the levels' values.
void SaveDataBankWord::SaveBankWordLevel(const RecordList<DataAdditionalWord>& list) {
  StoreValue(kBank, ToJson(list));
}

void SaveDataBankWord::SaveTempBankWordLevel(const RecordList<DataAdditionalWord>& list) {
  StoreValue(kTempBank, ToJson(list));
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
