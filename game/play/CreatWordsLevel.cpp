/*
 * Hands a swiped word to the level core and turns the result into colour, sound and motion.
 * CheckCorrectWord keeps the verdict and tints the label, while ShowRowFound, ShowBonusWord and
 * ShowRepeatNotice each play out one kind of outcome. The bonus flight runs in two steps:
 * ShowBonusWord tilts the bank and launches the particle, and the end of that tween calls
 * ShowParticle, which puts both back.
 */
#include "game/play/CreatWordsLevel.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/board/ManagerSlot.h"
#include "game/play/ContorllerLevel.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

void PlayFound(engine::AudioSource* found) {
  if (found) found->Play();
}

}  // namespace

WordCheck CreatWordsLevel::CheckCorrectWord(const std::u16string& word, int32_t /*levleNumber*/, int32_t /*seasonGame*/) {
  ContorllerLevel* controller = contorllerLevel;
  // With no controller nothing is judged, so the caller gets the previous verdict, or
  // kWordNotChecked before the first one.
  if (!controller) return tureWord;
  // The core judges and tells everyone who shows or stores what happened.
  tureWord = controller->core.Judge(word);
  if (engine::Image* label = controller->backWordText) {
    switch (tureWord) {
      case kWordNewOnBoard: label->color = kGreen; break;
      case kWordNewInBank: label->color = kBlue; break;
      case kWordNotInLevel: label->color = kRed; break;
      default: break;  // a repeat keeps the label's colour; the notice says it
    }
  }
  // Runs after every verdict, not just for bonus words.
  controller->CountAdditionalWord();
  return tureWord;
}

void CreatWordsLevel::ShowRowFound(const LevelCore::FoundRow& found) {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  const auto& rows = controller->core.Rows();
  // A row outside the board drops the whole event: count, win, sound and reveal stay untouched.
  if (found.row < 0 || static_cast<size_t>(found.row) >= rows.size()) return;
  // Copied from the event rather than incremented, so the count cannot drift from the core's.
  count = found.foundCount;
  if (found.completesBoard) win = true;
  PlayFound(audioCreatWord);
  if (managerSlot) managerSlot->ShowLetterInSlot(rows[static_cast<size_t>(found.row)].word, false);
  onLevelWordFound.Invoke(count);
}

void CreatWordsLevel::ShowBonusWord() {
  ContorllerLevel* controller = contorllerLevel;
  PlayFound(audioCreatWord);
  if (controller && controller->bankWordPos) engine::Tween::Rotate(*controller->bankWordPos, {0, 0, -65}, 0.5f);
  if (!particleBankWord) return;
  particleBankWord->SetActive(true);
  const engine::Vec3 target = PosparticleBankWord ? PosparticleBankWord->position() : engine::Vec3{};
  engine::Tween::MoveLocal(*particleBankWord, target, 1).OnComplete([this] { ShowParticle(); });
}

void CreatWordsLevel::ShowRepeatNotice() {
  if (!panleMassege) return;
  engine::GameObject* notice = &panleMassege->gameObject();
  // A second repeat within the 1.8 seconds of the notice (0.2 + 1.4 + 0.2) restarts it instead of
  // running two sequences against each other; SetTarget below ties the sequence to the object
  // named here.
  engine::Tween::Kill(*notice);
  engine::Tween::NewSequence()
      .Append(engine::Tween::Scale(*notice, 1, 0.2f).SetEase(engine::Ease::OutBack))
      .AppendInterval(1.4f)
      .Append(engine::Tween::Scale(*notice, 0, 0.2f))
      .SetTarget(*notice);
}

void CreatWordsLevel::ShowParticle() {
  ContorllerLevel* controller = contorllerLevel;
  if (controller && controller->bankWordPos) engine::Tween::Rotate(*controller->bankWordPos, {0, 0, 0}, 0.5f);
  if (!particleBankWord) return;
  // Hidden first, so the short move back to the local origin is not seen.
  particleBankWord->SetActive(false);
  engine::Tween::MoveLocal(*particleBankWord, {0, 0, 0}, 0.1f);
}

void CreatWordsLevel::WriteState(nlohmann::ordered_json& out) const {
  out["count"] = count;
  out["tureWord"] = static_cast<int32_t>(tureWord);
  out["win"] = win;
  out["dataWords"] = contorllerLevel ? contorllerLevel->LoadWordsInGame.size() : 0;
  auto bank = nlohmann::ordered_json::array();
  for (const auto& a : listAdditionaWords)
    if (a && a->additionalWords) bank.push_back(engine::ToUtf8(a->additionalWords->word));
  out["listAdditionaWords"] = std::move(bank);
}
