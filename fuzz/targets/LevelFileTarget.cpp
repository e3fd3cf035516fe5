#include "fuzz/targets/Common.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFileReader.h"

namespace fuzz {

// The level file is read by a quick reader that hands anything it is not
// sure of to the checking reader. The game's read must agree with the
// checking reader's, and what they read must come back the same from its
// own JSON.
void LevelFile(std::string_view bytes) {
  QuietLog();
  const std::string text(bytes);
  std::string fast, slow;
  bool fastOk = true, slowOk = true;
  try {
    fast = LevelDatabaseToJson(LevelDatabaseFromJson(text, "fuzz.json"));
  } catch (const LevelFileError&) {
    fastOk = false;
  }
  try {
    slow = LevelDatabaseToJson(ReadLevelPackChecked(text, "fuzz.json"));
  } catch (const LevelFileError&) {
    slowOk = false;
  }
  if (fastOk != slowOk)
    throw Finding(std::string("the readers disagree: the ") + (fastOk ? "game's" : "checking") +
                  " reader takes the file, the other refuses it");
  if (!fastOk) return;
  Same(fast, slow, "the two readers read different levels");
  std::string again;
  try {
    again = LevelDatabaseToJson(LevelDatabaseFromJson(fast, "again.json"));
  } catch (const LevelFileError& e) {
    throw Finding(std::string("a written level file is refused: ") + e.what() + "\n  " + fast);
  }
  Same(fast, again, "a level file does not read back as written");
}

}  // namespace fuzz
