#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
std::weak_ptr<void> g_pressedLife;
Button* g_pressed = nullptr;

// A scale this small draws nothing (a panel tweened to 0 to hide it), and
// inverting it would map every point onto the object's centre.
constexpr float kNoScale = 1e-5f;

bool Collapsed(const Transform& t) {
  return std::fabs(t.localScale.x) < kNoScale || std::fabs(t.localScale.y) < kNoScale;
}

bool Contains(const Transform& t, Vec2 size, Vec3 world) {
  const Vec3 local = t.InverseTransformPoint(world);
  return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

// Where a press reaches the object: its rectangle, or a button's larger
// hit rectangle around it.
Vec2 PressedSize(const GameObject& g) {
  Vec2 size = g.transform().sizeDelta;
  if (const auto* b = g.GetComponent<Button>()) size = {std::max(size.x, b->hitSize.x), std::max(size.y, b->hitSize.y)};
  return size;
}

bool CatchesPointer(const Component& c) {
  auto* gr = dynamic_cast<const Graphic*>(&c);
  return gr && gr->enabled && gr->raycastTarget && gr->color.a > 0;
}

Button* ButtonOf(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* b = g->GetComponent<Button>()) return b;
  return nullptr;
}

// Walks one canvas the way the renderer draws it; the last hit is on top.
void Walk(GameObject& g, Vec3 world, GameObject*& top) {
  if (!g.activeSelf() || g.IsDestroyed() || Collapsed(g.transform())) return;
  const bool inside = Contains(g.transform(), g.transform().sizeDelta, world);
  if (inside || Contains(g.transform(), PressedSize(g), world))
    for (auto& c : g.components())
      if (CatchesPointer(*c)) {
        top = &g;
        break;
      }
  // A scroll view's content is only seen, and only pressed, inside it.
  if (auto* scroll = g.GetComponent<ScrollRect>(); scroll && scroll->enabled && !inside) return;
  for (size_t i = 0; i < g.children().size(); ++i) Walk(*g.children()[i], world, top);
}

struct CanvasRoot {
  int order;
  size_t seq;
  GameObject* g;
};

// Canvases are found as the renderer finds them: the first canvas on each
// branch of the hierarchy, skipping hidden or collapsed branches.
void CollectCanvases(GameObject& g, std::vector<CanvasRoot>& out) {
  if (!g.activeSelf() || g.IsDestroyed() || Collapsed(g.transform())) return;
  if (auto* cv = g.GetComponent<Canvas>()) {
    if (cv->enabled) out.push_back({cv->sortingOrder, out.size(), &g});
    return;
  }
  for (size_t i = 0; i < g.children().size(); ++i) CollectCanvases(*g.children()[i], out);
}
}  // namespace

Vec3 EventSystem::ScreenToWorld(Vec3 screen) {
  if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint(screen);
  return {(screen.x - Camera::ScreenWidth() / 2) / 192.f, (screen.y - Camera::kScreenHeight / 2) / 192.f, 0};
}

Vec3 EventSystem::WorldToScreen(Vec3 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
  return {world.x * 192.f + Camera::ScreenWidth() / 2, world.y * 192.f + Camera::kScreenHeight / 2, 0};
}

Vec3 EventSystem::ScreenCentre(const GameObject& g) { return WorldToScreen(g.transform().position()); }

GameObject* EventSystem::HitTest(Scene& scene, Vec3 world) {
  std::vector<CanvasRoot> canvases;
  for (size_t i = 0; i < scene.roots().size(); ++i) CollectCanvases(*scene.roots()[i], canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const CanvasRoot& a, const CanvasRoot& b) { return a.order < b.order; });
  GameObject* top = nullptr;
  for (const CanvasRoot& cv : canvases) Walk(*cv.g, world, top);
  return top;
}

bool EventSystem::IsPointerOverUi(Scene& scene) {
  return HitTest(scene, ScreenToWorld(Input::mousePosition())) != nullptr;
}

void EventSystem::Process(Scene& scene) {
  const InputState& in = Input::State();
  if (!in.pointerDown && !in.pointerUp) return;
  GameObject* hit = HitTest(scene, ScreenToWorld(in.pointerPosition));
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
