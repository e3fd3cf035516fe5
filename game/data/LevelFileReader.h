#pragma once
// The two ways the level file's text is read. LevelDatabaseFromJson takes
// the quick one and, when it gives up, the checking one; they are apart so
// that a test can hold them side by side.
#include <string>

#include "game/data/InformtionWordsGame.h"

// Fills `db` straight from the JSON parser's events, with no document in
// between. False at the first thing it is not sure of (a syntax error, a
// value of the wrong shape, a missing or repeated member); `db` is then
// partly filled and meant to be thrown away.
bool ReadLevelPackQuickly(const std::string& text, InformtionWordsGame& db);

// Reads the text through a JSON document and names the first problem (its
// line and column, or its path inside the file) in a LevelFileError that
// starts with `sourceName`.
InformtionWordsGame ReadLevelPackChecked(const std::string& text, const std::string& sourceName);
