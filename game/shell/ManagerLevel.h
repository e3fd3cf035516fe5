#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

// The level flow and the main menu. Only what the level controller needs of
// it so far: the start button's label.
class ManagerLevel : public engine::Component {
  ENGINE_COMPONENT(ManagerLevel)
 public:
  engine::Text* textBtnStart = nullptr;
};
