#pragma once
// How the level page sits on the screen. Upright it is the portrait design
// as the scene builder makes it. On a screen wider than tall the board goes
// on the left and the tray, with its buttons and the word label, on the
// right, the top bar across; the camera comes closer so that the letters and
// buttons keep the size a thumb needs on a phone held sideways.
//
// The layout is one function of the screen's width (LevelViewFor); the
// component below applies it whenever the width changes or the level page
// opens or closes, so a turn in the middle of a word loses nothing: the tray
// and its letters stay where they are in the world, only the view and the
// page's pieces move.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace scene_parts {

// Where one object of the level page goes: its local position (on the
// canvas, whose origin is then the centre of the screen) and, for the board
// and the owl on it, its scale.
struct Placement {
  std::string name;
  engine::Vec2 at;
  float scale = 0;  // 0: the object's scale is left alone (some are animated)
  engine::Vec2 size{};  // its rectangle before scaling, for checks
  bool moves = true;    // false: only its scale changes, it stays where it is
};

struct LevelView {
  bool wide = false;
  float zoom = 1;              // the camera's orthographicSize is 5 / zoom
  engine::Vec2 centre{};       // the canvas point (upright coordinates) at the screen's centre
  engine::Vec2 seen{1080, 1920};  // canvas units the screen shows
  std::vector<Placement> places;  // empty upright: the design as built
  const Placement* Find(const std::string& name) const {
    for (const Placement& p : places)
      if (p.name == name) return &p;
    return nullptr;
  }
};

// The tray is a world object at a fixed place; on the upright canvas its
// centre is here, and its ring is this wide.
inline constexpr engine::Vec2 kTrayOnCanvas{0, -470};
inline constexpr float kTrayRingRadius = 451;
// The closer camera of the wide layout: the page's smallest buttons (120
// canvas units) come to 44 CSS px on a phone 390 CSS px high.
inline constexpr float kWideZoom = 1.83f;
// The canvas width the wide layout wants across, so that the board keeps a
// fair share beside the tray column: a screen less wide than that for the
// closer camera is seen less close.
inline constexpr float kWideViewWidth = 2200;

LevelView LevelViewFor(float screenWidth);

// The patterned ground behind the whole game, the menu's sides and the
// level's open spaces alike: tiles of one picture edge to edge around its
// object, enough for the widest screen seen from the farthest camera, drawn
// before everything else. The layout keeps it centred on the view.
engine::GameObject& BuildBackdrop(engine::Scene& scene);

// Applies LevelViewFor to the scene each time the screen's width changes or
// the level page opens or closes; away from the level page (the menu and
// its pages) the view is the upright one, a portrait column in the middle.
class LevelPageLayout : public engine::Component {
  ENGINE_COMPONENT(LevelPageLayout)
 public:
  engine::GameObject* levelPage = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* clouds = nullptr;  // the clouds' layer, widened to cover the screen
  engine::GameObject* backdrop = nullptr;  // BuildBackdrop's, kept on the view's centre
  engine::Camera* camera = nullptr;

  void Update() override;
  // The view now applied (for tests and the automation's state).
  const LevelView& view() const { return view_; }

 private:
  struct Kept {
    engine::GameObject* object;
    engine::Vec3 position;
    engine::Vec3 scale;
  };
  void Apply(const LevelView& view);
  Kept* Keep(const std::string& name);

  bool applied_ = false;
  float width_ = 0;
  bool open_ = false;
  LevelView view_;
  std::vector<Kept> kept_;
};

}  // namespace scene_parts
