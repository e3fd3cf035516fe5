#pragma once
// The level database on disk: one JSON file whose members are the records'
// field names in declaration order. A letter is a one-character string, a 2D
// vector {"x":…,"y":…}, a picture its name (null when none); Persian text is
// written as its characters.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/data/InformtionWordsGame.h"

// A level file that is missing, not JSON or of the wrong shape. The message
// names the file and the first problem with its position.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest level file the game and the tools read: well above the
// biggest pack the makers build (100,000 levels are about 730 MB), and far
// below what would run a player's machine out of memory.
inline constexpr uint64_t kMaxLevelFileBytes = uint64_t{2} << 30;  // 2 GiB

// Opens a level file to read it: refused, with a LevelFileError naming it,
// when it is not a regular file (a folder, a device, a pipe) or is larger
// than kMaxLevelFileBytes. Opening a pipe does not wait for a writer.
// Returns the descriptor; `size` gets the file's size.
int OpenLevelFileToRead(const std::string& path, uint64_t& size);
// The refusal of a file that turns out longer than the cap as it is read
// (one that grew after it was opened).
[[noreturn]] void ThrowLevelFileTooLarge(const std::string& path, uint64_t size);

InformtionWordsGame LoadLevelDatabase(const std::string& path);
// Replaces the file atomically (temporary file, fsync, rename).
void SaveLevelDatabase(const InformtionWordsGame& db, const std::string& path, int indent = -1);

// `sourceName` is what error messages call the text (usually its file).
InformtionWordsGame LevelDatabaseFromJson(const std::string& text, const std::string& sourceName);
// Compact when indent < 0.
std::string LevelDatabaseToJson(const InformtionWordsGame& db, int indent = -1);
