#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// JSON forms used by the automation dumps.
nlohmann::ordered_json Describe(Vec3 v);
nlohmann::ordered_json Describe(Vec2 v);
nlohmann::ordered_json Describe(Color c);  // [r, g, b, a] in 0..255

}  // namespace engine
