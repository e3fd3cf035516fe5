#pragma once
#include "engine/core/Component.h"

namespace engine {
class NotificationService;
}

// Invites the player back: every start schedules one reminder for the same
// time tomorrow. Nothing is kept or cancelled, so each start adds one more.
class NotificationManager : public engine::Component {
  ENGINE_COMPONENT(NotificationManager)
 public:
  // The device's notification service (scene-set); without one nothing is
  // scheduled.
  engine::NotificationService* notificationService = nullptr;

  void Start() override;
  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  void ShowNotification();
};
