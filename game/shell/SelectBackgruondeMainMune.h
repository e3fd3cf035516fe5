#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Chooses the main-menu background by level.
class SelectBackgruondeMainMune : public engine::Component {
  ENGINE_COMPONENT(SelectBackgruondeMainMune)
 public:
  void ChangeBackgroundMainMune(int32_t levelnumber);
};
