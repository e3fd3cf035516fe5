#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/data/LevelFile.h"

// Keeps the level file open for the scene's lifetime: its tables are the
// database the components refer to, its levels are read as they are built.
class LevelDatabaseAsset : public engine::Component {
  ENGINE_COMPONENT_NOCLONE(LevelDatabaseAsset)
 public:
  std::unique_ptr<LevelFile> file;
};
