// The letter tray: building it in its shape, and the move button's gather,
// redeal and spin.
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/gfx/Fade.h"
#include "engine/tween/Tween.h"
#include "game/data/Spelling.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/Letter.h"
#include "game/play/LevelCreator.h"

namespace {

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void PlayClick(engine::AudioSource* click) {
  if (click) click->Play();
}

// Seconds and speeds of the move button.
constexpr float kGatherSeconds = 0.1f;
constexpr float kDealSeconds = 0.09f;
constexpr float kSpinDegrees = 1080;
constexpr float kSpinDegreesPerSecond = 2000;

}  // namespace

void ContorllerLevel::InitLetterTrayLevel(int32_t LevelNumber) {
  // A tray still standing (a level opened over one that was not cleared)
  // goes first: the scene owns the letters, so one left behind would stay for
  // the whole session and be stepped every frame.
  for (engine::GameObject* left : listOfLetterInScene)
    if (left) {
      left->SetActive(false);
      gameObject().scene().Destroy(left);
    }
  listOfLetterInScene.clear();
  tempLetters.clear();
  DataLevel* level = WorkingLevel(LevelNumber, "letter tray");
  if (!level) return;
  switch (level->stagesLetter.size()) {
    case 3: ArrangeTheThreeLettersInTriangle(LevelNumber); break;
    case 4: ArrangeTheFourLettersInlozenge(LevelNumber); break;
    case 5: ArrangeTheFiveLettersInPentagon(LevelNumber); break;
    case 6: ArrangeTheSixLettersInACircle(LevelNumber); break;
    case 7:
    case 8: ArrangeLettersInCircle(LevelNumber); break;
    default:
      engine::Log::Warning("level " + std::to_string(LevelNumber) + " has " +
                           std::to_string(level->stagesLetter.size()) +
                           " tray letters; a tray holds 3 to 8, so none is built");
      break;
  }
}

void ContorllerLevel::ArrangeTheThreeLettersInTriangle(int32_t levelNumber) {
  const engine::Vec3 at[] = {{0, -1.2f, 0}, {1.3f, -2.6f, 0}, {-1.3f, -2.6f, 0}};
  for (int32_t i = 0; i < 3; ++i) CreatedlettersInTray(levelNumber, at[i], i);
}

void ContorllerLevel::ArrangeTheFourLettersInlozenge(int32_t levelNumber) {
  const engine::Vec3 at[] = {{0, -1.2f, 0}, {1.35f, -2.4f, 0}, {-1.35f, -2.4f, 0}, {0, -3.6f, 0}};
  for (int32_t i = 0; i < 4; ++i) CreatedlettersInTray(levelNumber, at[i], i);
}

// One radian between neighbours, starting on the right; the last letter sits
// 0.7 further right.
void ContorllerLevel::ArrangeTheFiveLettersInPentagon(int32_t levelNumber) {
  constexpr int32_t n = 5;
  for (int32_t i = 0; i < n; ++i) {
    const float angle = static_cast<float>(i);
    engine::Vec3 p{1.5f * std::cos(angle), -2.6f + 1.5f * std::sin(angle), 0};
    if (i == n - 1) p.x += 0.7f;
    CreatedlettersInTray(levelNumber, p, i);
  }
}

void ContorllerLevel::ArrangeTheSixLettersInACircle(int32_t levelNumber) {
  for (int32_t i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i);
    CreatedlettersInTray(levelNumber, {1.5f * std::cos(angle), -2.35f + 1.5f * std::sin(angle), 0}, i);
  }
}

void ContorllerLevel::ArrangeLettersInCircle(int32_t levelNumber) {
  DataLevel* level = WorkingLevel(levelNumber, "letter circle");
  if (!level) return;
  const int32_t n = static_cast<int32_t>(level->stagesLetter.size());
  for (int32_t i = 0; i < n; ++i) {
    const float theta = 360.f / static_cast<float>(n) * static_cast<float>(i) * 0.017453292f;
    CreatedlettersInTray(levelNumber, {1.55f * std::cos(theta), -2.4f + 1.55f * std::sin(theta), 0}, i);
  }
}

