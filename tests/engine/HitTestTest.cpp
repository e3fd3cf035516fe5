// What the pointer reaches: only what the player can see on top at that
// place takes a press.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A canvas with a button at its centre and, drawn after it, a panel over the
// whole screen that each case changes. A second canvas can be put beside it.
struct Stage {
  GameObject* canvas = nullptr;
  GameObject* button = nullptr;
  GameObject* holder = nullptr;  // the panel's parent
  GameObject* panel = nullptr;
  Image* panelImage = nullptr;
  GameObject* early = nullptr;  // a canvas before the game's in the hierarchy
  GameObject* late = nullptr;   // and one after it
  int clicks = 0;
};

// A hidden canvas with one cover over the screen.
GameObject& CoverCanvas(Scene& scene, const std::string& name) {
  GameObject& other = scene.CreateObject(name);
  other.AddComponent<Canvas>();
  GameObject& cover = scene.CreateObject("cover", &other);
  cover.transform().sizeDelta = {860, 620};
  cover.AddComponent<Image>();
  other.SetActive(false);
  return other;
}

void BuildStage(Scene& scene, Stage& s) {
  s.early = &CoverCanvas(scene, "earlyCanvas");
  scene.CreateObject("Main Camera").AddComponent<Camera>();
  s.canvas = &scene.CreateObject("Canvas");
  s.canvas->AddComponent<Canvas>();
  s.button = &scene.CreateObject("buttonPlay", s.canvas);
  s.button->transform().sizeDelta = {300, 120};
  s.button->AddComponent<Image>();
  s.button->AddComponent<Button>().onClick.Add([&s] { ++s.clicks; });
  s.holder = &scene.CreateObject("holder", s.canvas);
  s.panel = &scene.CreateObject("panel", s.holder);
  s.panel->transform().sizeDelta = {860, 620};
  s.panelImage = &s.panel->AddComponent<Image>();
  s.late = &CoverCanvas(scene, "lateCanvas");
}

struct HitCase {
  const char* name;
  std::function<void(Scene&, Stage&)> change;
  bool buttonGetsThePress;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, ThePressGoesToWhatIsSeenOnTop) {
  Stage stage;
  NullBackend backend;
  App app(backend, [&](Scene& scene) { BuildStage(scene, stage); });
  app.Start();
  GetParam().change(app.scene(), stage);
  app.Frame(InputState{}, 1.f / 60);  // awake and start what was added

  const Vec3 at = EventSystem::ScreenCentre(*stage.button);
  GameObject* hit = EventSystem::HitTest(app.scene(), EventSystem::ScreenToWorld(at));
  InputState in;
  in.pointerPosition = at;
  in.pointerDown = in.pointerHeld = true;
  app.Frame(in, 1.f / 60);
  in.pointerDown = in.pointerHeld = false;
  in.pointerUp = true;
  app.Frame(in, 1.f / 60);

  if (GetParam().buttonGetsThePress) {
    EXPECT_EQ(hit, stage.button) << (hit ? hit->Path() : "nothing");
    EXPECT_EQ(stage.clicks, 1);
  } else {
    EXPECT_NE(hit, stage.button);
    EXPECT_EQ(stage.clicks, 0);
  }
}

void Scale(GameObject* g, float x, float y) { g->transform().localScale = {x, y, 1}; }

// Moves the cover from the game's canvas to another one, drawn at `order`.
void CoverFrom(Stage& s, GameObject* other, int order) {
  s.holder->SetActive(false);
  other->GetComponent<Canvas>()->sortingOrder = order;
  other->SetActive(true);
}

