#pragma once
#include <vector>

#include "engine/core/Math.h"
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

// Guides a new player on fixed levels: welcome pages and a swipe
// demonstration on the first level, a page after its first word, bouncing
// hands over the hint and move buttons on two later levels, and a page
// about the extra-word bank. Whether a guide runs depends only on the level
// number; nothing of it is saved. A player may ask to see it again: the
// first level's guides then run over the level in play.
class ContorllerLevel;
class CreatWordsLevel;

class TutorialGame : public engine::Component {
  ENGINE_COMPONENT(TutorialGame)
 public:
  engine::GameObject* pageWelcomeOne = nullptr;
  engine::GameObject* pageWelcomeTwo = nullptr;
  engine::Animator* ashghe = nullptr;
  engine::GameObject* ashighCharcter = nullptr;
  // One owl at a time: the corner owl steps aside while the tutorial's own
  // owl is on show.
  void LateUpdate() override;
  // The hand's places for tracing the level's first word.
  std::vector<engine::Vec3> FirstWordPath() const;
  engine::GameObject* tutorialWord = nullptr;
  engine::GameObject* tutorialBankWord = nullptr;
  // The first word's page line about the first level's third letter, which
  // a level played again does not hide.
  engine::GameObject* thirdLetterLine = nullptr;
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

  // Scene-set references: the level the guides follow, the word count, the
  // buttons they show and hide, and the page that tells a level is open.
  ContorllerLevel* contorllerLevel = nullptr;
  CreatWordsLevel* creatWordsLevel = nullptr;
  engine::GameObject* settingButton = nullptr;
  engine::GameObject* settingButtonBack = nullptr;
  engine::GameObject* toolbar = nullptr;
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* moveButton = nullptr;
  engine::GameObject* pageGameLevel = nullptr;
  // Raised when a guide has closed the settings' toolbar.
  engine::Event<> onToolbarClosed;

 private:
  bool showPagetwo = false;

 public:
  // The move button dealt the tray anew: a waiting move help shows its hand.
  void LettersRotated();
  // The player asked to see the tutorial again: the welcome pages, the
  // swipe shown by the hand and the first word's page run over the level in
  // play, now when it is on screen (true) or when it next opens (false).
  bool PlayAgain();
  bool PlayingAgain() const { return replaying_; }
  // Started by the level flow and the word check.
  void ShowPageWelcomeOne();
  void ShowTutorialBankWord();
  void ShowTutorialDiplayeButtonHelpeHint(int32_t levelNumber);
  void ShowTutorialDiplayeButtonHelpeMove(int32_t levelNumber);
  void ShowTutorialWord(int32_t count);
  void ClosePageTutorial();
  // The level is left (back to the menu, or on to the next level): every
  // guide goes at once, nothing it hid stays hidden, and nothing of it opens
  // later.
  void CloseEveryGuide();
  // Started by the move button's operation once it has cleared showMove.
  engine::Routine HandButtonHelp();

  // Bound to the pages' controls.
  void ShowPageWelcomeTwo();
  void OffTutorialCreatedWordOne();
  void OffTutorialCreatedWordTow();
  void HandMovementToDisplayLetters();
  // The first-word page's close button: the whole tutorial closes, unless
  // welcome page one came up after the word and still waits to be turned;
  // then only the first-word page goes and the tray takes touch again.
  void CloseTutorialWord();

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
  void HideSettingsButtons();
  void SetTrayTouch(bool on);
  void ShowHintButton(bool value);
  void ShowMoveButton(bool value);
  // The first level's guides run: on the first level, or played again.
  bool FirstLevelGuides() const;
  void EndReplay();
  bool replaying_ = false;
  // Played again, the next word found has the first word's page.
  bool replayAwaitsWord_ = false;
  // True while a page or a button help is on screen.
  bool AnyGuideUp() const;
  // Shows again whatever the guides hid: the third tray letter, the settings
  // button (with the toolbar closed), the hint and move buttons and the
  // tray's touch.
  void GiveBackHidden();
  // The found words reach the level's word count: the level is won.
  bool LevelComplete(int32_t count) const;
  // A guide may open only over the level page, not after the player has
  // left it for the menu.
  bool LevelOnScreen() const;
  // The level in play, or -1 without a level controller.
  int32_t CurrentLevel() const;

  // What the guides have hidden and not shown again yet.
  struct Held {
    bool thirdLetter = false;
    bool settings = false;
    bool hintButton = false;
    bool moveButton = false;
    bool trayTouch = false;
  } held_;
  // The hint help waits its second until the hint button is used.
  bool hintHelpWaiting_ = false;
};
