#pragma once
#include "engine/core/Component.h"

// The win celebration's bonus-coin flight.
class AnimtionWin : public engine::Component {
  ENGINE_COMPONENT(AnimtionWin)
 public:
  void AnimtionWinCoin();
};
