/*
 * Replaces the object's scale and size on waking, whatever they were before.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {
void Canvas::Awake() {
  auto& t = transform();
  t.localScale = {1 / kUnitsPerWorldUnit, 1 / kUnitsPerWorldUnit, 1};
  t.sizeDelta = {kReferenceWidth, kReferenceHeight};
}
}  // namespace engine
