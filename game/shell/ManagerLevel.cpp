/*
 * Switches the game between the menu, a campaign level and a daily board by showing and hiding
 * scene objects and having the controller and the board build their parts. controller->levelNumber
 * is the place in the campaign: OpenLevel builds that level, and PickingTable moves the number on
 * behind the clouds. Both go the same way: the board is placed, the tray is set up, the words are
 * laid out, and WinCheck comes after that. A daily board goes through OpenDay and LeaveDay
 * instead, which leave levelNumber alone here.
 */
#include "game/shell/ManagerLevel.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/shell/AudioGame.h"
#include "game/shell/CloudManager.h"
#include "game/play/StageLabel.h"
#include "game/tutorial/TutorialGame.h"

using engine::Tween;
using engine::WaitForSeconds;

namespace {

// References left unset in the scene are passed over, so callers need no check of their own.
void Show(engine::GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}

void StopMenuMusicPlayLevelMusic(AudioGame* audio) {
  if (!audio) return;
  if (audio->audioSourceMainMeun) audio->audioSourceMainMeun->Stop();
  if (audio->audioGamePlay) audio->audioGamePlay->Play();
}

void TutorialPrompts(TutorialGame* tutorial, int32_t levelNumber) {
  if (!tutorial) return;
  tutorial->ShowTutorialDiplayeButtonHelpeMove(levelNumber);
  tutorial->ShowTutorialDiplayeButtonHelpeHint(levelNumber);
}

}  // namespace

// Level indices start at 0: with 10 levels, 9 is the last and 10 is past it. With a count of 0,
// even index 0 is past the end.
bool ManagerLevel::PastLastLevel(int64_t n) const { return n > LevelCount() - 1; }

int64_t ManagerLevel::LevelCount() const {
  // The level file's count: the database's own list of levels stays empty,
  // its levels are read as they are built.
  return contorllerLevel ? static_cast<int64_t>(contorllerLevel->data.size()) : 0;
}

void ManagerLevel::Start() {
  if (textBtnStart && contorllerLevel) {
    // Past the last level the button names the last stage; pressing it shows
    // the final-level message.
    int32_t shown = contorllerLevel->levelNumber;
    // The count is checked first, since an empty level file would make the shown index -1. With 10
    // levels, a stored 10 is shown as 9; the controller's own number stays 10, so OpenLevel still
    // finds the end.
    if (LevelCount() > 0 && PastLastLevel(shown)) shown = static_cast<int32_t>(LevelCount() - 1);
    textBtnStart->text = StageLabel(shown);
  }
  if (creatWordsLevel) creatWordsLevel->AddAdditionaWordLevel();
}

// Sets fixed values rather than offsets, so calling it before each board gives the same place
// every time.
void ManagerLevel::PlaceBoard() {
  if (boradWords) {
    boradWords->transform().localPosition = {0, 120, 0};
    boradWords->transform().localScale = {1, 1, 1};
  }
  if (boradSlot) {
    boradSlot->transform().localPosition = {0, -14.35f, 0};
    boradSlot->transform().localScale = {1, 1, 1};
  }
}

