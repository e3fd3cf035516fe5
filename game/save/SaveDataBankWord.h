#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/save/ProgressJson.h"

// Stores the extra-word bank, its working copy and the extra-word counter
// ("SaveAdditionalWord").
//
// The bank is stored a level at a time, so that a found extra word rewrites
// its own level's entries and nothing else, however many words wait:
//   "SaveBankLevels"  the levels that have entries, in the bank's order
//                     (a JSON array of level numbers);
//   "SaveBank/<n>"    level n's entries of both lists, paired entry by
//                     entry: {"bank":[...],"temp":[...]}, each list in the
//                     form the whole lists were once stored in.
// Older builds kept each list whole under "SaveBankWord" and
// "SaveTempBankWord". Those are read when they hold anything (an older
// build's folder, or progress brought from another device) and replaced by
// the levels' values once, in one transaction that empties them.
class SaveDataBankWord : public engine::Component {
  ENGINE_COMPONENT(SaveDataBankWord)
 public:
  static constexpr const char* kBankKey = "SaveBankWord";
  static constexpr const char* kTempBankKey = "SaveTempBankWord";
  static constexpr const char* kLevelsKey = "SaveBankLevels";
  static std::string LevelKey(int32_t level);

  // The bank as read back: both lists, paired entry by entry.
  struct Stored {
    RecordList<DataAdditionalWord> bank;
    RecordList<DataAdditionalWord> temp;
    // Read from the whole lists of older builds (to be stored a level at a
    // time now).
    bool wholeLists = false;
    // Anything was read (a damaged value reads as nothing).
    bool any = false;
    // The levels listed and the text each level's value held.
    std::vector<int32_t> levels;
    std::unordered_map<int32_t, std::string> texts;
  };
  // Reads through `get` (a stored value by key, empty when never saved);
  // damaged values are set aside through Prefs, as every stored value is.
  static Stored Read(const std::function<std::string(const std::string&)>& get);
  static Stored Load();
  // The whole of each list as the store holds it now, in either layout;
  // nothing when neither list was ever stored.
  static std::optional<RecordList<DataAdditionalWord>> LoadBankWordLevel();
  static std::optional<RecordList<DataAdditionalWord>> LoadTempBankWordLevel();

  // One level's entries of both lists as stored under LevelKey.
  static std::string LevelText(const RecordList<DataAdditionalWord>& bank, const RecordList<DataAdditionalWord>& temp);
  static std::string LevelsText(const std::vector<int32_t>& levels);

  // The whole lists in the form older builds stored them (a fixture of an
  // older folder, and the progress file, which carries them so).
  static void SaveBankWordLevel(const RecordList<DataAdditionalWord>& list);
  static void SaveTempBankWordLevel(const RecordList<DataAdditionalWord>& list);

  static void SaveAdditionalWord(const AdditionalWord& counter);
  static std::shared_ptr<AdditionalWord> LoadAdditionalWord();
};
