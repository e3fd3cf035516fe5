#include "game/services/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/device/NotificationService.h"

namespace {
constexpr const char* kChannelId = "channel_id";
}

void NotificationManager::Start() {
  if (!notificationService) return;
  // What the service answers is not the game's business: it carries on
  // whatever happens.
  notificationService->RegisterChannel(
      engine::NotificationChannel{kChannelId, "Default Channel", "Generic notifications", 3});
  ShowNotification();
}

void NotificationManager::ShowNotification() {
  // Plain text in reading order: the device lays it out itself.
  notificationService->Schedule("تیماسک", "یه سری به تیماسک بزن", engine::Clock::Now().AddDays(1), kChannelId);
}

void NotificationManager::WriteState(nlohmann::ordered_json& out) const {
  out["hasService"] = notificationService != nullptr;
}
