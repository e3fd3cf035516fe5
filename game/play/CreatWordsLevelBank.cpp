// The level's extra words entering the bank, once per level.
#include "engine/core/Log.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"

// Finished levels are dropped before the lookup, so the check sees the bank as it stands after
// that cleanup. If the level still has entries, nothing is added, which keeps a reopened level
// from banking its words twice.
void CreatWordsLevel::AddAdditionaWordLevel() {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  const int32_t level = controller->levelNumber;
  controller->progress.DropFinishedLevelsFromBank();
  if (!controller->progress.BankEntriesOf(level).empty()) {
    engine::Log::Info("is AdditionlWords my level");
    return;
  }
  if (level < 0 || static_cast<size_t>(level) >= controller->data.size() || !controller->data[static_cast<size_t>(level)])
    return;
  for (const auto& extra : controller->data[static_cast<size_t>(level)]->PrepositionalWords) {
    auto entry = std::make_shared<DataAdditionalWord>();
    entry->levelNumber = level;
    entry->additionalWords = extra;
    controller->bankWord.push_back(entry);
    // The temporary list gets its own deep copy, so changing an entry there leaves the one in
    // bankWord alone.
    controller->tempBankWord.push_back(DeepCopy(entry));
  }
}
