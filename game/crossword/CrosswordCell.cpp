#include "game/crossword/CrosswordCell.h"

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 size,
                          engine::Vec3 at) {
  engine::GameObject& obj = scene.CreateObject(name, &parent);
  obj.transform().sizeDelta = size;
  obj.transform().localPosition = at;
  return obj;
}

}  // namespace

engine::GameObject& CrosswordCell::Build(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
  engine::GameObject& cell = scene.CreateObject(name, &parent);
  cell.transform().sizeDelta = {kSize, kSize};
  // Unlit: faint, so that the crossword's own shape reads; lit cells turn white.
  auto& image = cell.AddComponent<engine::Image>();
  image.sprite = engine::PictureRef{"cell"};
  image.color = engine::Color{0.35f, 0.32f, 0.3f, 0.07f};

  // Letter and number keep Nazli, the face of the tray's and the board's
  // tiles: Vazirmatn's wide letters (ص, ض) would leave the square at a size
  // that fills it, and its figures the corner.
  auto& letter = Child(scene, cell, "letter", kLetterBox, kLetterAt).AddComponent<engine::Text>();
  letter.font = kFont;
  letter.fontSize = kLetterFont;
  letter.color = engine::Color::Black();

  auto& number = Child(scene, cell, "number", kNumberBox, kNumberAt).AddComponent<engine::Text>();
  number.font = kFont;
  number.fontSize = kNumberFont;
  number.bold = true;
  number.alignment = engine::TextAnchor::UpperRight;
  number.color = engine::Color{0.2f, 0.12f, 0.08f, 1};
  return cell;
}
