#include "game/tutorial/TutorialGame.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/play/Letter.h"

using engine::GameObject;
using engine::Tween;
using engine::WaitForSeconds;

namespace {

void Show(GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}

void MoveLocalY(GameObject* obj, float y, float seconds) {
  if (obj) Tween::MoveLocalY(*obj, y, seconds);
}

constexpr float kOffScreenY = -1500;

}  // namespace

void TutorialGame::LettersRotated() {
  if (!showMove) return;
  showMove = false;
  StartRoutine(HandButtonHelp());
}

int32_t TutorialGame::CurrentLevel() const { return contorllerLevel ? contorllerLevel->levelNumber : -1; }

void TutorialGame::ShowThirdLetter(bool value) {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller || controller->listOfLetterInScene.size() < 3) return;
  Show(controller->listOfLetterInScene[2], value);
  held_.thirdLetter = !value;
}

void TutorialGame::HideSettingsButtons() {
  Show(settingButton, false);
  Show(settingButtonBack, false);
  held_.settings = true;
}

void TutorialGame::HideSettings() {
  HideSettingsButtons();
  if (toolbar) Tween::Scale(*toolbar, engine::Vec3{0, 0, 0}, 0.5f);
}

void TutorialGame::SetTrayTouch(bool on) {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  for (GameObject* letter : controller->listOfLetterInScene)
    if (letter)
      if (auto* area = letter->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(on);
  held_.trayTouch = !on;
}

void TutorialGame::ShowHintButton(bool value) {
  Show(hintButton, value);
  held_.hintButton = !value;
}

void TutorialGame::ShowMoveButton(bool value) {
  Show(moveButton, value);
  held_.moveButton = !value;
}

bool TutorialGame::AnyGuideUp() const {
  for (const GameObject* page : {pageWelcomeOne, pageWelcomeTwo, tutorialWord, tutorialBankWord,
                                 diplayeButtonHelpeTutorialMove, diplayeButtonHelpeTutorialHint})
    if (page && page->activeSelf()) return true;
  return false;
}

void TutorialGame::GiveBackHidden() {
  if (held_.thirdLetter) ShowThirdLetter(true);
  if (held_.hintButton) ShowHintButton(true);
  if (held_.moveButton) ShowMoveButton(true);
  if (held_.trayTouch) SetTrayTouch(true);
  if (held_.settings) {
    // The toolbar was closed with the guide, so the button that opens it is
    // the one to show; the one that closes it would cover it and do nothing.
    Show(settingButton, true);
    Show(settingButtonBack, false);
    onToolbarClosed.Invoke();
    held_.settings = false;
  }
}

bool TutorialGame::LevelComplete(int32_t count) const {
  ContorllerLevel* controller = contorllerLevel;
  const int32_t n = CurrentLevel();
  if (!controller || n < 0 || static_cast<size_t>(n) >= controller->data.size() ||
      !controller->data[static_cast<size_t>(n)])
    return false;
  return count >= 0 && static_cast<size_t>(count) >= controller->data[static_cast<size_t>(n)]->wordslevels.size();
}

bool TutorialGame::LevelOnScreen() const {
  if (pageGameLevel && !pageGameLevel->activeSelf()) return false;
  const ContorllerLevel* controller = contorllerLevel;
  return !controller || !controller->canvasWinPage || !controller->canvasWinPage->activeSelf();
}

// Welcome page one ---------------------------------------------------------

bool TutorialGame::FirstLevelGuides() const { return CurrentLevel() == 0 || replaying_; }

bool TutorialGame::PlayAgain() {
  CloseEveryGuide();
  replaying_ = true;
  replayAwaitsWord_ = true;
  if (!pageGameLevel || !pageGameLevel->activeSelf() || !LevelOnScreen()) return false;
  ShowPageWelcomeOne();
  return true;
}

void TutorialGame::ShowPageWelcomeOne() {
  if (!FirstLevelGuides() || !LevelOnScreen()) return;
  Show(ashighCharcter, true);
  if (ashghe) ashghe->SetBool("idle 2", false);
  Show(panleTutorial, true);
  Show(pageWelcomeOne, true);
  // The first level's tray shows two of its letters first; another level
  // played again keeps its whole tray.
  if (CurrentLevel() == 0) ShowThirdLetter(false);
  if (pageWelcomeOne)
    Tween::MoveLocalY(*pageWelcomeOne, 220, 0.2f).OnComplete([this] { StartRoutine(ShowButtonNextOne()); });
  HideSettings();
}

engine::Routine TutorialGame::ShowButtonNextOne() {
  co_await WaitForSeconds(1);
  Show(buttonNextOne, true);
}

// Welcome page two and the swipe demonstration -----------------------------

void TutorialGame::ShowPageWelcomeTwo() {
  showPagetwo = true;
  Show(Hand, true);
  if (CurrentLevel() == 0) {
    ShowThirdLetter(false);
    if (creatWordsLevel && creatWordsLevel->count > 0) ShowThirdLetter(true);
  }
  if (pageWelcomeOne) {
    GameObject* page = pageWelcomeOne;
    Tween::MoveLocalY(*page, kOffScreenY, 0.3f).OnComplete([page] { page->SetActive(false); });
  }
  Show(ashighCharcter, false);
  Show(pageWelcomeTwo, true);
  if (pageWelcomeTwo) Tween::MoveLocalY(*pageWelcomeTwo, 200, 0.5f).OnComplete([this] { MoveHandDisplayLetters(); });
  HideSettingsButtons();
}

void TutorialGame::HandMovementToDisplayLetters() { MoveHandDisplayLetters(); }

// The hand's fingertip, from the middle of its picture (canvas units).
constexpr engine::Vec3 kFingertip{-8, 70, 0};

// Where the hand goes so that its fingertip is on each letter of the first
// of the level's words whose letters are all on show (the tutorial shows two
// letters first), in the order it is spelled; empty when there is none (the
// hand then keeps its old two points).
std::vector<engine::Vec3> TutorialGame::FirstWordPath() const {
  const ContorllerLevel* controller = contorllerLevel;
  GameObject* hand = Hand;
  if (!controller || !hand || !hand->parent()) return {};
  const int32_t n = controller->levelNumber;
  if (n < 0 || static_cast<size_t>(n) >= controller->data.size() || !controller->data[static_cast<size_t>(n)]) return {};
  for (const auto& w : controller->data[static_cast<size_t>(n)]->wordslevels) {
    if (!w || w->word.size() < 2) continue;
    std::vector<engine::Vec3> path;
    std::vector<bool> used(controller->listOfLetterInScene.size(), false);
    for (char16_t ch : w->word) {
      bool found = false;
      for (size_t i = 0; i < controller->listOfLetterInScene.size() && !found; ++i) {
        GameObject* tile = controller->listOfLetterInScene[i];
        const Letter* letter = tile ? tile->GetComponent<Letter>() : nullptr;
        if (used[i] || !letter || letter->myletter != ch || !tile->activeInHierarchy()) continue;
        used[i] = true;
        found = true;
        path.push_back(hand->parent()->transform().InverseTransformPoint(tile->transform().position()) - kFingertip);
      }
      if (!found) break;
    }
    if (path.size() == w->word.size()) return path;
  }
  return {};
}

// One cycle: the hand traces the first word across its letters and comes
// back to the first, then the next cycle starts, until the demonstration is
// ended.
void TutorialGame::MoveHandDisplayLetters() {
  Tween::NewSequence()
      .AppendCallback([this] {
        if (!showPagetwo || !Hand) return;
        GameObject* hand = Hand;
        std::vector<engine::Vec3> path = FirstWordPath();
        if (path.size() < 2) path = {{140, -650, 0}, {-12, -450, 0}};
        hand->transform().localPosition = path.front();
        auto& trace = Tween::NewSequence();
        trace.AppendInterval(0.3f);
        for (size_t k = 1; k < path.size(); ++k)
          trace.Append(Tween::MoveLocal(*hand, path[k], 0.9f).SetEase(engine::Ease::InOutSine));
        trace.AppendInterval(0.4f).AppendCallback([this] { MoveHandDisplayLetters(); }).SetTarget(*hand);
      })
      .AppendInterval(1)
      .SetTarget(gameObject());
}

// First-word page ----------------------------------------------------------

void TutorialGame::ShowTutorialWord(int32_t count) {
  showPagetwo = false;
  showTutorial = false;
  // Any word ends the swipe demonstration: its page and hand go with it.
  if (FirstLevelGuides()) {
    Show(Hand, false);
    Show(pageWelcomeTwo, false);
  }
  // The win page comes next; no guide stays over it.
  if (LevelComplete(count)) {
    CloseEveryGuide();
    return;
  }
  // The first word of the first level, or the first word found since the
  // player asked to see the tutorial again, has its page.
  const bool firstWord = replaying_ ? replayAwaitsWord_ : count == 1 && CurrentLevel() == 0;
  replayAwaitsWord_ = false;
  if (!firstWord) {
    if (!AnyGuideUp()) {
      Show(panleTutorial, false);
      GiveBackHidden();
    }
    return;
  }
  Show(panleTutorial, true);
  Show(thirdLetterLine, CurrentLevel() == 0);
  Show(tutorialWord, true);
  MoveLocalY(tutorialWord, 200, 0.2f);
  Show(Hand, false);
  Show(pageWelcomeTwo, false);
  HideSettings();
  ShowThirdLetter(true);
}

// Bank-word page -----------------------------------------------------------

void TutorialGame::ShowTutorialBankWord() {
  if (CurrentLevel() != 9 || !LevelOnScreen()) return;
  showTutorial = false;
  Show(handOne, false);
  Show(handTwo, false);
  Show(panleTutorial, true);
  Show(tutorialBankWord, true);
  HideSettings();
  MoveLocalY(tutorialBankWord, 140, 0.4f);
}

// Hint-button help ---------------------------------------------------------

void TutorialGame::ShowTutorialDiplayeButtonHelpeHint(int32_t levelNumber) {
  if (levelNumber != 4) return;
  SetTrayTouch(false);
  hintHelpWaiting_ = true;
  StartRoutine(OpenHintHelp());
}

engine::Routine TutorialGame::OpenHintHelp() {
  co_await WaitForSeconds(1);
  // Used already within that second: the help has nothing left to show.
  if (!hintHelpWaiting_ || !LevelOnScreen()) co_return;
  hintHelpWaiting_ = false;
  showHint = true;
  Show(handOne, false);
  Show(panleTutorial, true);
  Show(diplayeButtonHelpeTutorialHint, true);
  if (diplayeButtonHelpeTutorialHint)
    Tween::MoveLocalY(*diplayeButtonHelpeTutorialHint, 110, 0.5f).OnComplete([this] { ShowHandButtonHelpHint(); });
  ShowMoveButton(false);
  ShowHintButton(true);
  HideSettings();
  onToolbarClosed.Invoke();
}

void TutorialGame::ShowHandButtonHelpHint() {
  Show(handTwo, true);
  Show(handOne, false);
  HintHandCycle();
}

// A bounce between the two markers' heights; the next starts when it ends,
// until the hint help is closed. The hand stays where the last bounce left it.
void TutorialGame::HintHandCycle() {
  Tween::NewSequence()
      .AppendCallback([this] {
        if (!showHint || !handTwo || !posHandEnd || !posHandStart) return;
        GameObject* hand = handTwo;
        Tween::MoveY(*hand, posHandEnd->transform().position().y, 0.8f).OnComplete([this, hand] {
          if (!posHandStart) return;
          Tween::MoveY(*hand, posHandStart->transform().position().y, 0.8f).OnComplete([this] { HintHandCycle(); });
        });
      })
      .AppendInterval(1)
      .SetTarget(gameObject());
}

// Move-button help ---------------------------------------------------------

void TutorialGame::ShowTutorialDiplayeButtonHelpeMove(int32_t levelNumber) {
  if (levelNumber != 5) return;
  SetTrayTouch(false);
  showMove = true;
  StartRoutine(OpenMoveHelp());
}

engine::Routine TutorialGame::OpenMoveHelp() {
  co_await WaitForSeconds(1);
  // Used already within that second: the help has nothing left to show.
  if (!showMove || !LevelOnScreen()) co_return;
  Show(panleTutorial, true);
  Show(diplayeButtonHelpeTutorialMove, true);
  Show(handTwo, false);
  if (diplayeButtonHelpeTutorialMove)
    Tween::MoveLocalY(*diplayeButtonHelpeTutorialMove, 110, 0.5f).OnComplete([this] { ShowHandButtonHelpMove(); });
  ShowHintButton(false);
  HideSettings();
  onToolbarClosed.Invoke();
}

void TutorialGame::ShowHandButtonHelpMove() {
  Show(handOne, true);
  MoveHandCycle();
}

void TutorialGame::MoveHandCycle() {
  Tween::NewSequence()
      .AppendCallback([this] {
        if (!showMove || !handOne || !posHandEnd || !posHandStart) return;
        GameObject* hand = handOne;
        Tween::MoveY(*hand, posHandEnd->transform().position().y, 0.8f).OnComplete([this, hand] {
          if (!posHandStart) return;
          Tween::MoveY(*hand, posHandStart->transform().position().y, 0.8f).OnComplete([this] { MoveHandCycle(); });
        });
      })
      .AppendInterval(1)
      .SetTarget(gameObject());
}

engine::Routine TutorialGame::HandButtonHelp() {
  Show(handOne, false);
  Show(handTwo, false);
  ShowHintButton(true);
  ShowMoveButton(true);
  co_await WaitForSeconds(2);
}

// Closing ------------------------------------------------------------------

void TutorialGame::ClosePageTutorial() {
  EndReplay();
  showHint = false;
  hintHelpWaiting_ = false;
  showTutorial = true;
  Show(Hand, false);
  MoveLocalY(tutorialWord, kOffScreenY, 1);
  Show(pageWelcomeOne, false);
  MoveLocalY(tutorialBankWord, kOffScreenY, 1);
  StartRoutine(MovePanle());
  held_.settings = true;  // shown again below, with the toolbar closed
  GiveBackHidden();
  if (toolbar) Tween::Scale(*toolbar, engine::Vec3{0, 0, 0}, 0.5f);
}

engine::Routine TutorialGame::MovePanle() {
  co_await WaitForSeconds(0.5);
  Show(pageWelcomeOne, false);
  Show(tutorialWord, false);
  Show(diplayeButtonHelpeTutorialMove, false);
  Show(diplayeButtonHelpeTutorialHint, false);
  Show(pageWelcomeTwo, false);
  Show(panleTutorial, false);
  // A guide that came up meanwhile went with the others.
  GiveBackHidden();
}

void TutorialGame::OffTutorialCreatedWordOne() {
  if (pageWelcomeTwo) {
    GameObject* backdrop = panleTutorial;
    Tween::MoveLocalY(*pageWelcomeTwo, kOffScreenY, 1).OnComplete([backdrop] { Show(backdrop, false); });
  }
  StartRoutine(MovePanle());
  GiveBackHidden();
}

void TutorialGame::OffTutorialCreatedWordTow() {
  EndReplay();
  if (tutorialWord) {
    GameObject* backdrop = panleTutorial;
    Tween::MoveLocalY(*tutorialWord, kOffScreenY, 1).OnComplete([backdrop] { Show(backdrop, false); });
  }
  StartRoutine(MovePanle());
  GiveBackHidden();
}

void TutorialGame::CloseTutorialWord() {
  if (!pageWelcomeOne || !pageWelcomeOne->activeSelf()) {
    ClosePageTutorial();
    return;
  }
  // The page goes at once, so that the welcome page beneath it takes the
  // next press; it slides in from below again next time.
  showTutorial = true;
  if (tutorialWord) {
    engine::Tween::Kill(*tutorialWord);
    tutorialWord->SetActive(false);
    tutorialWord->transform().SetLocalPositionY(kOffScreenY);
  }
}

void TutorialGame::EndReplay() {
  replaying_ = false;
  replayAwaitsWord_ = false;
}

void TutorialGame::CloseEveryGuide() {
  EndReplay();
  StopAllRoutines();
  for (GameObject* obj : {pageWelcomeOne, pageWelcomeTwo, tutorialWord, tutorialBankWord,
                          diplayeButtonHelpeTutorialMove, diplayeButtonHelpeTutorialHint, Hand, handOne, handTwo,
                          ashighCharcter, panleTutorial})
    Show(obj, false);
  showPagetwo = false;
  showHint = false;
  showMove = false;
  hintHelpWaiting_ = false;
  showTutorial = true;
  GiveBackHidden();
  held_ = Held{};  // the tray may be gone already; the next one starts whole
}

void TutorialGame::WriteState(nlohmann::ordered_json& out) const {
  out["showTutorial"] = showTutorial;
  out["showMove"] = showMove;
  out["showHint"] = showHint;
  out["showPagetwo"] = showPagetwo;
  out["playingAgain"] = replaying_;
}

void TutorialGame::LateUpdate() {
  if (!ashghe) return;
  const bool guideShown = ashighCharcter && ashighCharcter->activeInHierarchy();
  engine::GameObject& corner = ashghe->gameObject();
  if (corner.activeSelf() == guideShown) corner.SetActive(!guideShown);
}