// The button on the content of a 400-wide scroll view, scrolled to its left
// end: the content's left edge at the window's, so content x -200 is seen at
// the window's centre and x 200 lies beyond its right edge.
void InScrollView(Scene& scene, Stage& s, float x) {
  s.holder->SetActive(false);
  GameObject& view = scene.CreateObject("view", s.canvas);
  view.transform().sizeDelta = {400, 400};
  auto& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = scene.CreateObject("content", &view);
  content.transform().sizeDelta = {800, 400};
  scroll.content = &content;
  s.button->SetParent(&content);
  s.button->transform().localPosition = {x, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTable,
    ::testing::Values(
        HitCase{"a panel over the button blocks it", [](Scene&, Stage&) {}, false},
        HitCase{"a dim backdrop blocks it", [](Scene&, Stage& s) { s.panelImage->color = Color{0, 0, 0, 0.6f}; },
                false},
        HitCase{"a panel scaled to nothing does not", [](Scene&, Stage& s) { Scale(s.panel, 0, 0); }, true},
        HitCase{"a panel flat in x does not", [](Scene&, Stage& s) { Scale(s.panel, 0, 1); }, true},
        HitCase{"a panel flat in y does not", [](Scene&, Stage& s) { Scale(s.panel, 1, 0); }, true},
        HitCase{"a panel whose parent is scaled to nothing does not", [](Scene&, Stage& s) { Scale(s.holder, 0, 0); },
                true},
        HitCase{"a hidden panel does not", [](Scene&, Stage& s) { s.panel->SetActive(false); }, true},
        HitCase{"a panel under a hidden parent does not", [](Scene&, Stage& s) { s.holder->SetActive(false); }, true},
        HitCase{"a fully transparent panel does not", [](Scene&, Stage& s) { s.panelImage->color = Color{1, 1, 1, 0}; },
                true},
        HitCase{"a panel that is no raycast target does not",
                [](Scene&, Stage& s) { s.panelImage->raycastTarget = false; }, true},
        HitCase{"a panel whose picture is switched off does not",
                [](Scene&, Stage& s) { s.panelImage->enabled = false; }, true},
        HitCase{"a panel beside the button does not",
                [](Scene&, Stage& s) { s.panel->transform().localPosition = {0, 600, 0}; }, true},
        HitCase{"a label over the button does not",
                [](Scene& scene, Stage& s) {
                  s.holder->SetActive(false);
                  scene.CreateObject("label", s.button).AddComponent<Text>().text = u"play";
                },
                true},
        HitCase{"a canvas drawn later blocks even when it comes first",
                [](Scene&, Stage& s) { CoverFrom(s, s.early, 5); }, false},
        HitCase{"a canvas drawn earlier does not block even when it comes later",
                [](Scene&, Stage& s) { CoverFrom(s, s.late, -5); }, true},
        HitCase{"a collapsed canvas does not block",
                [](Scene&, Stage& s) {
                  CoverFrom(s, s.late, 5);
                  Scale(s.late, 0, 0);
                },
                true},
        HitCase{"the button inside a scroll view's window is pressed",
                [](Scene& scene, Stage& s) { InScrollView(scene, s, -200); }, true},
        HitCase{"the button scrolled out of a scroll view's window is not",
                [](Scene& scene, Stage& s) { InScrollView(scene, s, 200); }, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) {
      std::string n;
      bool up = true;
      for (const char* c = info.param.name; *c; ++c) {
        if (*c == ' ') {
          up = true;
          continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(*c))) continue;
        n += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        up = false;
      }
      return n;
    });

// A button's hit rectangle reaches past its picture: a press there clicks
// it as a press on the picture does, what lies on top still takes it, and
// a scroll view's window still clips it.
TEST(HitSizeTest, APressAroundASmallPictureReachesItsButtonWithinTheHitRectangle) {
  struct Case {
    const char* name;
    Vec2 hitSize;
    Vec2 off;  // where the press lands from the centre, in screen units
    std::function<void(Scene&, Stage&)> change;
    bool pressed;
  };
  const Case cases[] = {
      {"above the picture, no hit rectangle", {}, {0, 80}, nullptr, false},
      {"above the picture, inside the hit rectangle", {200, 200}, {0, 80}, nullptr, true},
      {"above the hit rectangle", {200, 200}, {0, 110}, nullptr, false},
      {"a hit rectangle narrower than the picture keeps the picture's width", {100, 200}, {120, 80}, nullptr, true},
      {"the hit rectangle shrinks with the button's scale", {200, 200}, {0, 80},
       [](Scene&, Stage& s) { Scale(s.button, 0.5f, 0.5f); }, false},
      {"a panel drawn later over the margin takes the press", {200, 200}, {0, 80},
       [](Scene&, Stage& s) {
         s.holder->SetActive(true);
         s.panel->transform().sizeDelta = {860, 40};
         s.panel->transform().localPosition = {0, 80, 0};
       },
       false},
      {"the margin outside a scroll view's window is not pressed", {200, 600}, {0, 250},
       [](Scene& scene, Stage& s) { InScrollView(scene, s, -200); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    NullBackend backend;
    App app(backend, [&](Scene& scene) { BuildStage(scene, stage); });
    app.Start();
    stage.holder->SetActive(false);
    stage.button->GetComponent<Button>()->hitSize = c.hitSize;
    if (c.change) c.change(app.scene(), stage);
    app.Frame(InputState{}, 1.f / 60);
    // The press lands `off` from where the centre of the picture is seen.
    Vec3 at = EventSystem::ScreenCentre(*stage.button);
    at.x += c.off.x;
    at.y += c.off.y;
    InputState in;
    in.pointerPosition = at;
    in.pointerDown = in.pointerHeld = true;
    app.Frame(in, 1.f / 60);
    in.pointerDown = in.pointerHeld = false;
    in.pointerUp = true;
    app.Frame(in, 1.f / 60);
    EXPECT_EQ(stage.clicks, c.pressed ? 1 : 0);
  }
}

// The driver's click is a finger on the screen: it fails on a covered button
// and names what took the press, and it works once the cover is gone.
TEST(DriverClickTest, ACoveredButtonFailsTheScriptNamingTheCover) {
  Stage stage;
  NullBackend backend;
  App app(backend, [&](Scene& scene) { BuildStage(scene, stage); });
  app.Start();
  std::ostringstream out, err;
  Driver driver(app, backend, out);
  std::istringstream covered("frames 1\nclick buttonPlay\n");
  EXPECT_EQ(driver.Run(covered, err), 1);
  EXPECT_NE(err.str().find("script line 2: button 'buttonPlay' cannot be pressed: the press at its centre goes to "
                           "'Canvas/holder/panel'"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(stage.clicks, 0);

  Scale(stage.panel, 0, 0);  // hidden the way the game hides its message box
  std::istringstream open("click buttonPlay\n");
  EXPECT_EQ(driver.Run(open, err), 0) << err.str();
  EXPECT_EQ(stage.clicks, 1);

  stage.button->GetComponent<Button>()->interactable = false;
  std::istringstream disabled("click buttonPlay\n");
  EXPECT_EQ(driver.Run(disabled, err), 1);
  EXPECT_NE(err.str().find("button 'buttonPlay' is disabled"), std::string::npos) << err.str();
  EXPECT_EQ(stage.clicks, 1);
}

}  // namespace
