#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Button;
}  // namespace engine
class AudioGame;
class ContorllerLevel;
class ManagerLevel;
class ManagerSlot;
class TutorialGame;
class WheelOfLuck;
class Progress;

// The shell's small controls and dialogs: the level page's settings toolbar,
// the music and sound switches, the exit-level dialog with the way back to
// the main menu, the close-game dialog of the back key, the lucky-wheel
// panel shortly after start, the close buttons of the low-coin message and
// of the extra-word panel, and the contact page. The handlers are bound to
// buttons by the scene builder.
class ButtonSetting : public engine::Component {
  ENGINE_COMPONENT(ButtonSetting)
 public:
  engine::GameObject* settingButton = nullptr;
  engine::GameObject* settingButtonBack = nullptr;
  engine::GameObject* toolbar = nullptr;
  engine::Button* musicButton = nullptr;
  engine::Button* SoundButton = nullptr;
  engine::GameObject* banMusicButton = nullptr;
  engine::GameObject* banSoundButton = nullptr;
  engine::GameObject* pageLevelGame = nullptr;
  engine::GameObject* pageMainMeun = nullptr;
  engine::GameObject* exitLevel = nullptr;
  engine::GameObject* panleMassegeLowCoin = nullptr;
  engine::GameObject* pageMassegeLowCoin = nullptr;
  engine::GameObject* panleCloseGame = nullptr;
  engine::GameObject* pageMassageCloseGame = nullptr;
  engine::GameObject* panleWheelOfLuck = nullptr;
  engine::GameObject* pageWheel = nullptr;
  engine::GameObject* cavesButtons = nullptr;
  bool onButton = false;
  engine::GameObject* contaut = nullptr;
  engine::GameObject* panleCoutact = nullptr;
  // Shown and hidden by the tray, the hint and the tutorial, not here.
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* moveButton = nullptr;

  // Scene-set references to the managers the dialogs reach.
  AudioGame* audioGame = nullptr;
  ContorllerLevel* contorllerLevel = nullptr;
  ManagerLevel* managerLevel = nullptr;
  ManagerSlot* managerSlot = nullptr;
  TutorialGame* tutorialGame = nullptr;
  WheelOfLuck* wheelOfLuck = nullptr;
  Progress* progress = nullptr;

  // Opens the wheel panel a second after start, unless today is paid.
  void Start() override;
  // The back key.
  void Update() override;

  // The tray's move or a tutorial guide closed the toolbar.
  void ToolbarClosed() { onButton = false; }
  void ActiveButtonsSetting();
  void DeactiveButtonsSetting();
  void OnBanMusic();
  void OffBanMusic();
  void OnBanSound();
  void OffBanSound();
  void ExitLevel();
  void ButtonYesExitLevel();
  void ButtonNoExitLevel();
  void NoButton();
  void CloseCommandLevel();
  void CloseGame();
  void ButtonYesCloseGame();
  void ButtonNoCloseGame();
  void ClosePanleMassegeLowCoin();
  void ButtonClosePanelAdditionalWords();
  void OpenPageContaut();
  void ClosePageContaut();

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;
};
