#include "game/shell/ButtonSetting.h"

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/StageLabel.h"
#include "game/save/Progress.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ManagerLevel.h"
#include "game/tutorial/TutorialGame.h"
#include "game/wheel/WheelPanel.h"

using engine::Tween;
using engine::Vec3;

namespace {

void Show(engine::GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}

void Enable(engine::Button* button, bool value) {
  if (button) button->interactable = value;
}

void SetVolume(engine::AudioSource* source, float volume) {
  if (source) source->volume = volume;
}

void PlayClick(AudioGame* audio) {
  if (audio && audio->audioSourceClickButton) audio->audioSourceClickButton->Play();
}

void PlayMenuMusic(AudioGame* audio) {
  if (audio && audio->audioSourceMainMeun) audio->audioSourceMainMeun->Play();
}

// The level flow's start and free-coin buttons come back with the menu.
void ShowMenuButtons(ManagerLevel* flow) {
  if (flow) {
    Show(flow->buttonLevel, true);
    Show(flow->buttonCoinFree, true);
  }
}

// A slide whose completion hides the object; it stays quiet when the object
// goes with the scene first.
void SlideLocalYThenHide(engine::GameObject* obj, float y, float seconds) {
  if (!obj) return;
  std::weak_ptr<void> life = obj->LifeToken();
  Tween::MoveLocalY(*obj, y, seconds).OnComplete([obj, life] {
    if (!life.expired()) obj->SetActive(false);
  });
}

}  // namespace

void ButtonSetting::Start() {
  StartRoutine(wheel_panel::OpenAfterStart(wheelOfLuck, panleWheelOfLuck, pageWheel));
}

void ButtonSetting::Update() {
  TakePickedFile();
  CloseGame();
}

// --- Toolbar -----------------------------------------------------------------

void ButtonSetting::ActiveButtonsSetting() {
  PlayClick(audioGame);
  if (onButton) return;
  Show(settingButtonBack, true);
  Show(settingButton, false);
  if (toolbar) Tween::Scale(*toolbar, Vec3{1, 1, 0}, 0.75f);
  if (settingButtonBack) Tween::Scale(*settingButtonBack, Vec3{1, 1, 0}, 0.75f);
  onButton = true;
}

void ButtonSetting::DeactiveButtonsSetting() {
  PlayClick(audioGame);
  if (!onButton) return;
  if (toolbar) Tween::Scale(*toolbar, Vec3{0, 0, 0}, 0.5f);
  Show(settingButton, true);
  Show(settingButtonBack, false);
  onButton = false;
}

// --- Music and sound ---------------------------------------------------------

// Each switch shows what it is, whatever the other one is: the crossed-out
// mark lies over a switch that is off, and the switch under it is disabled.
void ButtonSetting::OnBanMusic() { SetSwitches({false, soundSettings.sound}); }
void ButtonSetting::OffBanMusic() { SetSwitches({true, soundSettings.sound}); }
void ButtonSetting::OnBanSound() { SetSwitches({soundSettings.music, false}); }
void ButtonSetting::OffBanSound() { SetSwitches({soundSettings.music, true}); }

void ButtonSetting::ApplyStoredSettings() {
  soundSettings = SoundSettings::Load();
  ApplySoundSettings();
}

void ButtonSetting::SetSwitches(SoundSettings to) {
  soundSettings = to;
  ApplySoundSettings();
  soundSettings.Store();
}

void ButtonSetting::ApplySoundSettings() {
  const SoundSettings& s = soundSettings;
  Show(banMusicButton, !s.music);
  Enable(musicButton, s.music);
  Show(banSoundButton, !s.sound);
  Enable(SoundButton, s.sound);

  // Every source of the scene is a sound, the three musics among them, so
  // that none is missed by the sound switch.
  const engine::AudioSource* musics[3] = {};
  if (AudioGame* audio = audioGame)
    musics[0] = audio->audioSourceMainMeun, musics[1] = audio->audioGamePlay, musics[2] = audio->audioSourceMusicWin;
  for (engine::Component* c : gameObject().scene().Components()) {
    auto* source = dynamic_cast<engine::AudioSource*>(c);
    if (!source) continue;
    const bool music = source == musics[0] || source == musics[1] || source == musics[2];
    SetVolume(source, s.sound && (s.music || !music) ? 1.f : 0.f);
  }
}

