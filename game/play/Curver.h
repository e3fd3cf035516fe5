#pragma once
#include <vector>

#include "engine/core/Math.h"

// A uniform Catmull–Rom spline through control points, for the selection line.
class Curver {
 public:
  // `smooth` curve points per section of the extended control array; the
  // start point itself is not produced, the last one ends on the last point.
  static std::vector<engine::Vec3> MakeSmoothCurve(const std::vector<engine::Vec3>& points, int smooth);
  // The control points with one mirrored point added at each end (or the
  // loop closed when the first and last points coincide).
  static std::vector<engine::Vec3> PathControlPointGenerator(const std::vector<engine::Vec3>& path);
  // The point at t in 0..1 along the whole extended array (at least 4 points).
  static engine::Vec3 Interp(const std::vector<engine::Vec3>& pts, float t);
};
