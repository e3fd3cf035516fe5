/*
 * Logs one fixed line per broadcast; neither pointer is read, so both may be null.
 */
#include "game/services/AlarmReceiver.h"

#include "engine/core/Log.h"

void AlarmReceiver::onReceive(const BroadcastContext* context, const BroadcastIntent* intent) {
  (void)context;
  (void)intent;
  engine::Log::Info("Received alarm broadcast");
}
