#include "game/scene/LevelLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace scene_parts {

namespace {
// The board as built: 1060 × 760, with the owl's 240-unit picture standing
// on its top edge 400 units left of its centre.
constexpr engine::Vec2 kBoard{1060, 760};
constexpr float kOwl = 240;
constexpr float kOwlFromCentre = 400;
}  // namespace

LevelView LevelViewFor(float screenWidth) {
  LevelView v;
  if (screenWidth <= engine::kUprightReferenceWidth) return v;
  v.wide = true;
  // Closer, unless the screen is too little wider than tall for the board
  // and the tray side by side at that size.
  v.zoom = std::clamp(screenWidth / kWideViewWidth, 1.f, kWideZoom);
  v.seen = {screenWidth / v.zoom, engine::kReferenceHeight / v.zoom};
  const float halfW = v.seen.x / 2;
  // The page's pieces keep to a band 1080 high at most, centred.
  const float halfH = std::min(v.seen.y / 2, 540.f);

  // The tray column on the right: the ring just above the bottom edge, the
  // hint and move buttons right of it and the bank left of it, as upright.
  const engine::Vec2 tray{halfW - 550, -halfH + kTrayRingRadius + 4};
  v.centre = {kTrayOnCanvas.x - tray.x, kTrayOnCanvas.y - tray.y};
  auto at = [&](const char* name, engine::Vec2 p, engine::Vec2 size, float scale = 0) {
    v.places.push_back({name, p, scale, size});
  };
  at("backWordText", {tray.x, tray.y + 450}, {520, 110});
  at("wordOutcome", {tray.x, tray.y + 450}, {520, 110});
  at("hintButton", {tray.x + 450, tray.y - 90}, {140, 140});
  at("hintCellButton", {tray.x + 450, tray.y + 110}, {140, 140});
  at("hintCellPrompt", {tray.x, tray.y + 450}, {620, 110});
  at("moveButton", {tray.x + 450, tray.y - 290}, {140, 140});
  at("ghandon", {tray.x - 440, tray.y - 330}, {150, 150});
  at("bankBadge", {tray.x - 440, tray.y - 330}, {110, 110});
  // The payout button is low for a thumb: larger here.
  at("buttonAdditionalWord", {tray.x - 440, tray.y - 145}, {160, 84}, 1.5f);
  // The win card lies over the tray, the finished board in sight beside it.
  at("winPage", {tray.x, 0}, {760, 660});

  // The top bar: the coins in the right corner, clear of the word label;
  // the settings button and the level over the board.
  const float barY = halfH - 62;
  const engine::Vec2 coins{halfW - 150, halfH - 55};
  at("canvesScroe", coins, {260, 100});
  at("postextTewardAdditionSecond", coins, {10, 10});
  at("postextTewardAdditionFrist", {coins.x, coins.y - 100}, {10, 10});
  at("textTewardAddition", {coins.x, coins.y - 100}, {200, 80});

  // The board fills what is left on the left, below the top bar, with the
  // owl on its top left corner.
  // Left of the payout button (240 wide at its scale here).
  const float x0 = -halfW + 30, x1 = tray.x - 560 - 30;
  const float bottom = -halfH + 10;
  const float s = std::min({1.2f, (x1 - x0) / kBoard.x, (halfH - 130 - bottom) / kBoard.y,
                            (halfH - 5 - bottom) / (kBoard.y + kOwl / 2)});
  // Centred in the height it has, below the top bar with the owl on it.
  const float top = std::min(halfH - 130, halfH - 5 - kOwl / 2 * s);
  const engine::Vec2 board{(x0 + x1) / 2, (top + bottom) / 2};
  at("boradGame", board, kBoard, s);
  at("ashghe", {board.x - kOwlFromCentre * s, board.y + kBoard.y * s / 2}, {kOwl, kOwl}, s);
  at("settingButton", {board.x - 130, barY}, {120, 120});
  at("settingButtonBack", {board.x - 130, barY}, {120, 120});
  at("toolbar", {board.x - 130, barY - 70}, {10, 10});
  at("textLevelInPlay", {board.x + 110, barY}, {320, 90});
  // The repeat notice opens over the board's top rows.
  at("panleMassegeHolder", {board.x, board.y + kBoard.y * s / 2 - 60}, {10, 10});
  // The first level's welcome pages open over the board, leaving the tray
  // free for the first word, and low enough to show whole. The rest count
  // from there (they are the pages' backdrop's children).
  const engine::Vec2 guides{board.x, -310};
  at("panleTutorial", guides, {10, 10});
  // The owl of the welcome perches on the page's top left corner, where the
  // settings button and the board's owl were (both away while it shows),
  // clear of the level's name in the top bar.
  at("ashighCharcter", {-300, 640}, {380, 380});
  // The hands of the button helps point at the hint and move buttons from
  // their left, and bounce between the two buttons' heights.
  const engine::Vec2 hintHand{tray.x + 450 - 190 - guides.x, tray.y - 90 - guides.y};
  const engine::Vec2 moveHand{tray.x + 450 - 190 - guides.x, tray.y - 290 - guides.y};
  at("handTwo", hintHand, {170, 170});
  at("posHandStart", hintHand, {10, 10});
  at("handOne", moveHand, {170, 170});
  at("posHandEnd", moveHand, {10, 10});

  // The closers and go-on buttons of the level's pages that are smaller than
  // the toolbar's buttons grow to at least their 120 units here, where they
  // stay on their pages.
  struct Small {
    const char* name;
    engine::Vec2 size;
  };
  for (const Small& b : {Small{"buttonClosePageTwo", {100, 100}}, Small{"buttonCloseTutorialWord", {360, 118}},
                         Small{"buttonCloseTutorialBankWord", {360, 118}}, Small{"buttonCloseLowCoin", {100, 100}},
                         Small{"buttonClosePanelAdditionalWords", {110, 110}},
                         Small{"buttonCloseFinalLevel", {110, 110}}}) {
    v.places.push_back({b.name, {}, 124 / std::min(b.size.x, b.size.y), b.size, false});
  }
  // Its parent counts in world units: it stays at the world's origin.
  at("bankFlight", {-v.centre.x, -v.centre.y}, {1, 1});
  return v;
}

