#pragma once
#include <string>
#include <utility>

#include "engine/device/DeviceServices.h"

namespace engine {
class Scene;
}

struct GameConfig {
  GameConfig(std::string levels = {}, std::string data = {})
      : levelsPath(std::move(levels)), dataDir(std::move(data)) {}
  std::string levelsPath;  // empty: the shipped pack
  // The daily puzzle's boards; empty: "daily.json" beside the level file,
  // when there is one (without one the menu offers no daily puzzle).
  std::string dailyPath;
  std::string dataDir;
  // The program that shows a due reminder on the desktop; empty (tests,
  // headless runs) shows none.
  std::string notifier;
  // What the platform does its own way (the browser); empty: the desktop's.
  engine::DeviceServices device;
};

// The shipped level pack.
std::string DefaultLevelsPath();

// Fills an empty scene with the game. Loads the level file first and throws
// LevelFileError (naming the file and the first problem) before creating
// anything when it is missing, not JSON or of the wrong shape. The
// preference store is expected to be installed already.
void BuildGameScene(engine::Scene& scene, const GameConfig& config);
