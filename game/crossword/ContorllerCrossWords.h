#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
  // The furthest crossword the player has reached: every one up to it can
  // be opened again; the next one opens once the one shown is solved.
  int32_t reachedLevel = 0;
  // The crossword whose cells the grid shows.
  int32_t gridLevel = 0;

  static constexpr const char* kSaveKey = "SaveCrossword";

  // A solved crossword pays kRewardPerWord coins for each of its words,
  // once: the crosswords paid are stored with the found words.
  static constexpr int32_t kRewardPerWord = 10;
  std::vector<bool> rewarded;  // by level index
  // Raised once per crossword, when its last word is found, with the level
  // index and the coins it pays; the scene pays them into the progress and
  // shows the celebration.
  engine::Event<int32_t, int32_t> onCrosswordSolved;
  int32_t RewardFor(int levelnumber) const;
  bool Rewarded(int levelnumber) const;
  // Words of crossword `levelnumber` were just found: stored at once; the
  // one that solves it also marks its reward paid (in the same save) and
  // raises onCrosswordSolved.
  void WordsFound(int levelnumber);

  void Awake() override { GetGameDataFromDatabase(); }
  // The stored place and found words first, then the grid for that place.
  void Start() override;

  void GetGameDataFromDatabase();
  void GenerateGrid(int levelnumber);

  // Shows crossword `levelnumber` on the grid that is already built (the
  // cells of the one before are cleared) and makes it the one typed into.
  void ShowLevel(int levelnumber);
  bool LevelSolved(int levelnumber) const;
  bool CanGoNext() const;
  bool CanGoPrevious() const { return levelNumber > 0; }
  // Bound to the next and previous buttons; nothing happens when the move
  // is not open.
  void NextLevel();
  void PreviousLevel();

  // The place, the furthest crossword reached and every crossword's found
  // words, stored at once; read back when the scene starts.
  void SaveProgress() const;
  void LoadProgress();

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }
};
