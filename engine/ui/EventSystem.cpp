#include "engine/ui/EventSystem.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
std::weak_ptr<void> g_pressedLife;
Button* g_pressed = nullptr;

bool Contains(const Transform& t, Vec3 world) {
  const Vec3 local = t.InverseTransformPoint(world);
  return std::fabs(local.x) <= t.sizeDelta.x / 2 && std::fabs(local.y) <= t.sizeDelta.y / 2;
}

Button* ButtonOf(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* b = g->GetComponent<Button>()) return b;
  return nullptr;
}

Vec3 PointerWorld() {
  Camera* cam = Camera::main();
  const Vec3 screen = Input::mousePosition();
  if (cam) return cam->ScreenToWorldPoint(screen);
  return {(screen.x - Camera::kScreenWidth / 2) / 192.f, (screen.y - Camera::kScreenHeight / 2) / 192.f, 0};
}
}  // namespace

GameObject* EventSystem::HitTest(Scene& scene, Vec3 world) {
  GameObject* top = nullptr;
  for (auto& root : scene.roots()) {
    if (!root->activeSelf() || !root->GetComponent<Canvas>()) continue;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
      if (!g.activeSelf() || g.IsDestroyed()) return;
      for (auto& c : g.components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (gr && gr->enabled && gr->raycastTarget && Contains(g.transform(), world)) {
          top = &g;
          break;
        }
      }
      for (size_t i = 0; i < g.children().size(); ++i) walk(*g.children()[i]);
    };
    walk(*root);
  }
  return top;
}

bool EventSystem::IsPointerOverUi(Scene& scene) { return HitTest(scene, PointerWorld()) != nullptr; }

void EventSystem::Process(Scene& scene) {
  const InputState& in = Input::State();
  if (!in.pointerDown && !in.pointerUp) return;
  GameObject* hit = HitTest(scene, PointerWorld());
  if (in.pointerDown) {
    g_pressed = ButtonOf(hit);
    g_pressedLife = g_pressed ? g_pressed->gameObject().LifeToken() : std::weak_ptr<void>();
    for (GameObject* g = hit; g; g = g->parent())
      if (auto* f = g->GetComponent<InputField>()) {
        f->Focus();
        break;
      }
  }
  if (in.pointerUp) {
    Button* over = ButtonOf(hit);
    if (g_pressed && !g_pressedLife.expired() && over == g_pressed) g_pressed->Press();
    g_pressed = nullptr;
    g_pressedLife.reset();
  }
}

void EventSystem::Reset() {
  g_pressed = nullptr;
  g_pressedLife.reset();
}

}  // namespace engine
