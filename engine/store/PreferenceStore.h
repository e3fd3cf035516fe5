#pragma once
// Key-value text store in one SQLite database file.
//
// Tables (documented so a person can inspect or repair the file with the
// sqlite3 tool):
//   prefs(key TEXT PRIMARY KEY, value TEXT)                 one row per key
//   damaged(id INTEGER PRIMARY KEY, key TEXT, text TEXT,
//           reason TEXT, time TEXT)                          set-aside values
//
// Durability: every SetString, SetStrings and Quarantine is its own
// committed transaction, synced to disk before the call returns (rollback
// journal, synchronous=FULL). A crash at any moment leaves either the old or
// the new value, never half of one; SetStrings leaves all of its values old
// or all of them new.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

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
  // Empty text when the key was never set.
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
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

 private:
  void Rollback();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
