#pragma once
#include <string>

#include "engine/core/Component.h"

// What a device hands a broadcast receiver; opaque to the game.
struct BroadcastContext {};
struct BroadcastIntent {
  std::string action;
};

// Receives the alarm's broadcast and notes it in the log.
class AlarmReceiver : public engine::Component {
  ENGINE_COMPONENT(AlarmReceiver)
 public:
  void onReceive(const BroadcastContext* context, const BroadcastIntent* intent);
};