// --- Exit-level dialog -------------------------------------------------------

void ButtonSetting::ExitLevel() {
  if (ManagerLevel* flow = managerLevel) Show(flow->canvesScroe, false);
  Show(panleCloseGame, true);
  Show(exitLevel, true);
  if (exitLevel) Tween::MoveLocalY(*exitLevel, 1, 0.5f);
}

void ButtonSetting::ButtonNoExitLevel() {
  PlayClick(audioGame);
  // The toolbar comes back when the dialog was raised from it (the back key
  // raises it with the toolbar closed).
  if (toolbar && onButton) Tween::Scale(*toolbar, Vec3{1, 1, 1}, 0.75f);
  SlideLocalYThenHide(exitLevel, 1000, 0.5f);
  Show(panleCloseGame, false);
  // The level goes on, with its coin counter.
  if (ManagerLevel* flow = managerLevel) Show(flow->canvesScroe, true);
}

void ButtonSetting::NoButton() {
  SlideLocalYThenHide(exitLevel, 1500, 0.5f);
  Show(panleCloseGame, false);
}

void ButtonSetting::ButtonYesExitLevel() {
  PlayClick(audioGame);
  if (toolbar) Tween::Scale(*toolbar, Vec3{0, 0, 0}, 0.35f);
  // The reset below turns both back.
  Show(settingButtonBack, true);
  Show(settingButton, false);
  CloseCommandLevel();
  SlideLocalYThenHide(exitLevel, 1000, 0.3f);
  Show(panleCloseGame, false);
  Show(cavesButtons, false);
  ShowMenuButtons(managerLevel);
  PlayMenuMusic(audioGame);
}

void ButtonSetting::CloseCommandLevel() {
  ContorllerLevel* controller = contorllerLevel;
  ManagerLevel* flow = managerLevel;

  PlayClick(audioGame);
  if (flow) Show(flow->canvesScroe, false);
  if (flow) flow->ClearBoardAndTray();
  // A day's board is left: the campaign's level is what opens next.
  if (controller) controller->CloseDay();
  if (flow && flow->textBtnStart && controller)
    flow->textBtnStart->text = StageLabel(controller->levelNumber);
  Show(pageLevelGame, false);
  Show(pageMainMeun, true);
  Show(settingButtonBack, false);
  Show(settingButton, true);
  onButton = false;
  // The next opening of the level rebuilds its board and tray.
  if (controller) controller->cilckButtonClose = true;
  NoButton();
  if (toolbar) Tween::Scale(*toolbar, 0.f, 0.2f);
  ShowMenuButtons(managerLevel);
  // The menu shows the coins too.
  if (flow) Show(flow->canvesScroe, true);
  // The level's music ends with the level; only the menu's plays on.
  if (AudioGame* audio = audioGame; audio && audio->audioGamePlay) audio->audioGamePlay->Stop();
  PlayMenuMusic(audioGame);
  Show(cavesButtons, false);
  if (TutorialGame* tutorial = tutorialGame) tutorial->CloseEveryGuide();
}

// --- Close-game dialog -------------------------------------------------------

bool ButtonSetting::LevelInPlayUncovered() const {
  auto shown = [](const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); };
  if (!shown(pageLevelGame)) return false;
  // A dialog, the win page or a panel over the level is left with its own
  // buttons.
  if (shown(panleCloseGame) || shown(panleMassegeLowCoin) || shown(panleWheelOfLuck) || shown(panleCoutact))
    return false;
  if (const ContorllerLevel* controller = contorllerLevel)
    if (shown(controller->canvasWinPage) || shown(controller->panleAdditionalWords)) return false;
  return true;
}

