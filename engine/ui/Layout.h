#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object; runs after the frame's tweens.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  void LateUpdate() override { Arrange(); }
  virtual void Arrange() = 0;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

// A grid of equal cells, filled row by row from the start corner.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void Arrange() override;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

// Children stacked top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  float spacing = 0;
  bool childControlHeight = false;  // false: children keep their own heights
  void Arrange() override;
};

// A scroll bar's value (0..1) and handle size.
class Scrollbar : public Component {
  ENGINE_COMPONENT(Scrollbar)
 public:
  float value = 0;
  float size = 0.2f;
  int numberOfSteps = 0;
  bool interactable = true;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

}  // namespace engine
