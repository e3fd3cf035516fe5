#pragma once
#include <optional>

// The player's ways of playing, kept in the preference store from one run to
// the next: larger text, less motion, the buttons for the left hand, and a
// mark beside each word's colour. A first run has larger text, the left
// hand's layout off and the marks on; less motion follows what the device
// asks for until the player chooses.
struct PlaySettings {
  bool largeText = false;
  std::optional<bool> reducedMotion;  // nothing stored: as the device asks
  bool leftHanded = false;
  bool marks = true;

  // The keys, each holding "1" (on) or "0" (off).
  static constexpr const char* kLargeTextKey = "SettingLargeText";
  static constexpr const char* kReducedMotionKey = "SettingReducedMotion";
  static constexpr const char* kLeftHandedKey = "SettingLeftHanded";
  static constexpr const char* kMarksKey = "SettingMarks";

  // What the store holds. A value that is neither "1" nor "0" is set aside
  // with a warning naming it, and the switch keeps its first-run state.
  static PlaySettings Load();
  // Every key the player has chosen, in one transaction.
  void Store() const;
  bool LessMotion(bool deviceAsks) const { return reducedMotion.value_or(deviceAsks); }

  bool operator==(const PlaySettings&) const = default;
};
