/*
 * Keeps the control points of the selection line and redraws its curve each frame. Adding or
 * removing a point only edits the list; the next Update rebuilds the curve and resizes the line to
 * fit.
 */
#include "game/play/DrawLineRenderer.h"

#include <algorithm>

#include "engine/gfx/Renderers.h"
#include "game/play/Curver.h"

namespace {
// Curve points per section of the control array.
constexpr int kSmooth = 10;
}  // namespace

void DrawLineRenderer::Update() {
  // With no points the old curve is kept, not emptied, which is what lets ClearPoints leave it on
  // screen.
  if (!points.empty()) {
    pointList = Curver::MakeSmoothCurve(points, kSmooth);
    if (linerenderer) linerenderer->SetPositionCount(static_cast<int>(pointList.size()));
  }
  if (!linerenderer) return;
  // The line keeps its own vertex count; only that many curve points show.
  const size_t shown = std::min(pointList.size(), static_cast<size_t>(linerenderer->positionCount()));
  for (size_t i = 0; i < shown; ++i) linerenderer->SetPosition(static_cast<int>(i), pointList[i]);
}

void DrawLineRenderer::AddPoint(engine::Vec3 point) { points.push_back(point); }

void DrawLineRenderer::RemovePoint(engine::Vec3 point) {
  // The match is exact, so callers must pass the very value they added; an unknown point is
  // ignored.
  if (auto it = std::find(points.begin(), points.end(), point); it != points.end()) points.erase(it);
}

void DrawLineRenderer::ClearAllPoints() {
  points.clear();
  // A vertex count of zero hides the line even though pointList still holds the old curve, since
  // Update draws no more than this count.
  if (linerenderer) linerenderer->SetPositionCount(0);
}

void DrawLineRenderer::ClearPoints() {
  points.clear();
  if (linerenderer) linerenderer->SetPositionCount(linerenderer->positionCount() - 1);
}

void DrawLineRenderer::SetColor(engine::Color color) {
  if (!linerenderer) return;
  const engine::Color opaque{color.r, color.g, color.b, 1};
  linerenderer->colorGradient.keys = {{opaque, 0}, {opaque, 1}};
}

void DrawLineRenderer::WriteState(nlohmann::ordered_json& out) const {
  auto list = nlohmann::ordered_json::array();
  for (const auto& p : points) list.push_back({p.x, p.y});
  out["points"] = std::move(list);
  out["numberOfLetterClicked"] = numberOfLetterClicked;
  out["curvePoints"] = pointList.size();
  // This is the line's live count, not the vertexCount field.
  out["vertexCount"] = linerenderer ? linerenderer->positionCount() : 0;
  if (linerenderer) {
    const engine::Color c = linerenderer->startColor();
    out["color"] = {c.r, c.g, c.b, c.a};
  }
}
