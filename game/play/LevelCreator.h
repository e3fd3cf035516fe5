#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The level maker's component as the game sees it: the tray keeps the world
// positions of its letters here, in letter order, and deals them out again
// when the letters are shuffled.
class LevelCreator : public engine::Component {
  ENGINE_COMPONENT(LevelCreator)
 public:
  std::vector<engine::Vec2> posLetterInTary;
};
