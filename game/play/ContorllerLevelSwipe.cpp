// The swipe: selecting and dropping tray letters under the finger, the line
// through them, the word label, and the check and reset at release.
#include "engine/audio/Audio.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/text/PersianShaper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/board/ManagerSlot.h"
#include "game/data/Spelling.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/play/DrawLineRenderer.h"
#include "game/play/Letter.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
// The word label's resting background, (139, 69, 19) out of 255.
constexpr engine::Color kRestingBrown{0.54509807f, 0.27058825f, 0.07450981f, 1};
constexpr float kSelectedScale = 0.4f;
constexpr float kRestScale = 0.2f;
// Two points are the same point when they are this close (squared).
constexpr float kSamePoint = 9.99999944e-11f;

bool Same(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kSamePoint;
}

// The line's colour for an outcome of the word check; nothing for others.
bool OutcomeColour(WordCheck outcome, engine::Color& c) {
  switch (outcome) {
    case kWordNewOnBoard: c = {0, 1, 0, 1}; return true;
    case kWordNotInLevel: c = {1, 0, 0, 1}; return true;
    case kWordFoundBefore: c = {1, 1, 1, 1}; return true;
    case kWordNewInBank: c = {0, 0, 1, 1}; return true;
    case kWordNotChecked: return false;
  }
  return false;
}

engine::Vec3 PointerInWorld() {
  const engine::Vec3 screen = engine::Input::mousePosition();
  if (engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint(screen);
  // No camera: the default view, 10 units tall around the origin.
  const float ppu = engine::Camera::kScreenHeight / 10;
  return {(screen.x - engine::Camera::ScreenWidth() / 2) / ppu, (screen.y - engine::Camera::kScreenHeight / 2) / ppu,
          0};
}

}  // namespace

void ContorllerLevel::Update() {
  const bool firstLevelOpen = levelNumber == 0 && showTutorial && *showTutorial;
  const bool laterLevel = levelNumber >= 1 && static_cast<size_t>(levelNumber) < data.size();
  if (firstLevelOpen || laterLevel || PlayingDay()) {
    touchInput();
  } else if (swipeOn_ || tapWord_) {
    // The tray stopped taking touch under the finger: the swipe (or the word
    // being tapped) ends unjudged.
    swipeOn_ = false;
    tapWord_ = false;
    words.clear();
    ClearSwipe();
  }
  CountAdditionalWord();
  ShowPlayLabels();
}

bool ContorllerLevel::TrayUncovered() {
  // Won: the win page comes over the tray.
  if (PlayingDay() ? core.Won() : ResumeLevelIndex() != levelNumber) return false;
  // Pages and dialogs lie over the whole screen; a button beside the tray,
  // which a finger may cross while swiping, does not reach its middle.
  const engine::Vec3 middle = point ? point->transform().position()
                              : trayGame ? trayGame->transform().position()
                                         : engine::Vec3{};
  return engine::EventSystem::HitTest(gameObject().scene(), middle) == nullptr;
}

bool ContorllerLevel::OnButton(engine::Vec3 world) {
  for (engine::GameObject* g = engine::EventSystem::HitTest(gameObject().scene(), world); g; g = g->parent())
    if (g->GetComponent<engine::Button>()) return true;
  return false;
}

bool ContorllerLevel::TrayTakesPointerAt(engine::Vec3 world) {
  return TrayUncovered() && engine::EventSystem::HitTest(gameObject().scene(), world) == nullptr;
}

void ContorllerLevel::touchInput() {
  const engine::Vec3 p = PointerInWorld();
  // A word being built by taps waits while the tray is free; anything that
  // comes over the tray drops it, as it drops a swipe, and so does choosing
  // a cell for a hint.
  if (tapWord_ && !swipeOn_ && (!TrayUncovered() || (managerSlot && managerSlot->ChoosingCell()))) ClearTappedWord();
  // A swipe starts with a press on the tray, and lasts while nothing comes
  // over it: a page, a dialog or the win page takes the pointer from the
  // tray, so a swipe made beneath one selects nothing and is never judged.
  const bool pressedNow = engine::Input::GetMouseButtonDown(0);
  if (pressedNow) {
    swipeOn_ = TrayTakesPointerAt(p);
    // While a cell is being chosen for a hint, a press that no button takes
    // chooses the cell (or gives the choice up) and starts no swipe.
    if (managerSlot && managerSlot->ChoosingCell()) {
      swipeOn_ = false;
      if (TrayUncovered() && !OnButton(p)) managerSlot->ChooseCellAt(p);
    }
    if (swipeOn_) BeginPress(p);
  }
  const bool held = engine::Input::GetMouseButton(0);
  const bool released = !held && engine::Input::GetMouseButtonUp(0);
  if (!held && !released) {
    WaitOnTappedWord();
    return;
  }
  if (!swipeOn_) return;
  if (!TrayUncovered()) {
    swipeOn_ = false;
    tapWord_ = false;
    words.clear();
    ClearSwipe();
    return;
  }
  if (released) swipeOn_ = false;
  // A quick click (a mouse's, or a light tap) goes down and up within one
  // frame: the letter under it is taken before the release is judged.
  if (held || pressedNow) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, 0});
    engine::GameObject* hitObject = hit ? &hit.collider->gameObject() : nullptr;
    // The finger went from what it pressed onto something else: a swipe.
    if (hitObject != pressedObject_) pressDragged_ = true;
    Letter* letter = hitObject && hitObject->CompareTag("Letter") ? hitObject->GetComponent<Letter>() : nullptr;
    if (letter && !letter->IsClicked) {
      if (audioLine) audioLine->Play();
      ScaleLetter(*hitObject, kSelectedScale, 0.1f);
      letter->IsClicked = true;
      words.push_back(std::u16string(1, letter->myletter));
      DrawLine(hitObject->transform().position(), true, kWhite);
      if (wordTxet) wordTxet->text = engine::ShapePersian(MergeLetter(words));
    } else if (hitObject) {
      // Going back onto the previous letter drops the last one; a press that
      // has not left the letter it landed on (a tap) goes back nowhere.
      if (hitObject->CompareTag("Letter") && pressDragged_) DrawLineBack(false, kWhite, hit);
      DrawLine(p, false, kWhite);
    } else {
      DrawLine(p, false, kWhite);
    }
    CheckFullTextWord(wordTxet ? wordTxet->text : std::u16string());
  }
  if (released) {
    if (EndPressAsTap(p)) return;
    JudgeSelection(p);
  }
}

