/*
 * Turns the two switches into stored text and back: Load passes each key through ReadSwitch, and
 * Store writes both values before saving.
 */
#include "game/shell/SoundSettings.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"

namespace {

// Text such as "true" is logged and quarantined under its key, and the caller still gets a usable
// switch.
bool ReadSwitch(const char* key) {
  const std::string text = engine::Prefs::GetString(key);
  if (text.empty() || text == "1") return true;
  if (text == "0") return false;
  const std::string reason = "not 1 (on) or 0 (off)";
  engine::Log::Warning(std::string(key) + ": stored value \"" + engine::Excerpt(text) + "\" is " + reason +
                       "; kept in the damaged table, the switch is on");
  engine::Prefs::Quarantine(key, text, reason);
  return true;
}

}  // namespace

SoundSettings SoundSettings::Load() {
  SoundSettings s;
  s.music = ReadSwitch(kMusicKey);
  s.sound = ReadSwitch(kSoundKey);
  return s;
}

void SoundSettings::Store() const {
  engine::Prefs::SetStrings({{kMusicKey, music ? "1" : "0"}, {kSoundKey, sound ? "1" : "0"}});
  engine::Prefs::Save();
}
