/*
 * Keeps one shared list that Button() fills and BeginFrame() empties.
 */
#include "engine/ui/Gui.h"

#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
std::vector<GUI::Item>& List() {
  static std::vector<GUI::Item> items;
  return items;
}
}  // namespace

bool GUI::Button(const GuiRect& rect, const std::u16string& label) {
  List().push_back({rect, label});
  if (!Input::GetMouseButtonUp(0)) return false;
  const Vec3 p = Input::mousePosition();  // origin bottom left
  // The pointer's y runs up and the rectangle's runs down: at a height of 1920, 1900 becomes 20.
  return rect.Contains(p.x, Camera::kScreenHeight - p.y);
}

const std::vector<GUI::Item>& GUI::Items() { return List(); }
void GUI::BeginFrame() { List().clear(); }

}  // namespace engine
