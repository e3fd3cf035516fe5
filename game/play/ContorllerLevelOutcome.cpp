// What a released word turned out to be, shown so that no two outcomes look
// alike: a copy of the word label takes the outcome's colour and then shakes
// (not a word of the level), flies into the bank (a new extra word) or swells
// and fades into the board (a new board word); a repeat pulses the row the
// player found before.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/play/ContorllerLevel.h"

namespace {

constexpr engine::Color kNotAWord{0.86f, 0.16f, 0.16f, 1};
constexpr engine::Color kBoardWord{0.18f, 0.68f, 0.3f, 1};
constexpr engine::Color kRepeat{1, 1, 1, 1};
constexpr engine::Color kBankWord{0.16f, 0.36f, 0.86f, 1};
constexpr engine::Color kOnRed{1, 1, 1, 1};
constexpr engine::Color kOnWhite{0.35f, 0.18f, 0.05f, 1};

// The shake: a few swings either side, each a little smaller.
constexpr float kShakeSwings[] = {-46, 40, -32, 24, -14, 0};
constexpr float kShakeSwingSeconds = 0.055f;
constexpr float kFlightSeconds = 0.55f;
constexpr float kBadgeShowsSeconds = 1.2f;

}  // namespace

const char* ContorllerLevel::OutcomeMark(WordCheck outcome) {
  switch (outcome) {
    case kWordNewOnBoard: return "mark_board_word";
    case kWordNotInLevel: return "mark_not_a_word";
    case kWordFoundBefore: return "mark_repeat";
    case kWordNewInBank: return "mark_bonus_word";
    case kWordNotChecked: return "";
  }
  return "";
}

void ContorllerLevel::ShowWordOutcome(WordCheck outcome, const std::u16string& word, const std::u16string& shown) {
  if (outcome == kWordFoundBefore && managerSlot) {
    for (LevelWord* row : managerSlot->levelWords) {
      if (!row || !row->isShowWord || row->word != word) continue;
      engine::GameObject& obj = row->gameObject();
      engine::Tween::Kill(obj);
      obj.transform().localScale = {1, 1, 1};
      engine::Tween::NewSequence()
          .Append(engine::Tween::Scale(obj, 1.18f, 0.14f))
          .Append(engine::Tween::Scale(obj, 1, 0.14f))
          .Append(engine::Tween::Scale(obj, 1.12f, 0.12f))
          .Append(engine::Tween::Scale(obj, 1, 0.12f))
          .SetTarget(obj);
      break;
    }
  }

  if (!wordOutcome || shown.empty()) return;
  engine::GameObject& label = *wordOutcome;
  engine::Tween::Kill(label);
  const engine::Vec3 home = backWordText ? backWordText->gameObject().transform().localPosition : engine::Vec3{};
  label.transform().localPosition = home;
  label.transform().localScale = {1, 1, 1};
  label.SetActive(true);
  if (wordOutcomeText) wordOutcomeText->text = shown;

  auto paint = [this](engine::Color back, engine::Color letters) {
    if (wordOutcomeBack) wordOutcomeBack->color = back;
    if (wordOutcomeText) wordOutcomeText->color = letters;
  };
  engine::GameObject* obj = &label;
  auto hide = [obj] { obj->SetActive(false); };
  // Beside the colour, a mark of its own for each outcome: the colours alone
  // are lost on a player who does not tell them apart.
  if (wordOutcomeMark) {
    wordOutcomeMark->sprite = engine::PictureRef{OutcomeMark(outcome)};
    wordOutcomeMark->gameObject().SetActive(outcomeMarks && outcome != kWordNotChecked);
  }

  switch (outcome) {
    case kWordNotInLevel: {
      paint(kNotAWord, kOnRed);
      auto& shake = engine::Tween::NewSequence();
      for (float dx : kShakeSwings)
        shake.Append(engine::Tween::MoveLocalX(label, home.x + dx, kShakeSwingSeconds).SetEase(engine::Ease::InOutSine));
      shake.AppendInterval(0.2f).AppendCallback(hide).SetTarget(label);
      break;
    }
    case kWordFoundBefore:
      paint(kRepeat, kOnWhite);
      engine::Tween::NewSequence().AppendInterval(0.6f).AppendCallback(hide).SetTarget(label);
      break;
    case kWordNewInBank: {
      paint(kBankWord, kOnRed);
      // Into the bank button once it is shown, else into the badge that
      // stands in its place for the first levels.
      engine::GameObject* target = ghandon && ghandon->activeSelf() ? ghandon : bankBadge;
      engine::Vec3 to = target ? target->transform().localPosition : home;
      if (target == bankBadge && bankBadge) {
        engine::GameObject* badge = bankBadge;
        engine::Tween::Kill(*badge);
        badge->SetActive(true);
        badge->transform().localScale = {0, 0, 1};
        engine::Tween::NewSequence()
            .Append(engine::Tween::Scale(*badge, 1, 0.2f).SetEase(engine::Ease::OutBack))
            .AppendInterval(kFlightSeconds + 0.1f)
            .Append(engine::Tween::Scale(*badge, 1.25f, 0.1f))
            .Append(engine::Tween::Scale(*badge, 1, 0.1f))
            .AppendInterval(kBadgeShowsSeconds)
            .Append(engine::Tween::Scale(*badge, 0, 0.2f))
            .AppendCallback([badge] { badge->SetActive(false); })
            .SetTarget(*badge);
      }
      engine::Tween::NewSequence()
          .AppendInterval(0.12f)
          .Append(engine::Tween::MoveLocal(label, to, kFlightSeconds).SetEase(engine::Ease::InQuad))
          .Join(engine::Tween::Scale(label, 0.2f, kFlightSeconds).SetEase(engine::Ease::InQuad))
          .AppendCallback(hide)
          .SetTarget(label);
      break;
    }
    case kWordNewOnBoard:
      paint(kBoardWord, kOnRed);
      engine::Tween::NewSequence()
          .Append(engine::Tween::Scale(label, 1.15f, 0.2f))
          .AppendInterval(0.15f)
          .AppendCallback(hide)
          .SetTarget(label);
      break;
    case kWordNotChecked:
      hide();
      break;
  }
}
