#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/crossword/InformtionCrosswordLevel.h"

// Keeps the crossword levels loaded for the scene's lifetime; components
// refer to them, the scene owns them through this holder.
class CrosswordAsset : public engine::Component {
  ENGINE_COMPONENT_NOCLONE(CrosswordAsset)
 public:
  std::unique_ptr<InformtionCrosswordLevel> levels = std::make_unique<InformtionCrosswordLevel>();
};
