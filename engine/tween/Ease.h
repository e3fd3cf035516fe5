#pragma once

namespace engine {

// Easing curves written out by hand: we need only a handful and want them
// exactly as the usual tweening formulas (t in 0..1 → 0..1).
enum class Ease {
  Unset,  // the default: OutQuad
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  OutBounce,
  OutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