void ContorllerLevel::CreatedlettersInTray(int32_t levelNumber, engine::Vec3 Pos, int32_t i) {
  DataLevel* level = WorkingLevel(levelNumber, "tray letter");
  if (!level || !perfabsSpriteLetter) return;
  if (i < 0 || static_cast<size_t>(i) >= level->stagesLetter.size()) {
    engine::Log::Warning("level " + std::to_string(levelNumber) + ": no tray letter " + std::to_string(i));
    return;
  }
  engine::GameObject& obj = gameObject().scene().Instantiate(*perfabsSpriteLetter, trayGame);
  obj.transform().SetPosition(Pos);
  obj.transform().SetEulerAngles({0, 0, 0});
  obj.SetActive(true);

  char16_t& letter = level->stagesLetter[static_cast<size_t>(i)];
  // A tray holds bare letters: آ, أ … as the letter they sit on.
  if (const char16_t bare = spelling::BareLetter(letter); bare != 0) letter = bare;
  Letter* component = obj.GetComponent<Letter>();
  if (!component) component = &obj.AddComponent<Letter>();
  component->InitLetter(letter);
  component->SetSpriteLetter(letter, letterDatas);
  component->id = i;
  listOfLetterInScene.push_back(&obj);
  tempLetters.push_back(component);

  if (LevelCreator* creator = levelCreator) {
    creator->posLetterInTary.clear();
    for (engine::GameObject* placed : listOfLetterInScene)
      if (placed) creator->posLetterInTary.push_back(placed->transform().position().xy());
  }
}

void ContorllerLevel::RotateLettersInScene() {
  // The letters move away from the line being tapped.
  if (tapWord_) ClearTappedWord();
  for (engine::GameObject* letter : listOfLetterInScene)
    if (letter)
      if (auto* area = letter->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(true);
  Show(hintButton, true);
  Show(moveButton, true);
  StartRoutine(OffRotateLettersInScene());
  PlayClick(audioSourceClickButton);

  const engine::Vec3 gather = point ? point->transform().position() : engine::Vec3{};
  for (engine::GameObject* letter : listOfLetterInScene) {
    if (!letter) continue;
    // With less motion the letters fade out where they are and in again at
    // their new places, without the gathering and the spin.
    if (engine::Tween::Shortened())
      engine::FadeTo(*letter, 0, kGatherSeconds).OnComplete([this] { StartRoutine(MoveLetter()); });
    else
      engine::Tween::Move(*letter, gather, kGatherSeconds).OnComplete([this] { StartRoutine(MoveLetter()); });
  }

  onLettersRotated.Invoke();
  // The toolbar closes, so the button that opens it shows, not the one that
  // closes it (which would lie over it and do nothing).
  Show(settingButton, true);
  Show(settingButtonBack, false);
  if (toolbar) engine::Tween::Scale(*toolbar, engine::Vec3{0, 0, 0}, 0.5f);
  onToolbarClosed.Invoke();
}

engine::Routine ContorllerLevel::OffRotateLettersInScene() {
  co_await engine::WaitForSeconds(1);
  if (!diplayeButtonHelpeTutorialMove) co_return;
  engine::GameObject* backdrop = panleTutorial;
  engine::Tween::MoveLocalY(*diplayeButtonHelpeTutorialMove, 2000, 0.5f).OnComplete([backdrop] {
    if (backdrop) backdrop->SetActive(false);
  });
}

engine::Routine ContorllerLevel::MoveLetter() {
  co_await engine::WaitForSeconds(0.1);
  if (LevelCreator* creator = levelCreator) Shuffle(creator->posLetterInTary);
}

void ContorllerLevel::Shuffle(std::vector<engine::Vec2>& list) {
  // Dealt from the end of the list backwards; equal positions are dealt once.
  std::vector<engine::Vec3> result;
  for (size_t m = list.size(); m >= 1; --m) {
    const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m)));
    std::swap(list[k], list[m - 1]);
    const engine::Vec3 p{list[m - 1].x, list[m - 1].y, 0};
    bool seen = false;
    for (const auto& q : result) seen = seen || q == p;
    if (!seen) result.push_back(p);
  }
  const DataLevel* level = WorkingLevel(BoardInPlay(), "shuffling the tray");
  if (!level) return;
  const size_t n = level->stagesLetter.size();
  for (size_t j = 0; j < n && j < listOfLetterInScene.size() && j < result.size(); ++j) {
    engine::GameObject* letter = listOfLetterInScene[j];
    if (!letter) continue;
    if (engine::Tween::Shortened()) {
      letter->transform().localPosition = result[j];
      engine::FadeTo(*letter, 1, kDealSeconds);
      continue;
    }
    engine::Tween::MoveLocal(*letter, result[j], kDealSeconds);
    engine::Tween::Rotate(*letter, {0, 0, kSpinDegrees}, kSpinDegreesPerSecond, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetSpeedBased();
  }
}
