#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/DataAdditionalWord.h"
#include "game/data/DeepCopy.h"
#include "game/save/DataWords.h"
#include "game/play/WordCheck.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class AudioSource;
}  // namespace engine
class ContorllerLevel;
class ManagerSlot;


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
  // word and the found-word sound.
  ContorllerLevel* contorllerLevel = nullptr;
  ManagerSlot* managerSlot = nullptr;
  engine::AudioSource* audioCreatWord = nullptr;
  // A level word is found (the count of found words): the tutorial's prompt.
  engine::Event<int32_t> onLevelWordFound;

  // Judges a released swipe and starts what follows.
  WordCheck CheckCorrectWord(const std::u16string& word, int32_t levleNumber, int32_t seasonGame);
  // Every letter of the word in board row `row` shows through hints: the
  // word is found as a swiped one is (count, record, reveal, win check).
  void TakeWordRevealedByHints(int32_t row);
  void ShowParticle();
  // The notice that a word was found before (a board word or a bonus word).
  void ShowRepeatNotice();
  void AddAdditionaWordLevel();

  template <class T>
  static auto DeepCopy(const T& item) {
    return DeepCopyGraph(item);
  }

  bool HasState() const override { return true; }

 private:
  // A board word found for the first time, in row k: counted, stored (with
  // the win when it is the level's last), marked in the working copy and
  // revealed on the board, whose reveal runs the win check.
  void TakeBoardWord(size_t k, const std::u16string& word, int32_t levleNumber);

 public:
  void WriteState(nlohmann::ordered_json& out) const override;
};