void ManagerLevel::OpenLevel() {
  ContorllerLevel* controller = contorllerLevel;
  Show(canvesScroe, true);
  Show(buttonCoinFree, true);
  if (!controller) return;
  // The menu is left standing here: no page has been switched yet, and the message grows over it.
  if (PastLastLevel(controller->levelNumber)) {
    if (massegeFinalLevel) Tween::Scale(*massegeFinalLevel, 1.f, 1.f);
    return;
  }
  PlaceBoard();
  controller->ShowBankButton(controller->levelNumber);
  controller->InitLetterTrayLevel(controller->levelNumber);
  if (controller->textScore) controller->textScore->text = engine::ToPersianDigits(controller->coin);
  StopMenuMusicPlayLevelMusic(audioGame);
  Show(controller->trayGame, true);
  Show(buttonLevel, false);
  // Shown at the top of this method and hidden again here, so the button stays only when the
  // method returns early.
  Show(buttonCoinFree, false);
  Show(pageGameLevel, true);
  TutorialPrompts(tutorialGame, controller->levelNumber);
  level = controller->levelNumber;
  // OpenDay sets this flag after taking the campaign's board away; the words are then laid out
  // again here for the current level.
  if (controller->cilckButtonClose) {
    Show(trayLetter, true);
    Show(boradGame, true);
    Show(pageSelectLevel, false);
    if (managerSlot) managerSlot->SeparationOfLettersFromWords(level);
  } else {
    Show(contllerGame, true);
    Show(trayLetter, true);
    // The level's board and tray are drawn beneath the interface, so the menu
    // page has to go for the level to be seen.
    Show(pageSelectLevel, false);
  }
  Show(canvesButton, true);
  // The level's extra words are in the bank however the level was reached
  // (once per level), and a level found complete opens its win page.
  if (creatWordsLevel) creatWordsLevel->AddAdditionaWordLevel();
  controller->WinCheck();
  StartRoutine(ShowWelcomePage());
}

// A daily board has no next level, so the same button leads back to the menu from there.
void ManagerLevel::NextLevel() {
  if (contorllerLevel && contorllerLevel->PlayingDay()) {
    LeaveDay();
    return;
  }
  StartRoutine(MoveCloudsPickingTable());
}

void ManagerLevel::HideBoardRows(ManagerSlot& board) {
  for (LevelWord* row : board.levelWords) {
    if (!row) continue;
    row->isShowWord = false;
    for (size_t k = 0; k < row->letters.size(); ++k) {
      if (SlotLetter* cell = row->letters[k]) {
        cell->IsShowLetter = false;
        cell->haveLetter = false;
      }
      // The slot list may be shorter than the letter list, so its length is checked apart from the
      // loop's.
      if (k < row->slot.size() && row->slot[k]) row->slot[k]->sprite = board.spriteBackletter;
    }
    row->gameObject().SetActive(false);
  }
}

// Rows are only hidden and stay for the next board, while the tray's letters are destroyed. The
// controller's lists are emptied last, so that they keep no pointers to letters about to go.
void ManagerLevel::ClearBoardAndTray() {
  ContorllerLevel* controller = contorllerLevel;
  ManagerSlot* board = managerSlot;
  if (controller)
    for (engine::GameObject* letter : controller->listOfLetterInScene)
      if (letter) gameObject().scene().Destroy(letter, 0.001f);
  if (board) {
    board->DiebleShowLetter();
    HideBoardRows(*board);
  }
  if (controller) {
    controller->listOfLetterInScene.clear();
    controller->tempLetters.clear();
  }
}

// Without daily boards it returns before anything is touched. The old board is cleared before the
// controller opens the day, as clearing afterwards would also take away letters the day had added.
void ManagerLevel::OpenDay(int64_t day) {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller || !controller->HasDailyBoards()) return;
  ClearBoardAndTray();
  if (tutorialGame) tutorialGame->CloseEveryGuide();
  PlaceBoard();
  controller->OpenDay(day);
  // The campaign's board and tray are built again when its level opens.
  controller->cilckButtonClose = true;
  if (controller->textScore) controller->textScore->text = engine::ToPersianDigits(controller->coin);
  StopMenuMusicPlayLevelMusic(audioGame);
  Show(controller->trayGame, true);
  Show(buttonLevel, false);
  Show(buttonCoinFree, false);
  Show(canvesScroe, true);
  Show(pageGameLevel, true);
  Show(trayLetter, true);
  Show(boradGame, true);
  Show(contllerGame, true);
  Show(pageSelectLevel, false);
  Show(canvesButton, true);
  controller->WinCheck();
}

void ManagerLevel::LeaveDay() {
  ContorllerLevel* controller = contorllerLevel;
  if (controller) {
    Show(controller->canvasWinPage, false);
    if (controller->winPage) Tween::Scale(*controller->winPage, engine::Vec3{0, 0, 0}, 0.05f);
    Show(controller->prtecleBouseCoin, false);
  }
  // The menu is not shown here; that is left to the listeners, who are told even when there is no
  // controller.
  onLeaveDay.Invoke();
}

