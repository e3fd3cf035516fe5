// The swipe: selecting and dropping tray letters under the finger, the line
// through them, the word label, and the check and reset at release.
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/text/PersianShaper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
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
  } else if (swipeOn_) {
    // The tray stopped taking touch under the finger: the swipe ends unjudged.
    swipeOn_ = false;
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

bool ContorllerLevel::TrayTakesPointerAt(engine::Vec3 world) {
  return TrayUncovered() && engine::EventSystem::HitTest(gameObject().scene(), world) == nullptr;
}

void ContorllerLevel::touchInput() {
  const engine::Vec3 p = PointerInWorld();
  // A swipe starts with a press on the tray, and lasts while nothing comes
  // over it: a page, a dialog or the win page takes the pointer from the
  // tray, so a swipe made beneath one selects nothing and is never judged.
  if (engine::Input::GetMouseButtonDown(0)) swipeOn_ = TrayTakesPointerAt(p);
  const bool held = engine::Input::GetMouseButton(0);
  const bool released = !held && engine::Input::GetMouseButtonUp(0);
  if (!held && !released) return;
  if (!swipeOn_) return;
  if (!TrayUncovered()) {
    swipeOn_ = false;
    words.clear();
    ClearSwipe();
    return;
  }
  if (released) swipeOn_ = false;
  if (held) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, 0});
    engine::GameObject* hitObject = hit ? &hit.collider->gameObject() : nullptr;
    Letter* letter = hitObject && hitObject->CompareTag("Letter") ? hitObject->GetComponent<Letter>() : nullptr;
    if (letter && !letter->IsClicked) {
      if (audioLine) audioLine->Play();
      ScaleLetter(*hitObject, kSelectedScale, 0.1f);
      letter->IsClicked = true;
      words.push_back(std::u16string(1, letter->myletter));
      DrawLine(hitObject->transform().position(), true, kWhite);
      if (wordTxet) wordTxet->text = engine::ShapePersian(MergeLetter(words));
    } else if (hitObject) {
      if (hitObject->CompareTag("Letter")) DrawLineBack(false, kWhite, hit);
      DrawLine(p, false, kWhite);
    } else {
      DrawLine(p, false, kWhite);
    }
    CheckFullTextWord(wordTxet ? wordTxet->text : std::u16string());
  } else {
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
    StartRoutine(ResetParametrsAfterUserFingerUp());
  }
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
  co_await engine::WaitForSeconds(0.1);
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
