#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

// The selection line: one control point per selected letter and at most one
// trailing point under the finger; every frame a smooth curve through them
// is handed to the line.
class DrawLineRenderer : public engine::Component {
  ENGINE_COMPONENT(DrawLineRenderer)
 public:
  std::vector<engine::Vec3> points;
  engine::LineRenderer* linerenderer = nullptr;
  float vertexCount = 100;
  int32_t numberOfLetterClicked = 0;
  bool showLinerenderer = false;

 private:
  std::vector<engine::Vec3> pointList;

 public:
  const std::vector<engine::Vec3>& Points() const { return points; }
  void Points(std::vector<engine::Vec3> value) { points = std::move(value); }

  void Update() override;
  void AddPoint(engine::Vec3 point);
  // Removes the first point exactly equal to `point`.
  void RemovePoint(engine::Vec3 point);
  void ClearAllPoints();
  // Empties the points but leaves the last curve drawn but for its last vertex.
  void ClearPoints();
  void SetColor(engine::Color color);

  const std::vector<engine::Vec3>& CurvePoints() const { return pointList; }
  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;
};
