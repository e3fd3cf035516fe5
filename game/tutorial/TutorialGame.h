#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

// Guides a new player on fixed levels: welcome pages and a swipe
// demonstration on the first level, a page after its first word, bouncing
// hands over the hint and move buttons on two later levels, and a page
// about the extra-word bank. Whether a guide runs depends only on the level
// number; nothing of it is saved.
class TutorialGame : public engine::Component {
  ENGINE_COMPONENT(TutorialGame)
 public:
  engine::GameObject* pageWelcomeOne = nullptr;
  engine::GameObject* pageWelcomeTwo = nullptr;
  engine::Animator* ashghe = nullptr;
  engine::GameObject* ashighCharcter = nullptr;
  engine::GameObject* tutorialWord = nullptr;
  engine::GameObject* tutorialBankWord = nullptr;
  engine::GameObject* panleTutorial = nullptr;
  engine::GameObject* diplayeButtonHelpeTutorialMove = nullptr;
  engine::GameObject* diplayeButtonHelpeTutorialHint = nullptr;
  engine::GameObject* Hand = nullptr;
  engine::GameObject* handOne = nullptr;
  engine::GameObject* handTwo = nullptr;
  engine::GameObject* buttonNextOne = nullptr;
  // The first level's touch gate: while the level number is 0 the tray takes
  // touch only while this is true.
  bool showTutorial = false;
  bool showMove = false;
  bool showHint = false;
  engine::GameObject* posHandStart = nullptr;
  engine::GameObject* posHandEnd = nullptr;

 private:
  bool showPagetwo = false;

 public:
  // Started by the level flow and the word check.
  void ShowPageWelcomeOne();
  void ShowTutorialBankWord();
  void ShowTutorialDiplayeButtonHelpeHint(int32_t levelNumber);
  void ShowTutorialDiplayeButtonHelpeMove(int32_t levelNumber);
  void ShowTutorialWord(int32_t count);
  void ClosePageTutorial();
  // Started by the move button's operation once it has cleared showMove.
  engine::Routine HandButtonHelp();

  // Bound to the pages' controls.
  void ShowPageWelcomeTwo();
  void OffTutorialCreatedWordOne();
  void OffTutorialCreatedWordTow();
  void HandMovementToDisplayLetters();

  bool ShowingPageTwo() const { return showPagetwo; }
  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  void MoveHandDisplayLetters();
  void ShowHandButtonHelpHint();
  void ShowHandButtonHelpMove();
  void HintHandCycle();
  void MoveHandCycle();
  engine::Routine ShowButtonNextOne();
  engine::Routine OpenHintHelp();
  engine::Routine OpenMoveHelp();
  engine::Routine MovePanle();
  // The tray letter at index 2, shown or hidden; nothing when the tray holds
  // fewer letters.
  void ShowThirdLetter(bool value);
  // Hides the settings buttons and closes the toolbar.
  void HideSettings();
  void SetTrayTouch(bool on);
};