void ButtonSetting::CloseGame() {
  auto shown = [](const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); };
  // A press of the back key that closed a page does nothing more while it
  // is held (it would ask to close the game next).
  if (backKeyUsed_) {
    if (!engine::Input::GetKey(engine::KeyCode::Escape)) backKeyUsed_ = false;
    return;
  }
  // The progress pages are left by the back key as by their close button.
  if (shown(panleTransfer)) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      CloseTransferPage();
      backKeyUsed_ = true;
    }
    return;
  }
  // So is the month's calendar.
  if (shown(pageCalendar)) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      Show(pageCalendar, false);
      backKeyUsed_ = true;
    }
    return;
  }
  // The leave-level question is answered with its own buttons.
  if (shown(panleCloseGame) && shown(exitLevel)) return;
  // In a level the back key asks whether to go back to the menu; the game
  // is closed from the menu (or from over the win page and the panels).
  if (LevelInPlayUncovered()) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ExitLevel();
    return;
  }
  if (!engine::Input::GetKey(engine::KeyCode::Escape)) return;
  Show(panleCloseGame, true);
  Show(pageMassageCloseGame, true);
  Show(closeGameUnsaved, !engine::Prefs::Waiting().empty());
  if (pageMassageCloseGame) Tween::MoveY(*pageMassageCloseGame, 1, 0.5f);
}

void ButtonSetting::ButtonNoCloseGame() {
  Show(panleCloseGame, false);
  Show(pageMassageCloseGame, false);
  if (pageMassageCloseGame) Tween::MoveY(*pageMassageCloseGame, 1500, 0.3f);
}

void ButtonSetting::ButtonYesCloseGame() {
  // Between a win and the next level the record carries the next level: the
  // win has stored it already, and a save here must not move progress back.
  if (progress) progress->StoreProgress();
  engine::App::RequestQuit();
}

// --- Small panels ------------------------------------------------------------

void ButtonSetting::ClosePanleMassegeLowCoin() {
  Show(panleMassegeLowCoin, false);
  if (pageMassegeLowCoin) Tween::ScaleY(*pageMassegeLowCoin, 0, 0.5f);
}

void ButtonSetting::ButtonClosePanelAdditionalWords() {
  PlayClick(audioGame);
  if (ContorllerLevel* controller = contorllerLevel) Show(controller->panleAdditionalWords, false);
}

// --- Contact page ------------------------------------------------------------

void ButtonSetting::OpenPageContaut() {
  Show(contaut, true);
  Show(panleCoutact, true);
  if (contaut) Tween::MoveLocalY(*contaut, 0, 0.5f);
}

void ButtonSetting::ClosePageContaut() {
  if (!contaut) {
    Show(panleCoutact, false);
    return;
  }
  // The page goes at once, the backdrop when the page is out of sight.
  contaut->SetActive(false);
  engine::GameObject* backdrop = panleCoutact;
  std::weak_ptr<void> life = backdrop ? backdrop->LifeToken() : std::weak_ptr<void>();
  Tween::MoveLocalY(*contaut, 1000, 0.5f).OnComplete([backdrop, life] {
    if (!life.expired()) backdrop->SetActive(false);
  });
}

void ButtonSetting::WriteState(nlohmann::ordered_json& out) const {
  auto shown = [](const engine::GameObject* obj) { return obj && obj->activeSelf(); };
  out["onButton"] = onButton;
  out["toolbarScale"] = toolbar ? toolbar->transform().localScale.x : 0.f;
  out["musicOff"] = shown(banMusicButton);
  out["soundOff"] = shown(banSoundButton);
  out["musicButton"] = musicButton && musicButton->interactable;
  out["soundButton"] = SoundButton && SoundButton->interactable;
  const engine::Button* hint = hintButton ? hintButton->GetComponent<engine::Button>() : nullptr;
  out["hintButton"] = hint && hint->interactable;
  out["exitLevel"] = shown(exitLevel);
  out["panleCloseGame"] = shown(panleCloseGame);
  out["pageMassageCloseGame"] = shown(pageMassageCloseGame);
  out["contaut"] = shown(contaut);
  out["panleCoutact"] = shown(panleCoutact);
  out["panleWheelOfLuck"] = shown(panleWheelOfLuck);
  out["transfer"] = TransferState();
}
