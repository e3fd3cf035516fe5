#include "engine/gfx/Fade.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Kept on a faded object: each piece's own opacity, as first seen.
class FadeBases : public Component {
  ENGINE_COMPONENT_NOCLONE(FadeBases)
 public:
  std::unordered_map<const Color*, float> own;
};

// Every colour of the object and its children, with its own opacity.
std::vector<std::pair<Color*, float>> Pieces(GameObject& target) {
  std::vector<Color*> colours;
  std::vector<Graphic*> graphics;
  target.GetComponentsInChildren<Graphic>(graphics, true);
  for (Graphic* g : graphics) colours.push_back(&g->color);
  std::vector<SpriteRenderer*> sprites;
  target.GetComponentsInChildren<SpriteRenderer>(sprites, true);
  for (SpriteRenderer* s : sprites) colours.push_back(&s->color);
  FadeBases* bases = target.GetComponent<FadeBases>();
  if (!bases) bases = &target.AddComponent<FadeBases>();
  std::vector<std::pair<Color*, float>> out;
  for (Color* c : colours) out.emplace_back(c, bases->own.try_emplace(c, c->a).first->second);
  return out;
}

}  // namespace

Tween& FadeTo(GameObject& target, float share, float duration) {
  // Each piece's start and end, read when the tween begins (after any delay).
  struct Run {
    struct Piece {
      Color* colour;
      float from, to;
    };
    std::vector<Piece> pieces;
  };
  auto run = std::make_shared<Run>();
  Pieces(target);  // the own opacities as they are now, before any fade
  GameObject* object = &target;
  Tween& t = Tween::To(
      [run, object, share] {
        run->pieces.clear();
        for (auto [c, own] : Pieces(*object)) run->pieces.push_back({c, c->a, own * share});
        return 0.f;
      },
      [run](float f) {
        for (const Run::Piece& p : run->pieces) p.colour->a = p.from + (p.to - p.from) * f;
      },
      1.f, duration);
  t.SetTarget(target);
  return t;
}

void SetOpacity(GameObject& target, float share) {
  for (auto [c, own] : Pieces(target)) c->a = own * share;
}

void RestoreOpacity(GameObject& target) {
  if (target.GetComponent<FadeBases>()) SetOpacity(target, 1);
}

}  // namespace engine
