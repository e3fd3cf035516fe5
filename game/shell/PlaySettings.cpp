/*
 * Turns the play switches into "1" or "0" text in the preference store and back. Load falls back
 * to the struct's initial values for whatever ReadSwitch cannot give.
 */
#include "game/shell/PlaySettings.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

// Empty and damaged values both come back as nullopt, but only a damaged one is logged and
// quarantined.
std::optional<bool> ReadSwitch(const char* key) {
  const std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return std::nullopt;
  if (text == "1") return true;
  if (text == "0") return false;
  const std::string reason = "not 1 (on) or 0 (off)";
  engine::Log::Warning(std::string(key) + ": stored value \"" + text + "\" is " + reason +
                       "; kept in the damaged table, the switch is as on a first run");
  engine::Prefs::Quarantine(key, text, reason);
  return std::nullopt;
}

}  // namespace

PlaySettings PlaySettings::Load() {
  PlaySettings s;
  s.largeText = ReadSwitch(kLargeTextKey).value_or(s.largeText);
  s.reducedMotion = ReadSwitch(kReducedMotionKey);
  s.leftHanded = ReadSwitch(kLeftHandedKey).value_or(s.leftHanded);
  s.marks = ReadSwitch(kMarksKey).value_or(s.marks);
  return s;
}

void PlaySettings::Store() const {
  auto on = [](bool b) { return std::string(b ? "1" : "0"); };
  std::vector<std::pair<std::string, std::string>> values{
      {kLargeTextKey, on(largeText)}, {kLeftHandedKey, on(leftHanded)}, {kMarksKey, on(marks)}};
  // Left out while the player has not chosen: a stored "0" would load as a choice and override the
  // device's wish.
  if (reducedMotion) values.emplace_back(kReducedMotionKey, on(*reducedMotion));
  engine::Prefs::SetStrings(values);
  engine::Prefs::Save();
}