engine::Routine ManagerLevel::MoveCloudsPickingTable() {
  if (cloudManager) cloudManager->AnimtionClouds();
  co_await WaitForSeconds(1);  // the clouds cover the screen by now
  PickingTable();
}

void ManagerLevel::PickingTable() {
  ContorllerLevel* controller = contorllerLevel;
  ManagerSlot* board = managerSlot;
  Show(canvesScroe, true);
  Show(buttonCoinFree, true);
  if (!controller) return;
  // Levels that cannot be won are passed over.
  const int32_t next = controller->NextPlayableLevel(controller->levelNumber + 1);
  // At the end of the campaign levelNumber and the finished board stay as they are; only the
  // message appears.
  if (PastLastLevel(next)) {
    if (massegeFinalLevel) Tween::Scale(*massegeFinalLevel, 1.f, 0.05f);
    return;
  }

  // The finished level's letters go: the next level builds its own, and
  // letters only hidden would pile up in the scene level after level.
  for (engine::GameObject* letter : controller->listOfLetterInScene)
    if (letter) {
      // Hidden as well as destroyed, so that the letter is out of sight at once.
      letter->SetActive(false);
      gameObject().scene().Destroy(letter);
    }
  if (board) HideBoardRows(*board);
  Show(controller->canvasWinPage, false);
  if (controller->winPage) Tween::Scale(*controller->winPage, engine::Vec3{0, 0, 0}, 0.05f);
  Show(controller->prtecleBouseCoin, false);
  if (board) board->DiebleShowLetter();
  controller->listOfLetterInScene.clear();
  controller->tempLetters.clear();
  PlaceBoard();
  if (controller->textScore) controller->textScore->text = engine::ToPersianDigits(controller->coin);
  controller->ShowBankButton(controller->levelNumber);
  StopMenuMusicPlayLevelMusic(audioGame);
  Show(controller->trayGame, true);
  Show(canvesButton, true);
  if (tutorialGame) tutorialGame->CloseEveryGuide();

  // The number moves on only after the finished level is cleared away; the tray, the words and the
  // tutorial prompts below all read the new one.
  controller->levelNumber = next;
  controller->InitLetterTrayLevel(controller->levelNumber);
  if (board) board->SeparationOfLettersFromWords(controller->levelNumber);
  if (creatWordsLevel) creatWordsLevel->AddAdditionaWordLevel();
  controller->WinCheck();
  TutorialPrompts(tutorialGame, controller->levelNumber);
  // Going from level to level, the welcome routine starts only on reaching number 9, while
  // OpenLevel starts it whenever it opens a level.
  if (controller->levelNumber == 9) StartRoutine(ShowWelcomePage());
}

// Both guides are asked for after two seconds, and the tutorial reference is read only then.
engine::Routine ManagerLevel::ShowWelcomePage() {
  co_await WaitForSeconds(2);
  if (TutorialGame* tutorial = tutorialGame) {
    tutorial->ShowPageWelcomeOne();
    tutorial->ShowTutorialBankWord();
  }
}

void ManagerLevel::ClosePageEndLevel() {
  if (massegeFinalLevel) Tween::Scale(*massegeFinalLevel, 0.f, 1.f);
}

// The final message is opened and closed by its scale and not by its active flag, so its scale is
// what gets reported.
void ManagerLevel::WriteState(nlohmann::ordered_json& out) const {
  out["level"] = level;
  out["textBtnStart"] = textBtnStart ? engine::ToUtf8(textBtnStart->text) : std::string();
  out["menuShown"] = pageSelectLevel ? pageSelectLevel->activeSelf() : false;
  out["levelPageShown"] = pageGameLevel ? pageGameLevel->activeSelf() : false;
  out["finalMessageScale"] = massegeFinalLevel ? massegeFinalLevel->transform().localScale.x : 0.f;
}
