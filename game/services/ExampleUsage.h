#pragma once
#include "engine/core/Component.h"

class SetAlarm;

// Asks the alarm component for its alarm once, at start.
class ExampleUsage : public engine::Component {
  ENGINE_COMPONENT(ExampleUsage)
 public:
  SetAlarm* setAlarm = nullptr;  // scene-set
  int hour = 10;
  int minute = 0;
  void Start() override;
};
