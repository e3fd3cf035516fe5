#pragma once
// The game's preference calls: one static entry point over the store that
// the app installs at start. With no store installed (a bare test, a tool)
// sets are dropped and gets return empty text.
#include <string>

namespace engine {

class PreferenceStore;

class Prefs {
 public:
  // The store is not owned; nullptr uninstalls.
  static void Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key);
  static bool HasKey(const std::string& key);
  static void Save();
  static void Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason);
};

}  // namespace engine
