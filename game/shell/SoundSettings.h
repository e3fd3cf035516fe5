#pragma once
#include <string>

// The player's music and sound switches, kept in the preference store from
// one run to the next. A first run has both on.
struct SoundSettings {
  bool music = true;  // the three musics: the menu's, the level's and the win's
  bool sound = true;  // everything the game plays, the musics included

  // The keys, each holding "1" (on) or "0" (off).
  static constexpr const char* kMusicKey = "SettingMusic";
  static constexpr const char* kSoundKey = "SettingSound";

  // What the store holds; a key never written is on. A value that is
  // neither "1" nor "0" is set aside with a warning naming it, and is on.
  static SoundSettings Load();
  // Both keys, in one transaction.
  void Store() const;

  bool operator==(const SoundSettings&) const = default;
};
