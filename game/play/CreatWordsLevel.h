#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/DataAdditionalWord.h"
#include "game/data/DeepCopy.h"
#include "game/save/DataWords.h"

namespace engine {
class GameObject;
class Transform;
class Image;
}  // namespace engine
class ContorllerLevel;
class ManagerSlot;
class AudioGame;
class TutorialGame;

// What a released swipe turned out to be. The numbers are those the state
// dump shows (`tureWord`) and the scripts expect, so they never change.
enum WordCheck : int32_t {
  kWordNotChecked = 0,   // no swipe judged yet
  kWordNewOnBoard = 1,   // a level word not found before: it goes on the board
  kWordNotInLevel = 2,   // nothing of this level
  kWordFoundBefore = 3,  // a level word found before: the repeat notice
  kWordNewInBank = 4,    // an extra word not found before: it goes into the bank
};

// The word check: judges a released swipe against the level and starts what
// follows (reveal, storing, bank).
class CreatWordsLevel : public engine::Component {
  ENGINE_COMPONENT(CreatWordsLevel)
 public:
  int32_t count = 0;

 private:
  WordCheck tureWord = kWordNotChecked;

 public:
  bool win = false;

 private:
  std::vector<std::shared_ptr<DataWords>> dataWords;

 public:
  engine::Image* panleMassege = nullptr;
  std::vector<std::shared_ptr<DataAdditionalWord>> listAdditionaWords;

 private:
  bool repeat = false;

 public:
  engine::GameObject* particleBankWord = nullptr;
  engine::Transform* PosparticleBankWord = nullptr;

  // Scene-set references: the level in play, the board that shows a found
  // word, the found-word sound and the tutorial's word prompts.
  ContorllerLevel* contorllerLevel = nullptr;
  ManagerSlot* managerSlot = nullptr;
  AudioGame* audioGame = nullptr;
  TutorialGame* tutorialGame = nullptr;

  // Judges a released swipe and starts what follows.
  WordCheck CheckCorrectWord(const std::u16string& word, int32_t levleNumber, int32_t seasonGame);
  void ShowParticle();
  void AddAdditionaWordLevel();

  template <class T>
  static auto DeepCopy(const T& item) {
    return DeepCopyGraph(item);
  }

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;
};
