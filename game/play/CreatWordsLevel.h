#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/LevelCore.h"
#include "game/core/WordCheck.h"
#include "game/data/DataAdditionalWord.h"
#include "game/data/DeepCopy.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class AudioSource;
}  // namespace engine
class ContorllerLevel;
class ManagerSlot;

// The word check's view: a released swipe goes to the level core, which
// judges it; this shows what came of it (the label's colour, the found-word
// sound, the board's reveal, the flight to the bank, the repeat notice) and
// keeps the bank's waiting words.
class CreatWordsLevel : public engine::Component {
  ENGINE_COMPONENT(CreatWordsLevel)
 public:
  // Board words found on the board in play (the core's count, shown).
  int32_t count = 0;

 private:
  WordCheck tureWord = kWordNotChecked;

 public:
  // The board in play is won.
  bool win = false;
  engine::Image* panleMassege = nullptr;
  // The bank's words found and not yet turned into coins.
  std::vector<std::shared_ptr<DataAdditionalWord>> listAdditionaWords;
  engine::GameObject* particleBankWord = nullptr;
  engine::Transform* PosparticleBankWord = nullptr;

  // Scene-set references: the level in play, the board that shows a found
  // word and the found-word sound.
  ContorllerLevel* contorllerLevel = nullptr;
  ManagerSlot* managerSlot = nullptr;
  engine::AudioSource* audioCreatWord = nullptr;
  // A level word is found (the count of found words): the tutorial's prompt.
  engine::Event<int32_t> onLevelWordFound;

  // Judges a released swipe (through the core) and shows the outcome.
  WordCheck CheckCorrectWord(const std::u16string& word, int32_t levleNumber, int32_t seasonGame);
  // The core's events, shown.
  void ShowRowFound(const LevelCore::FoundRow& found);
  void ShowBonusWord();
  void ShowParticle();
  // The notice that a word was found before (a board word or a bonus word).
  void ShowRepeatNotice();
  void AddAdditionaWordLevel();

  template <class T>
  static auto DeepCopy(const T& item) {
    return DeepCopyGraph(item);
  }

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;
};
