#pragma once
#include "engine/core/Component.h"
#include "game/crossword/InformtionCrosswordLevel.h"

// Holds the crossword levels for the crossword scene (set by its builder).
// Nothing reads it back: the controller gets the levels handed to it.
class InformtiomLevel : public engine::Component {
  ENGINE_COMPONENT(InformtiomLevel)
 public:
  InformtionCrosswordLevel* crosswordLevel = nullptr;  // scene-set
};