engine::GameObject& BuildBackdrop(engine::Scene& scene) {
  // 640 canvas units a tile: its picture's pixels one to one on an upright
  // screen 1920 pixels high. Eight across and three up cover the widest
  // screen (2.4 times as wide as high) at the upright camera.
  constexpr float kTile = 640 / engine::Canvas::kUnitsPerWorldUnit;
  constexpr int kAcross = 8, kUp = 3;
  engine::GameObject& backdrop = scene.CreateObject("backdrop");
  for (int i = 0; i < kAcross; ++i)
    for (int j = 0; j < kUp; ++j) {
      engine::GameObject& tile = scene.CreateObject("backdropTile", &backdrop);
      tile.transform().localPosition = {(i - (kAcross - 1) / 2.f) * kTile, (j - (kUp - 1) / 2.f) * kTile, 0};
      auto& sprite = tile.AddComponent<engine::SpriteRenderer>();
      sprite.sprite = engine::PictureRef{"backdrop_tile"};
      sprite.size = {kTile, kTile};
      sprite.sortingOrder = -100;
    }
  return backdrop;
}

LevelPageLayout::Kept* LevelPageLayout::Keep(const std::string& name) {
  for (Kept& k : kept_)
    if (k.object && k.object->name == name) return &k;
  engine::GameObject* g = gameObject().scene().Find(name);
  if (!g) return nullptr;
  kept_.push_back({g, g->transform().localPosition, g->transform().localScale});
  return &kept_.back();
}

void LevelPageLayout::Update() {
  const float width = engine::Input::screenWidth();
  const bool open = levelPage && levelPage->activeInHierarchy();
  if (applied_ && width == width_ && open == open_) return;
  applied_ = true;
  width_ = width;
  open_ = open;
  LevelView view = LevelViewFor(width);
  if (!open) {
    // The menu and its pages: the upright column in the middle.
    view = LevelView{};
    view.seen.x = std::max(width, engine::kUprightReferenceWidth);
  }
  Apply(view);
}

void LevelPageLayout::Apply(const LevelView& view) {
  // What the upright design had, kept the first time an object is moved.
  for (const Placement& p : view.places) Keep(p.name);
  for (Kept& k : kept_) {
    if (!k.object) continue;
    engine::Transform& t = k.object->transform();
    const Placement* p = view.Find(k.object->name);
    if (!p) {
      t.localPosition = k.position;
      // Only a scale the layout set is put back: the others are animated.
      if (const Placement* was = view_.Find(k.object->name); was && was->scale > 0) t.localScale = k.scale;
      continue;
    }
    t.localPosition = p->moves ? engine::Vec3{p->at.x, p->at.y, k.position.z} : k.position;
    if (p->scale > 0) t.localScale = {k.scale.x * p->scale, k.scale.y * p->scale, k.scale.z};
  }
  const engine::Vec3 centre{view.centre.x / engine::Canvas::kUnitsPerWorldUnit,
                            view.centre.y / engine::Canvas::kUnitsPerWorldUnit, 0};
  if (camera) {
    const engine::Vec3 was = camera->transform().position();
    camera->transform().SetPosition({centre.x, centre.y, was.z});
    camera->orthographicSize = 5 / view.zoom;
  }
  // The canvas follows the camera, so that its pages and dialogs open in
  // the middle of the screen.
  if (canvas) canvas->transform().SetPosition({centre.x, centre.y, canvas->transform().position().z});
  // The clouds rest just outside the upright column and close over it; on
  // a wider view their layer grows with it.
  if (clouds) {
    const float wider = std::max(1.f, view.seen.x / engine::kUprightReferenceWidth);
    const float base = 1 / engine::Canvas::kUnitsPerWorldUnit;
    clouds->transform().SetPosition({centre.x, centre.y, clouds->transform().position().z});
    clouds->transform().localScale = {base * wider, base * wider, 1};
  }
  if (backdrop) backdrop->transform().SetPosition({centre.x, centre.y, backdrop->transform().position().z});
  view_ = view;
}

}  // namespace scene_parts
