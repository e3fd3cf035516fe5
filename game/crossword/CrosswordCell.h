#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// One square of the crossword's grid: the cell picture, its letter as large
// as the square allows, and the clue number small in the top right corner,
// where the letter never reaches. Every cell of the grid is a copy of one
// made here, so what the page shows and what the tests measure are alike.
struct CrosswordCell {
  static constexpr float kSize = 66;  // canvas units, square
  static constexpr const char* kFont = "nazli";  // the window's face list for both labels
  // The letter: a box over the cell's face, nudged down and to the left so
  // that the number's corner stays clear.
  static constexpr float kLetterFont = 46;
  static constexpr engine::Vec2 kLetterBox{60, 66};
  static constexpr engine::Vec3 kLetterAt{-8, 2, 0};
  // The number: small and bold, tucked into the top right corner.
  static constexpr float kNumberFont = 22;
  static constexpr engine::Vec2 kNumberBox{28, 24};
  static constexpr engine::Vec3 kNumberAt{(kSize - 28) / 2 - 4, (kSize - 24) / 2 - 4, 0};

  // The cell under `parent`, named `name`: an Image ("cell"), a "letter"
  // label and a "number" label, both empty.
  static engine::GameObject& Build(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
};
