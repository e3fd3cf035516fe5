#pragma once
// The game's preference calls: one static entry point over the store that
// the app installs at start. With no store installed (a bare test, a tool)
// sets are dropped and gets return empty text.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PreferenceStore;

class Prefs {
 public:
  // The store is not owned; nullptr uninstalls.
  static void Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static void SetString(const std::string& key, const std::string& value);
  // All of them in one transaction (see PreferenceStore::SetStrings).
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
  static std::string GetString(const std::string& key);
  static bool HasKey(const std::string& key);
  static void Save();
  static void Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason);
};

}  // namespace engine
