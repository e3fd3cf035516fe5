/*
 * Turns a sideways drag into a scroll value from 0 to 1 and places the content by it. Update()
 * changes only the value; LateUpdate() moves the content. A linked scrollbar's value takes
 * precedence over value_ when read, and setting the position writes both.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

Vec3 PointerWorld() {
  const Vec3 screen = Input::mousePosition();
  if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint(screen);
  return {(screen.x - Camera::ScreenWidth() / 2) / 192.f, (screen.y - Camera::kScreenHeight / 2) / 192.f, 0};
}

}  // namespace

float ScrollRect::Range() const {
  if (!content) return 0;
  // Content no wider than the view gives 0, which also stops Update() from dividing by it.
  return std::max(0.f, content->transform().sizeDelta.x - transform().sizeDelta.x);
}

float ScrollRect::normalizedPosition() const { return horizontalScrollbar ? horizontalScrollbar->value : value_; }

void ScrollRect::SetNormalizedPosition(float value) {
  value_ = std::clamp(value, 0.f, 1.f);
  if (horizontalScrollbar) horizontalScrollbar->value = value_;
}

void ScrollRect::Update() {
  if (!Input::GetMouseButton(0)) {
    dragging_ = false;
    return;
  }
  const Vec3 local = transform().InverseTransformPoint(PointerWorld());
  if (Input::GetMouseButtonDown(0)) {
    const Vec2 half = transform().sizeDelta * 0.5f;
    dragging_ = std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
    // Movement is measured from the press, not from the last frame, so the start value must be
    // kept with it.
    dragStartX_ = local.x;
    dragStartValue_ = normalizedPosition();
    return;
  }
  const float range = Range();
  if (!dragging_ || range <= 0) return;
  // Dragging to the left brings the content's right part into view (the
  // left part, right to left).
  const float moved = (local.x - dragStartX_) / range;
  // With content 1500 wide in a view of 1000, the range is 500; dragging 100 to the left from
  // value 0 gives 0.2, and LateUpdate() moves the content from 250 to 150, keeping pace with the
  // pointer.
  SetNormalizedPosition(rightToLeft ? dragStartValue_ + moved : dragStartValue_ - moved);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float range = Range();
  const float value = std::clamp(normalizedPosition(), 0.f, 1.f);
  content->transform().localPosition.x = rightToLeft ? value * range - range / 2 : range / 2 - value * range;
}

}  // namespace engine
