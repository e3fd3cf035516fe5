/*
 * Turns vectors and colours into short JSON arrays, rounded so that dumps stay readable.
 */
#include "engine/core/Describe.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

nlohmann::ordered_json Describe(Vec3 v) {
  return nlohmann::ordered_json::array({Round3(v.x), Round3(v.y), Round3(v.z)});
}
nlohmann::ordered_json Describe(Vec2 v) { return nlohmann::ordered_json::array({Round3(v.x), Round3(v.y)}); }
nlohmann::ordered_json Describe(Color c) {
  // Clamped first, so a channel outside 0..1 still lands in 0..255; 0.5 gives 127.5, rounded to
  // 128.
  auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
  return nlohmann::ordered_json::array({b(c.r), b(c.g), b(c.b), b(c.a)});
}

}  // namespace engine
