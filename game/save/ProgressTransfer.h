#pragma once
// Moving the player's progress to another device (a new phone, a cleared
// browser): a short code to copy, paste or type, and a file for everything.
//
// The code, "TMSK1-" and the base64url of a compact record, carries what a
// player needs to go on: the level, the coins, the season, the daily
// puzzle's streak and the days won lately (the 64 days up to the last one
// won), the music and sound switches and the wheel's last payout day. A
// CRC-32 at its end finds a wrong or missing character. White space inside
// (a chat app's line break) is ignored.
//
// The file is a JSON object that holds the code and, beside it, the stored
// texts of the rest: the found words and hint letters of the level in play,
// the bank's waiting words and the whole daily record.
//
// Reading validates everything before anything is written, and names what is
// wrong in Persian for the player and in English for the log; writing puts
// every preference value in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Progress;

namespace progress_transfer {

constexpr const char* kCodePrefix = "TMSK";
constexpr int kVersion = 1;
// The file's "format" member, which tells it from any other JSON.
constexpr const char* kFileFormat = "timask-progress";
// The file's name when one is offered for download or written.
constexpr const char* kFileName = "timask-progress.txt";
// The sound switches' keys (the settings' own, kept in the shell).
constexpr const char* kMusicKey = "SettingMusic";
constexpr const char* kSoundKey = "SettingSound";

// What the code carries.
struct Record {
  int32_t level = 0;   // the level a start resumes at (0-based)
  int32_t coins = 0;
  int32_t season = 0;
  bool music = true;
  bool sound = true;
  int32_t streak = 0;
  int64_t streakDay = 0;  // the streak's last day (a day number)
  int32_t best = 0;
  std::vector<int64_t> wonDays;  // sorted; only the last 64 days up to the latest are carried
  std::optional<int32_t> wheelDay;  // the wheel's last payout day

  bool operator==(const Record&) const = default;
};

// What the record may hold on this device; values past these are refused.
struct Limits {
  int32_t levelCount = 100000;  // levels of the pack: the level must be below it
  int32_t seasonCount = 64;
};

enum class Error {
  None,
  Empty,         // nothing was pasted
  Foreign,       // not a code or file of this game
  NewerVersion,  // made by a newer build: this one cannot read it
  BadVersion,    // a version no build ever wrote
  BadCharacter,  // a character that is not in a code
  Truncated,     // the code or file ends early
  Damaged,       // the check does not match: a character is wrong
  OutOfRange,    // a value this device cannot take (named in `field`)
  BadFile,       // the file's JSON or one of its stored texts is not valid
};

// A read code or file: the values to store, or what is wrong.
struct Parsed {
  Error error = Error::None;
  std::u16string message;  // for the player, in reading order; empty when all is well
  std::string detail;      // for the log
  Record record;
  // The file's stored texts by key (none for a code).
  std::vector<std::pair<std::string, std::string>> fileValues;
  bool fromFile = false;

  bool ok() const { return error == Error::None; }
};

// The code of `record`. Values are written as they are (the reader checks).
std::string EncodeCode(const Record& record);
// Reads a code, or a whole file when the text is one (starts with "{").
Parsed Parse(const std::string& text, const Limits& limits = {});

// The file's check: the CRC-32, in hex, of its code and its values' JSON.
std::string FileCheck(const std::string& code, const std::string& valuesJson);

// The player's message for an error; `field` names a value out of range.
std::u16string MessageFor(Error error, const std::u16string& field = {});

// The record of this device: `progress` as it stands (coins, the level a
// start resumes at, the season, the daily record), the switches, and the
// wheel's day from the profile file (none when it cannot be read).
Record CurrentRecord(const Progress& progress, bool music, bool sound);
// The file of this device: the code of CurrentRecord and the stored texts.
std::string CurrentFile(const Progress& progress, bool music, bool sound);

// The preference values an import writes: the progress record, the
// switches, the daily record, and the level's lists (those of the file, or
// empty ones: a code starts the level in play afresh). All of them replace
// what this device had.
std::vector<std::pair<std::string, std::string>> ValuesToStore(const Parsed& parsed);
// Writes a parsed import: the preference values in one transaction, then the
// wheel's day in the profile file (the later of this device's and the
// import's, so a second spin is never won on one day). Returns false with
// `problem` when the profile file could not be written (the progress itself
// is stored all the same).
bool Store(const Parsed& parsed, std::string& problem);

}  // namespace progress_transfer
