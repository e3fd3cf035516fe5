/*
 * Turns a handful of control points into a dense smooth curve. MakeSmoothCurve pads the points
 * with one extra at each end, then samples the padded array at even steps of t through Interp,
 * which needs two neighbours on either side of each stretch.
 */
#include "game/play/Curver.h"

#include <algorithm>
#include <cmath>

namespace {
// Two points are the same point when they are this close (squared).
constexpr float kSamePoint = 9.99999944e-11f;
float SqrDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

std::vector<engine::Vec3> Curver::PathControlPointGenerator(const std::vector<engine::Vec3>& path) {
  const size_t n = path.size();
  std::vector<engine::Vec3> e(n + 2);
  std::copy(path.begin(), path.end(), e.begin() + 1);
  if (n < 2) return e;
  // Each end continues its first stretch outward: x values 0, 1, 3 become -1, 0, 1, 3, 5.
  e[0] = e[1] + (e[1] - e[2]);
  e[n + 1] = e[n] + (e[n] - e[n - 1]);
  if (SqrDistance(e[1], e[n]) < kSamePoint) {
    e[0] = e[n - 1];
    e[n + 1] = e[2];
  }
  return e;
}

engine::Vec3 Curver::Interp(const std::vector<engine::Vec3>& pts, float t) {
  const int sections = static_cast<int>(pts.size()) - 3;
  if (sections < 1) return pts.empty() ? engine::Vec3{} : pts.back();
  // At t = 1 the floor gives one section too many; the clamp keeps the last section with u = 1,
  // which lands exactly on c. Only the upper end is clamped, so t must not be negative.
  const int k = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(k);
  const engine::Vec3 a = pts[static_cast<size_t>(k)];
  const engine::Vec3 b = pts[static_cast<size_t>(k) + 1];
  const engine::Vec3 c = pts[static_cast<size_t>(k) + 2];
  const engine::Vec3 d = pts[static_cast<size_t>(k) + 3];
  const engine::Vec3 minusA = a * -1.f;
  return ((minusA + b * 3.f - c * 3.f + d) * (u * u * u) + (a * 2.f - b * 5.f + c * 4.f - d) * (u * u) +
          (minusA + c) * u + b * 2.f) *
         0.5f;
}

std::vector<engine::Vec3> Curver::MakeSmoothCurve(const std::vector<engine::Vec3>& points, int smooth) {
  if (points.empty()) return {};
  if (points.size() == 1) return {points.front()};
  const std::vector<engine::Vec3> e = PathControlPointGenerator(points);
  // Three points with smooth 10 pad to five, giving 50 samples over two sections. A smooth of zero
  // or less gives an empty curve.
  const int steps = static_cast<int>(e.size()) * std::max(0, smooth);
  std::vector<engine::Vec3> curve;
  curve.reserve(static_cast<size_t>(steps));
  for (int i = 1; i <= steps; ++i) curve.push_back(Interp(e, static_cast<float>(i) / static_cast<float>(steps)));
  return curve;
}