void ContorllerLevel::BeginPress(engine::Vec3 p) {
  // The reset of the last word would come in the middle of this press.
  if (resetPending_) {
    ++resetSerial_;
    resetPending_ = false;
    ClearSwipe();
  }
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, 0});
  pressedObject_ = hit ? &hit.collider->gameObject() : nullptr;
  pressDragged_ = false;
  lettersAtPress_ = words.size();
  tapIdle_ = 0;
}

bool ContorllerLevel::EndPressAsTap(engine::Vec3 p) {
  if (pressDragged_) return false;
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, 0});
  if ((hit ? &hit.collider->gameObject() : nullptr) != pressedObject_) return false;
  Letter* letter = pressedObject_ && pressedObject_->CompareTag("Letter") ? pressedObject_->GetComponent<Letter>() : nullptr;
  if (!letter) {
    // A press beside the letters: with no tapped word it is the empty swipe
    // it always was; with one, a tap on the word label sends it and a tap
    // that missed every letter keeps it.
    if (!tapWord_) return false;
    if (OnWordLabel(p)) {
      JudgeSelection(LastLetterPoint(p));
    } else {
      DropFingerPoint();
    }
    return true;
  }
  if (words.size() > lettersAtPress_) {
    // A letter taken by this tap: the word waits for the next one.
    tapWord_ = true;
    DropFingerPoint();
    return true;
  }
  // A tap on a letter already taken: the last one comes off, another stays.
  DropFingerPoint();
  if (!drawLineRenderer || words.empty()) return tapWord_;
  DrawLineRenderer& line = *drawLineRenderer;
  const size_t n = static_cast<size_t>(std::max(0, line.numberOfLetterClicked));
  if (n == 0 || n > line.points.size() || !Same(line.points[n - 1], pressedObject_->transform().position()))
    return tapWord_;
  letter->IsClicked = false;
  ScaleLetter(*pressedObject_, kRestScale, 0.1f);
  line.points.resize(n - 1);
  --line.numberOfLetterClicked;
  words.pop_back();
  if (wordTxet) wordTxet->text = engine::ShapePersian(MergeLetter(words));
  CheckFullTextWord(wordTxet ? wordTxet->text : std::u16string());
  if (words.empty()) ClearTappedWord();
  return true;
}

void ContorllerLevel::WaitOnTappedWord() {
  if (!tapWord_) return;
  tapIdle_ += engine::Time::deltaTime;
  if (tapIdle_ >= kTapSendPause) JudgeSelection(LastLetterPoint(PointerInWorld()));
}

void ContorllerLevel::ClearTappedWord() {
  tapWord_ = false;
  words.clear();
  ClearSwipe();
}

void ContorllerLevel::DropFingerPoint() {
  if (!drawLineRenderer) return;
  DrawLineRenderer& line = *drawLineRenderer;
  const size_t n = static_cast<size_t>(std::max(0, line.numberOfLetterClicked));
  if (line.points.size() > n) line.points.resize(n);
}

engine::Vec3 ContorllerLevel::LastLetterPoint(engine::Vec3 otherwise) const {
  if (!drawLineRenderer) return otherwise;
  const DrawLineRenderer& line = *drawLineRenderer;
  const size_t n = static_cast<size_t>(std::max(0, line.numberOfLetterClicked));
  return n > 0 && n <= line.points.size() ? line.points[n - 1] : otherwise;
}

bool ContorllerLevel::OnWordLabel(engine::Vec3 world) const {
  if (!backWordText) return false;
  const engine::GameObject& label = backWordText->gameObject();
  if (!label.activeInHierarchy()) return false;
  const engine::Transform& t = label.transform();
  const engine::Vec3 local = t.InverseTransformPoint(world);
  return std::fabs(local.x) <= t.sizeDelta.x / 2 && std::fabs(local.y) <= t.sizeDelta.y / 2;
}

