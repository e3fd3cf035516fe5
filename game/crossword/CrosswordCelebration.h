#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ParticleEffect;
class Text;
}  // namespace engine

// The page shown over the crossword when it is solved: a card that springs
// open with a burst of stars, the crossword's number, the coins it paid and
// the coins now in hand. Its button closes it.
class CrosswordCelebration : public engine::Component {
  ENGINE_COMPONENT(CrosswordCelebration)
 public:
  engine::GameObject* panel = nullptr;  // the shade over the page (scene-set)
  engine::GameObject* card = nullptr;   // scene-set
  engine::Text* messageText = nullptr;  // "جدول n حل شد" (scene-set)
  engine::Text* rewardText = nullptr;   // "+۷۰" (scene-set)
  engine::Text* coinsText = nullptr;    // "سکه‌های شما: n", the coins in hand (scene-set)
  engine::ParticleEffect* particles = nullptr;  // scene-set
  // The player's coins, shown as they stand; null shows none.
  const int32_t* coinsInHand = nullptr;

  void Show(int32_t levelnumber, int32_t coins);
  void Close();
  bool Shown() const;

  void LateUpdate() override;
  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  int32_t level_ = -1, coins_ = 0;
  int64_t coinsShown_ = -1;
};
