#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "game/save/ProgressJson.h"

// Stores the extra-word bank ("SaveBankWord"), its working copy
// ("SaveTempBankWord") and the extra-word counter ("SaveAdditionalWord").
class SaveDataBankWord : public engine::Component {
  ENGINE_COMPONENT(SaveDataBankWord)
 public:
  static constexpr const char* kBankKey = "SaveBankWord";
  static constexpr const char* kTempBankKey = "SaveTempBankWord";
  static void SaveBankWordLevel(const RecordList<DataAdditionalWord>& list);
  static std::optional<RecordList<DataAdditionalWord>> LoadBankWordLevel();
  static void SaveTempBankWordLevel(const RecordList<DataAdditionalWord>& list);
  static std::optional<RecordList<DataAdditionalWord>> LoadTempBankWordLevel();
  // Both lists in one transaction, so that a quit cannot keep a word found
  // in one and not in the other (the bank would hold it found while it never
  // counts towards coins). The log lines come in the order asked for.
  static void SaveBothBankLists(const RecordList<DataAdditionalWord>& bank,
                                const RecordList<DataAdditionalWord>& temp, bool bankFirst);
  static void SaveAdditionalWord(const AdditionalWord& counter);
  static std::shared_ptr<AdditionalWord> LoadAdditionalWord();
};
