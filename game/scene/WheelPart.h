#pragma once
#include <string>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine
class ScripteLinker;
class WheelOfLuck;

namespace scene_parts {

// The lucky wheel: its component with the three state assets on a root
// object "wheelOfLuck", and the wheel panel "panleWheelOfLuck" (hidden)
// with the page "pageWheel" under `canvas`. The profile file lives in
// `dataDir`. Registers the wheel with the registry.
WheelOfLuck& BuildWheelOfLuck(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker,
                              const std::string& dataDir);

}  // namespace scene_parts
