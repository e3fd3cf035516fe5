#pragma once
#include <string>

namespace engine {
class Scene;
}

struct GameConfig {
  std::string levelsPath;  // empty: the shipped pack
  std::string dataDir;
  // The program that shows a due reminder on the desktop; empty in headless
  // runs, which must not pop up notifications.
  std::string notifier = "notify-send";
};

// The shipped level pack.
std::string DefaultLevelsPath();

// Fills an empty scene with the game. Loads the level file first and throws
// LevelFileError (naming the file and the first problem) before creating
// anything when it is missing, not JSON or of the wrong shape. The
// preference store is expected to be installed already.
void BuildGameScene(engine::Scene& scene, const GameConfig& config);