void ContorllerLevel::JudgeSelection(engine::Vec3 p) {
  tapWord_ = false;
  const std::u16string word = MergeLetter(words);
  const WordCheck outcome =
      creatWordsLevel ? creatWordsLevel->CheckCorrectWord(word, BoardInPlay(), seasonNumberGame) : kWordNotChecked;
  // A board word found is shown as it is written (می‌روم with its ZWNJ,
  // لطفاً with its tanwin), not as the bare letters the tray spells.
  std::u16string shown = wordTxet ? wordTxet->text : std::u16string();
  if (outcome == kWordNewOnBoard)
    if (const std::u16string written = WrittenBoardWord(BoardInPlay(), word); !written.empty())
      shown = engine::ShapePersian(written);
  if (!words.empty()) ShowWordOutcome(outcome, word, shown);
  words.clear();
  engine::Color c;
  if (OutcomeColour(outcome, c)) DrawLine(p, false, c);
  resetPending_ = true;
  StartRoutine(ResetParametrsAfterUserFingerUp());
}

void ContorllerLevel::DrawLine(engine::Vec3 touchPosition, bool isTouchedAnyLetter, engine::Color color) {
  if (!drawLineRenderer) return;
  DrawLineRenderer& line = *drawLineRenderer;
  const engine::Vec3 at{touchPosition.x, touchPosition.y, 0};
  line.SetColor(color);
  const size_t letterPoints = static_cast<size_t>(std::max(0, line.numberOfLetterClicked));
  if (isTouchedAnyLetter) {
    if (line.points.size() > letterPoints && !line.points.empty())
      line.points.back() = at;
    else
      line.AddPoint(at);
    ++line.numberOfLetterClicked;
  } else if (line.numberOfLetterClicked != 0) {
    if (line.points.size() == letterPoints)
      line.AddPoint(at);
    else if (!line.points.empty())
      line.points.back() = at;
  }
}

void ContorllerLevel::DrawLineBack(bool /*HadTouchedAnyLetter*/, engine::Color color, const engine::RaycastHit2D& hit2D) {
  if (!drawLineRenderer) return;
  DrawLineRenderer& line = *drawLineRenderer;
  line.SetColor(color);
  if (tempLetters.size() < 2 || !hit2D) return;
  const engine::Vec3 hitAt = hit2D.collider->transform().position();
  for (Letter* l : tempLetters) {
    if (!l) continue;
    const int32_t n = line.numberOfLetterClicked;
    if (n <= 1 || line.points.size() <= 2 || line.points.size() == static_cast<size_t>(n)) continue;
    if (static_cast<size_t>(n) > line.points.size()) continue;
    const engine::Vec3 previous = line.points[static_cast<size_t>(n) - 2];
    const engine::Vec3 last = line.points[static_cast<size_t>(n) - 1];
    if (!Same(previous, hitAt) || !Same(last, l->transform().position())) continue;
    l->IsClicked = false;
    ScaleLetter(l->gameObject(), kRestScale, 0.1f);
    line.RemovePoint(last);
    --line.numberOfLetterClicked;
    if (!words.empty()) words.pop_back();
    // The label is in display form: its first character is the newest letter.
    if (wordTxet && !wordTxet->text.empty()) wordTxet->text.erase(0, 1);
  }
}

std::u16string ContorllerLevel::MergeLetter(const std::vector<std::u16string>& letter) const {
  return spelling::MergeLetter(letter);
}

engine::Routine ContorllerLevel::ResetParametrsAfterUserFingerUp() {
  const uint32_t serial = ++resetSerial_;
  co_await engine::WaitForSeconds(0.1);
  // A press since has already put everything back.
  if (serial != resetSerial_) co_return;
  resetPending_ = false;
  ClearSwipe();
}

void ContorllerLevel::ClearSwipe() {
  ResetLine();
  if (wordTxet) wordTxet->text.clear();
  if (backWordText) backWordText->color = kRestingBrown;
  CheckFullTextWord(wordTxet ? wordTxet->text : std::u16string());
  ResetScaleOfLetter();
  letters.clear();
  for (Letter* l : tempLetters)
    if (l) l->IsClicked = false;
}

void ContorllerLevel::ResetScaleOfLetter() {
  for (engine::GameObject* letter : listOfLetterInScene)
    if (letter) ScaleLetter(*letter, kRestScale, 0.1f);
}

void ContorllerLevel::ScaleLetter(engine::GameObject& letter, float scale, float duration) {
  engine::Tween::Scale(letter, scale, duration);
}

void ContorllerLevel::ResetLine() {
  if (!drawLineRenderer) return;
  drawLineRenderer->ClearAllPoints();
  drawLineRenderer->numberOfLetterClicked = 0;
}

void ContorllerLevel::ResetLinePonit() {
  if (drawLineRenderer) drawLineRenderer->ClearPoints();
}
