#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/data/InformtionWordsGame.h"

// Keeps the level database loaded for the scene's lifetime; components refer
// to it, the scene owns it through this holder.
class LevelDatabaseAsset : public engine::Component {
  ENGINE_COMPONENT_NOCLONE(LevelDatabaseAsset)
 public:
  std::unique_ptr<InformtionWordsGame> database;
};
