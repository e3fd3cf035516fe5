/*
 * Fills in and opens the page for a solved crossword, then keeps its coin line in step with the
 * player's coins. Show sets the texts and starts the effects; LateUpdate rewrites the coin line
 * when the amount changes. Each widget is optional, and a null one is skipped.
 */
#include "game/crossword/CrosswordCelebration.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

void CrosswordCelebration::Show(int32_t levelnumber, int32_t coins) {
  level_ = levelnumber;
  coins_ = coins;
  if (messageText)
    messageText->text =
        engine::ShapePersian(u"جدول " + engine::ToPersianDigits(static_cast<long long>(levelnumber) + 1) + u" حل شد");
  if (rewardText) rewardText->text = u"+" + engine::ToPersianDigits(static_cast<long long>(coins));
  // Makes the LateUpdate call below write the coin line even when the amount is the one last
  // shown.
  coinsShown_ = -1;
  if (panel) panel->SetActive(true);
  if (card) {
    // A spring still running from an earlier Show would fight the new one over the scale.
    engine::Tween::Kill(*card);
    card->transform().localScale = {0.2f, 0.2f, 1};
    engine::Tween::Scale(*card, 1.f, 0.45f).SetEase(engine::Ease::OutBack);
  }
  if (particles) {
    particles->gameObject().SetActive(true);
    particles->Play();
  }
  LateUpdate();
}

void CrosswordCelebration::Close() {
  if (particles) particles->Stop();
  if (panel) panel->SetActive(false);
}

bool CrosswordCelebration::Shown() const { return panel && panel->activeInHierarchy(); }

void CrosswordCelebration::LateUpdate() {
  if (!coinsText || !coinsInHand || *coinsInHand == coinsShown_) return;
  coinsShown_ = *coinsInHand;
  coinsText->text = engine::ShapePersian(u"سکه‌های شما: " + engine::ToPersianDigits(static_cast<long long>(coinsShown_)));
}

void CrosswordCelebration::WriteState(nlohmann::ordered_json& out) const {
  out["shown"] = Shown();
  out["level"] = level_;
  out["coins"] = coins_;
}
