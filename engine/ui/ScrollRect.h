#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Scrollbar;

// A horizontal scroll view: its own rectangle is the viewport, `content` a
// wider child that slides inside it. Pressing inside the viewport and
// dragging moves the content with the finger; the position is kept as a
// value from 0 (content's left edge at the viewport's left) to 1 (right edge
// at the right), shared with `horizontalScrollbar` when there is one, so that
// whoever moves the bar moves the content as well.
class ScrollRect : public Component {
  ENGINE_COMPONENT(ScrollRect)
 public:
  GameObject* content = nullptr;
  Scrollbar* horizontalScrollbar = nullptr;
  // Right to left: 0 puts the content's right edge at the viewport's right
  // and dragging to the right brings its left part into view.
  bool rightToLeft = false;

  void Update() override;
  void LateUpdate() override;

  float normalizedPosition() const;
  void SetNormalizedPosition(float value);
  bool IsDragging() const { return dragging_; }

 private:
  float Range() const;  // how far the content can travel, in viewport units
  float value_ = 0;
  bool dragging_ = false;
  float dragStartX_ = 0;
  float dragStartValue_ = 0;
};

}  // namespace engine
