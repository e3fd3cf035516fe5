#pragma once
// The level database on disk: one JSON file whose members are the records'
// field names in declaration order. A letter is a one-character string, a 2D
// vector {"x":…,"y":…}, a picture its name (null when none); Persian text is
// written as its characters.
#include <stdexcept>
#include <string>

#include "game/data/InformtionWordsGame.h"

// A level file that is missing, not JSON or of the wrong shape. The message
// names the file and the first problem with its position.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

InformtionWordsGame LoadLevelDatabase(const std::string& path);
// Replaces the file atomically (temporary file, fsync, rename).
void SaveLevelDatabase(const InformtionWordsGame& db, const std::string& path, int indent = -1);

// `sourceName` is what error messages call the text (usually its file).
InformtionWordsGame LevelDatabaseFromJson(const std::string& text, const std::string& sourceName);
// Compact when indent < 0.
std::string LevelDatabaseToJson(const InformtionWordsGame& db, int indent = -1);
