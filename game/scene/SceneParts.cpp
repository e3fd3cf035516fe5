/*
 * Small builders that the scene's pages are assembled from. UiObject makes the child object with
 * its rectangle, the Add helpers put a picture, text or button on an existing object, and
 * ButtonObject joins the two steps. Each returns a reference, so a caller can go on to set
 * colours, handlers or children.
 */
#include "game/scene/SceneParts.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace scene_parts {

engine::GameObject& UiObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::Vec2 size, engine::Vec3 position) {
  engine::GameObject& obj = scene.CreateObject(name, &parent);
  obj.transform().sizeDelta = size;
  obj.transform().localPosition = position;
  return obj;
}

engine::Image& AddImage(engine::GameObject& obj, const std::string& picture) {
  auto& image = obj.AddComponent<engine::Image>();
  image.sprite = engine::PictureRef{picture};
  return image;
}

engine::Text& AddText(engine::GameObject& obj, const std::u16string& text, float fontSize) {
  auto& label = obj.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

engine::Button& AddButton(engine::GameObject& obj, const std::string& picture) {
  AddImage(obj, picture);
  auto& button = obj.AddComponent<engine::Button>();
  button.hitSize = {kThumbUnits, kThumbUnits};
  return button;
}

engine::GameObject& ButtonObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& picture, engine::Vec2 size, engine::Vec3 at) {
  engine::GameObject& obj = UiObject(scene, parent, name, size, at);
  AddButton(obj, picture);
  return obj;
}

// Dereferences the lookup without a check, so `obj` must already carry a Button, as everything
// made by ButtonObject does.
engine::Button& ButtonOf(engine::GameObject& obj) { return *obj.GetComponent<engine::Button>(); }

engine::GameObject& Shade(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
  // As wide as the widest screen, so that a screen held sideways is
  // covered too.
  engine::GameObject& obj = UiObject(scene, parent, name, {engine::kWidestReferenceWidth, 1920});
  // No picture is set, only a colour: black at 0.6 opacity, which leaves the page beneath visible
  // but dimmed.
  obj.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.6f};
  return obj;
}

}  // namespace scene_parts
