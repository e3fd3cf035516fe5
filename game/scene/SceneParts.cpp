#include "game/scene/SceneParts.h"

#include "engine/core/Scene.h"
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

}  // namespace scene_parts
