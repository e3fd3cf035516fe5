#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// A level number kept in the scene for the registry; nothing reads it.
class Level : public engine::Component {
  ENGINE_COMPONENT(Level)
 public:
  int32_t levelNumber = 0;
};
