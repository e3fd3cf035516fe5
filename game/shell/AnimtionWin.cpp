#include "game/shell/AnimtionWin.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"

using engine::Tween;
using engine::WaitForSeconds;

void AnimtionWin::AnimtionWinCoin() {
  ContorllerLevel* controller = contorllerLevel;
  if (textNumberBonusCoin)
    textNumberBonusCoin->text = u" " + engine::ToPersianDigits(controller ? controller->RewardOfBoardInPlay() : 0);
  // A coin with its amount on it rises from the card's coin, which keeps
  // its "+N" beside it; the card shows that one coin, not the spinning one.
  if (controller && controller->prtecleBouseCoin) {
    const engine::Vec3 from = controller->prtecleBouseCoin->transform().position();
    if (bonusCoinin) bonusCoinin->transform().SetPosition(from);
    if (textNumberBonusCoin) textNumberBonusCoin->transform().SetPosition(from);
  }
  if (CoinFlib) CoinFlib->SetActive(false);
  // With less motion no coin flies: the counter runs up at once.
  if (engine::Tween::Shortened()) {
    if (textNumberBonusCoin) textNumberBonusCoin->text.clear();
    ShowPrtecleBouseCoin();
    return;
  }

  if (bonusCoinin) {
    bonusCoinin->SetActive(true);
    Tween::Scale(*bonusCoinin, 0.8f, 0.2f).OnComplete([this] { MoveBuonsCoin(); });
  }
  if (textNumberBonusCoin) {
    engine::GameObject& amount = textNumberBonusCoin->gameObject();
    engine::GameObject* end = posScoreEnd;
    Tween::Scale(amount, 1.f, 0.2f).OnComplete([&amount, end] {
      if (end) Tween::Move(amount, end->transform().position(), 0.5f);
    });
  }
  StartRoutine(DeActiveObject());
}

void AnimtionWin::MoveBuonsCoin() {
  if (!bonusCoinin || !posCoinEnd) return;
  Tween::Move(*bonusCoinin, posCoinEnd->transform().position(), 0.5f).OnComplete([this] { ShowPrtecleBouseCoin(); });
}

void AnimtionWin::ShowPrtecleBouseCoin() {
  if (audioBounsCoin) audioBounsCoin->Play();
  if (ContorllerLevel* controller = contorllerLevel)
    controller->CountScoreUp(std::max(0, controller->coin - controller->RewardOfBoardInPlay()), 0.6f);
  if (CoinFlib) CoinFlib->SetActive(false);
}

engine::Routine AnimtionWin::DeActiveObject() {
  co_await WaitForSeconds(2);
  ContorllerLevel* controller = contorllerLevel;
  if (controller && controller->textScore) controller->textScore->text = engine::ToPersianDigits(controller->coin);
  if (bonusCoinin) bonusCoinin->SetActive(false);
  if (textNumberBonusCoin) textNumberBonusCoin->text.clear();
  StartRoutine(ReturnAnimtionWin());
}

// The coin's parent is expected at the world origin with unit scale, so the
// markers' world x and y are the local places to put things back at.
engine::Routine AnimtionWin::ReturnAnimtionWin() {
  co_await WaitForSeconds(0.01);
  if (bonusCoinin && posCoinStart) {
    const engine::Vec3 at = posCoinStart->transform().position();
    bonusCoinin->transform().localPosition = {at.x, at.y, 0};
  }
  if (textNumberBonusCoin && posScoreStart) {
    const engine::Vec3 at = posScoreStart->transform().position();
    textNumberBonusCoin->transform().localPosition = {at.x, at.y, 0};
  }
}
