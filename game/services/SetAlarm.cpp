#include "game/services/SetAlarm.h"

void SetAlarm::SetNotification(int hour, int minute) {
  // The desktop has no alarm service and the alarm is never armed anywhere,
  // so the time is not used.
  (void)hour;
  (void)minute;
  ++requests;
}
