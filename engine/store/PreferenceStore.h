#pragma once
// Key-value text store in one SQLite database file.
//
// Tables (documented so a person can inspect or repair the file with the
// sqlite3 tool):
//   prefs(key TEXT PRIMARY KEY, value TEXT)                 one row per key
//   damaged(id INTEGER PRIMARY KEY, key TEXT, text TEXT,
//           reason TEXT, time TEXT)                          set-aside values
//   copies(key TEXT PRIMARY KEY, value TEXT)                second copies of
//           the values that matter most, in a table of their own so that
//           a damaged page seldom takes a value and its copy together
//
// Failures throw StoreError (engine/store/StoreFault.h), which says why.
//
// Durability: every SetString, SetStrings and Quarantine is its own
// committed transaction, synced to disk before the call returns (rollback
// journal, synchronous=FULL). A crash at any moment leaves either the old or
// the new value, never half of one; SetStrings leaves all of its values old
// or all of them new.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What was done to the file when it was opened (see OpenPreferenceStore).
struct StoreRepair {
  bool rebuilt = false;        // it was damaged and is now a fresh copy of what could be read
  std::string problem;         // what was wrong with it, as SQLite names it
  std::string setAside;        // where the damaged file was moved ("" when it could not be moved)
  size_t keysKept = 0;         // values read back from the damaged file
  size_t keysMissed = 0;       // keys whose values could not be read
  std::vector<std::string> missedKeys;  // which they are
};

struct DamagedEntry {
  std::string key;
  std::string text;
  std::string reason;
  std::string time;  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
};

class PreferenceStore {
 public:
  // Opens the database at `path`, creating the file and its tables when
  // missing. Throws std::runtime_error naming the path when it cannot.
  explicit PreferenceStore(const std::string& path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Durable when it returns. Throws std::runtime_error when the write fails
  // (the stored value is then unchanged).
  void SetString(const std::string& key, const std::string& value);
  // Several keys in one transaction: values that only make sense together
  // are never stored one without the other. Durable when it returns; throws
  // std::runtime_error when the write fails, and then no value has changed.
  void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
  // The same, with second copies (GetCopy) written in the same transaction.
  void SetStrings(const std::vector<std::pair<std::string, std::string>>& values,
                  const std::vector<std::pair<std::string, std::string>>& copies);
  // Removes the keys, and every key that starts with one of `prefixes`,
  // with their second copies (those never set are no fault) in one
  // transaction: all of them go, or none. Durable when it returns; throws
  // StoreError when the write fails.
  void RemoveKeys(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes = {});
  // Empty text when the key was never set.
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  // The second copy last written for `key`; empty text when there is none.
  std::string GetCopy(const std::string& key) const;
  // SQLite's quick integrity check: empty when the file is sound, else the
  // first problems it names.
  std::string QuickCheck() const;
  // The file's change counter, which every committed write raises (read
  // from the file's header without taking a lock, so that it is known even
  // while another program holds the store); nothing when it cannot be read.
  std::optional<uint32_t> ChangeCounter() const;
  // Every set is already committed; kept so callers can save explicitly
  // the way they always have. Does nothing and cannot fail.
  void Commit();

  // Keeps `damagedText` in the damaged table so that it can be recovered by
  // hand, and removes `key` from the store, in one transaction.
  void Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason);
  // Everything ever set aside, oldest first.
  std::vector<DamagedEntry> Damaged() const;

  const std::string& Path() const;

  // How long a save waits for another program's lock on the file before it
  // fails (2 s when opened).
  void SetLockWait(int milliseconds);

  // The file could only be opened for reading (a read-only folder or disk):
  // every write fails until ReopenIfWritable finds that it can write again.
  bool ReadOnly() const;
  // A store opened read-only opens the file again when it can be written
  // now; true when it can. Every write does this first.
  bool ReopenIfWritable();

  // Set by OpenPreferenceStore; nothing done on a plain open.
  void SetRepair(StoreRepair repair);
  const StoreRepair& Repair() const;

 private:
  StoreRepair repair_;
  void Rollback();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
