#pragma once
// Pieces of the game scene, built in a deliberate order by BuildGameScene.
// Every object a component field refers to is named after that field.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class Image;
class Text;
}  // namespace engine
class ContorllerLevel;
class ManagerSlot;

namespace scene_parts {

// An interface object under `parent` with a rectangle and a local position.
engine::GameObject& UiObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::Vec2 size, engine::Vec3 position = {});
engine::Image& AddImage(engine::GameObject& obj, const std::string& picture);
engine::Text& AddText(engine::GameObject& obj, const std::u16string& text, float fontSize);

// The board: 20 word rows of 8 cells in two columns of ten, right to left.
inline constexpr int kBoardRows = 20;
inline constexpr int kCellsPerRow = 8;
void BuildBoard(engine::Scene& scene, engine::GameObject& levelPage, ManagerSlot& board);

// The word label, the coin counter and the win page, wired to the controller.
void BuildLevelPage(engine::Scene& scene, engine::GameObject& levelPage, ContorllerLevel& controller);
void BuildWinPage(engine::Scene& scene, engine::GameObject& canvas, ContorllerLevel& controller);

}  // namespace scene_parts
