#pragma once
#include <string>

namespace engine {
class Scene;
}

// What the game scene is built from.
struct GameConfig {
  std::string levelsPath;  // the level database file
  std::string dataDir;     // the persistent data folder
};

// Builds the game scene: objects named after the fields that refer to them,
// components added in the order their steps must run. Throws LevelFileError
// when the level file cannot be used.
void BuildGameScene(engine::Scene& scene, const GameConfig& config);
