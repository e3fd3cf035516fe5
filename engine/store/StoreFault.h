#pragma once
// Why the store could not read or write: the reason a save waits, told to
// the log in plain words and to the player by the game.
#include <stdexcept>
#include <string>

namespace engine {

enum class StoreFault {
  None,
  ReadOnly,  // the file or its folder cannot be written (a read-only disk, no permission)
  Full,      // no room left on the disk
  Locked,    // another program holds the file locked
  Damaged,   // the file is not a sound database
  Io,        // the disk failed to read or write
  Other,
};

// SQLite's (extended) result code as a fault; None for a success.
StoreFault FaultOfSqliteCode(int code);
// A few plain English words for the log ("the disk is full").
const char* FaultWords(StoreFault fault);

// What the preference store throws; carries the reason.
class StoreError : public std::runtime_error {
 public:
  StoreError(const std::string& message, StoreFault fault) : std::runtime_error(message), fault_(fault) {}
  StoreFault fault() const { return fault_; }

 private:
  StoreFault fault_;
};

}  // namespace engine
