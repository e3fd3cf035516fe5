/*
 * Requests the alarm for 10:00 unless the fields were changed; a null setAlarm skips it.
 */
#include "game/services/ExampleUsage.h"

#include "game/services/SetAlarm.h"

void ExampleUsage::Start() {
  if (setAlarm) setAlarm->SetNotification(hour, minute);
}
