#pragma once
#include "engine/core/Component.h"

// An alarm at a time of day. The daily reminder the game actually posts is
// NotificationManager's; this one only prepares an alarm on a device that
// has an alarm service and hands nothing to it, so it has no visible effect.
class SetAlarm : public engine::Component {
  ENGINE_COMPONENT(SetAlarm)
 public:
  void SetNotification(int hour, int minute);
  // How often SetNotification was asked for (for the state dump).
  int requests = 0;
  void WriteState(nlohmann::ordered_json& out) const override { out["requests"] = requests; }
  bool HasState() const override { return true; }
};
