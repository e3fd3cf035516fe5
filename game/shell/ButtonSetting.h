#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/save/ProgressTransfer.h"
#include "game/shell/SoundSettings.h"

namespace engine {
class GameObject;
class Button;
class Clipboard;
class FileExchange;
class InputField;
class Text;
}  // namespace engine
class AudioGame;
class ContorllerLevel;
class ManagerLevel;
class ManagerSlot;
class TutorialGame;
class WheelOfLuck;
class Progress;

// The shell's small controls and dialogs: the level page's settings toolbar,
// the music and sound switches (kept from one run to the next), the
// exit-level dialog with the way back to the main menu (also raised by the
// back key in a level), the close-game dialog of the back key on the menu,
// the lucky-wheel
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
  // The warning in the close-game box that progress still waits to be saved.
  engine::GameObject* closeGameUnsaved = nullptr;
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

  // The switches as the player left them. Music plays while both are on;
  // sound off silences everything the game plays, whatever the music
  // switch says, and leaves that switch as it is.
  SoundSettings soundSettings;

  // Opens the wheel panel a second after start, unless today is paid.
  void Start() override;
  // The back key.
  void Update() override;

  // Reads the switches from the store and sets the volumes and marks by
  // them; the scene builder calls it once every source is in the scene, so
  // that nothing is heard before.
  void ApplyStoredSettings();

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

  // --- Progress transfer (ButtonSettingTransfer.cpp) ---------------------
  // From the main menu: the player's progress as a code to copy or a file to
  // keep, and a code pasted (or a file read) to bring it in, after a question;
  // the game then starts again on what came in.
  engine::GameObject* panleTransfer = nullptr;       // the pages' backdrop
  // The daily puzzle's month calendar, closed by the back key.
  engine::GameObject* pageCalendar = nullptr;
  engine::GameObject* pageTransfer = nullptr;        // the four choices
  engine::GameObject* pageExportCode = nullptr;      // the code and its copy button
  engine::Text* textTransferCode = nullptr;
  engine::Text* textExportNote = nullptr;            // copied, or where the file went
  engine::GameObject* pageImportCode = nullptr;      // the field to paste into
  engine::InputField* inputTransferCode = nullptr;
  engine::Text* textImportMessage = nullptr;         // what is wrong with what came in
  engine::GameObject* pageImportConfirm = nullptr;   // the question before replacing
  engine::Text* textImportConfirm = nullptr;
  // The platform's; none: the code is shown to copy by hand, files are kept
  // in the data folder.
  engine::Clipboard* clipboard = nullptr;
  engine::FileExchange* files = nullptr;

  void OpenTransferPage();
  void CloseTransferPage();
  void ShowExportCode();
  void CopyExportCode();
  void ExportFile();
  void OpenImportCode();
  void PasteImportCode();
  void ImportFile();
  // Reads the field: a fault is named under it, a good code asks first.
  void CheckImportCode();
  void ButtonYesImport();
  void ButtonNoImport();

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  // The volumes and marks by `soundSettings`.
  void ApplySoundSettings();
  // Sets a switch, shows it and stores it.
  void SetSwitches(SoundSettings to);
  // A level is in play with nothing over it that has its own way out.
  bool LevelInPlayUncovered() const;

  // Progress transfer.
  void ShowTransferPage(engine::GameObject* page);
  void ShowImportMessage(const std::u16string& message, bool fault);
  // Asks the question for `parsed` (or names its fault).
  void AskImport(progress_transfer::Parsed parsed);
  void TakePickedFile();
  nlohmann::ordered_json TransferState() const;
  std::string exportedCode_;
  // The texts shown, in reading order (the labels hold them shaped).
  std::u16string exportNote_, importMessage_, confirmText_;
  std::optional<progress_transfer::Parsed> pendingImport_;
  bool waitingForFile_ = false;
 private:
  bool backKeyUsed_ = false;  // the back key closed a page and is still held
};
