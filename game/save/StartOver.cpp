/*
 * Names the stored progress and removes it. ProgressKeys and ProgressKeyPrefixes supply lists a
 * caller can pass to ClearProgress, which removes preference keys first and the wheel's profile
 * file second. A failure in the first step ends the work; one in the second is only reported.
 */
#include "game/save/StartOver.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "game/save/DailyRecord.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"

namespace start_over {

std::vector<std::string> ProgressKeys() {
  return {SaveDataLevel::kKey,        "SaveWord",        SaveLetter::kKey,     SaveDataBankWord::kBankKey,
          SaveDataBankWord::kTempBankKey, SaveDataBankWord::kLevelsKey, "SaveAdditionalWord", DailyRecord::kKey};
}

std::vector<std::string> ProgressKeyPrefixes() {
  // SaveDataBankWord::LevelKey(n) for every level n.
  const std::string one = SaveDataBankWord::LevelKey(0);
  // "SaveBank/0" without its last character is "SaveBank/", which every level's key begins with.
  return {one.substr(0, one.size() - 1)};
}

bool ClearProgress(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes,
                   std::string& problem) {
  problem.clear();
  if (!engine::Prefs::RemoveKeys(keys, prefixes, problem)) {
    engine::Log::Warning("starting over: nothing removed (" + problem + ")");
    return false;
  }
  try {
    engine::RemoveFileDurably(ProfileSaverBinary::FilePath());
  } catch (const std::exception& e) {
    // The result is still true here, so a caller must also look at problem.
    problem = e.what();
    engine::Log::Warning(std::string("starting over: the wheel's profile file stays (") + e.what() + ")");
  }
  engine::Log::Info("starting over: the progress records are removed");
  return true;
}

}  // namespace start_over
