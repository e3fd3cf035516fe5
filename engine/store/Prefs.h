#pragma once
// The game's preference calls: one static entry point over the store that
// the app installs at start. With no store installed (a bare test, a tool)
// sets are dropped and gets return empty text.
//
// A save that cannot be committed (another program holds the file locked,
// the disk is full) never stops the game: the values are kept, read back as
// saved, and committed by a later retry together with everything saved
// meanwhile, in one transaction. A warning is logged when saving starts to
// fail and a line when what waited is stored.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PreferenceStore;

class Prefs {
 public:
  // The store is not owned; nullptr uninstalls, after a last try (waiting
  // up to 2 s for a lock) to store what waits.
  static void Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static void SetString(const std::string& key, const std::string& value);
  // All of them in one transaction (see PreferenceStore::SetStrings).
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
  static std::string GetString(const std::string& key);
  static bool HasKey(const std::string& key);
  static void Save();
  static void Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason);

  // Tries now to store what waits; true when nothing waits any more.
  static bool StoreWaiting();
  // Called every frame: retries what waits twice a second.
  static void RetryWaiting();
  // How long the last try at closing waits for a lock (2 s).
  static void SetCloseWait(int milliseconds);
  // The keys whose values wait to be stored, in the order first kept.
  static std::vector<std::string> Waiting();
};

}  // namespace engine
