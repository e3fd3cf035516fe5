#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/crossword/InformtionCrosswordLevel.h"

namespace engine {
class GameObject;
}

// The crossword's controller: a working copy of the levels for the word
// checks and the 80-cell grid (10 rows of 8) with the level's cells lit.
class ContorllerCrossWords : public engine::Component {
  ENGINE_COMPONENT(ContorllerCrossWords)
 public:
  static constexpr int kRows = 10;
  static constexpr int kColumns = 8;
  static constexpr int kCells = kRows * kColumns;

  InformtionCrosswordLevel* informtionCrosswordLevel = nullptr;  // scene-set
  std::vector<std::shared_ptr<DataCrosswordLevel>> dataCrosswordLevel;
  engine::GameObject* cellPrefab = nullptr;  // scene-set
  std::vector<engine::GameObject*> lettersSprite;
  engine::GameObject* table = nullptr;  // scene-set
  int32_t levelNumber = 0;              // scene-set

  void Awake() override { GetGameDataFromDatabase(); }
  void Start() override { GenerateGrid(0); }

  void GetGameDataFromDatabase();
  void GenerateGrid(int levelnumber);

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }
};
