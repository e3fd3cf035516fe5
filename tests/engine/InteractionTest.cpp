/*
 * Checks how input, layout and scripts act on small scenes: point ray casts against box colliders,
 * grid placement, canvas buttons, script errors, the printed object tree and immediate-mode
 * buttons. The pointer tests run an App on the null backend and feed text commands to a Driver,
 * whose pointer coordinates are world units. ButtonApp bundles that set-up around ButtonScene, and
 * its click counter tells whether a press reached the button. The app is started before the first
 * command is sent.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

// Both boxes are 1 × 1, so a covers x -0.5 to 0.5 and b covers -0.3 to 0.7, and x 0.1 lies in
// both. The zero direction makes the cast a test of that one point.
TEST(PhysicsTest, ARayCastAtAPointIgnoresDisabledTouchAreasAndHiddenObjects) {
  Scene scene;
  auto& a = scene.CreateObject("a");
  a.AddComponent<BoxCollider2D>().size = {1, 1};
  auto& b = scene.CreateObject("b");
  b.transform().localPosition = {0.2f, 0, 0};
  auto& bBox = b.AddComponent<BoxCollider2D>();
  scene.Begin();
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0}, {0, 0}).collider, &bBox) << "the one on top wins";
  bBox.enabled = false;
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0}, {0, 0}).collider, a.GetComponent<BoxCollider2D>());
  a.SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0.1f, 0}, {0, 0}));
  // a comes back so that the next miss is due to the place: x 0.6 is past a's edge at 0.5, and b,
  // which reaches 0.7, is still disabled.
  a.SetActive(true);
  EXPECT_FALSE(Physics2D::Raycast({0.6f, 0}, {0, 0})) << "outside every box";
}

// Positions are cell centres. The first is half a cell in from the corner: -150 + 50 = -100 and
// 100 - 25 = 75. The next column adds 100 + 10, giving x 10; the next row takes off 50 + 5, giving
// y 20. With child 1 hidden, child 2 moves up into its cell and child 3 starts the second row.
TEST(LayoutTest, GridPlacesActiveChildrenRowByRowFromItsCorner) {
  Scene scene;
  auto& grid = scene.CreateObject("grid");
  grid.transform().sizeDelta = {300, 200};
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 5};
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(&scene.CreateObject(std::to_string(i), &grid));
  kids[1]->SetActive(false);
  scene.Begin();
  scene.Step(1 / 60.f);
  // Upper left of a 300 × 200 rect is (-150, 100).
  EXPECT_EQ(kids[0]->transform().localPosition, (Vec3{-100, 75, 0}));
  EXPECT_EQ(kids[2]->transform().localPosition, (Vec3{10, 75, 0})) << "the hidden child takes no cell";
  EXPECT_EQ(kids[3]->transform().localPosition, (Vec3{-100, 20, 0}));
  EXPECT_EQ(kids[3]->transform().sizeDelta, (Vec2{100, 50}));
}

// A scene with one button, for the event system and the driver.
void ButtonScene(Scene& scene, int* clicks) {
  scene.CreateObject("Main Camera").AddComponent<Camera>();
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto& btn = scene.CreateObject("buttonNext", &canvas);
  btn.transform().localPosition = {192, 0, 0};  // one world unit right of the centre
  btn.transform().sizeDelta = {200, 100};
  btn.AddComponent<Image>();
  btn.AddComponent<Button>().onClick.Add([clicks] { ++*clicks; });
  // hiddenButton and label serve the driver's error rows: the first is a button but inactive, the
  // second is active but has no Button.
  auto& hidden = scene.CreateObject("hiddenButton", &canvas);
  hidden.AddComponent<Button>();
  hidden.SetActive(false);
  auto& label = scene.CreateObject("label", &canvas);
  label.AddComponent<Text>().text = u"ﻪﻠﺣﺮﻣ";
}

// The button scene in a headless app, driven by the automation driver.
struct ButtonApp {
  // Members are built in the order declared, and app needs backend while driver needs app, backend
  // and out. The scene callback captures this, so a ButtonApp must not be moved or copied.
  int clicks = 0;
  NullBackend backend;
  App app{backend, [this](Scene& s) { ButtonScene(s, &clicks); }};
  std::ostringstream out, err;
  Driver driver{app, backend, out};
  ButtonApp() { app.Start(); }
  // Returns the driver's exit code. err and out still hold the text of earlier runs on the same
  // object.
  int Run(const std::string& text) {
    std::istringstream script(text);
    return driver.Run(script, err);
  }
};

// At 192 canvas units to a world unit the button spans about x 0.48 to 1.52 and y -0.26 to 0.26,
// so (1, 0) is its centre and (3, 3) is well outside.
TEST(EventSystemTest, PressAndReleaseOverAButtonClicksItOnce) {
  ButtonApp harness;
  Driver& driver = harness.driver;
  int& clicks = harness.clicks;
  App& app = harness.app;
  driver.Execute("pointer down 1 0", 1);
  driver.Execute("pointer up", 2);
  EXPECT_EQ(clicks, 1);
  driver.Execute("pointer down 1 0", 3);
  driver.Execute("pointer move 3 3", 4);
  driver.Execute("pointer up", 5);
  EXPECT_EQ(clicks, 1) << "released away from the button";
  app.scene().Find("buttonNext")->GetComponent<Button>()->interactable = false;
  driver.Execute("pointer down 1 0", 6);
  driver.Execute("pointer up", 7);
  EXPECT_EQ(clicks, 1) << "not while the button is disabled";
}

struct DriverErrorCase {
  const char* script;
  // In this table 2 marks a line that cannot be carried out, and 1 an expectation that ran and did
  // not hold.
  int exitCode;
  const char* message;
};

class DriverErrorTest : public ::testing::TestWithParam<DriverErrorCase> {};

TEST_P(DriverErrorTest, ABadLineStopsTheScriptNamingTheLine) {
  ButtonApp harness;
  EXPECT_EQ(harness.Run(GetParam().script), GetParam().exitCode);
  EXPECT_NE(harness.err.str().find(GetParam().message), std::string::npos) << harness.err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DriverErrorTest,
    ::testing::Values(DriverErrorCase{"wait 0.1\nfly away\n", 2, "script line 2: unknown command 'fly'"},
                      DriverErrorCase{"click nothingHere\n", 2, "script line 1: no object named 'nothingHere'"},
                      DriverErrorCase{"click hiddenButton\n", 2, "object 'hiddenButton' is hidden"},
                      DriverErrorCase{"click label\n", 2, "object 'label' is not a button"},
                      DriverErrorCase{"# comment\n\nwait soon\n", 2, "script line 3: bad number for SECONDS: 'soon'"},
                      DriverErrorCase{"frames -3\n", 2, "frames needs 0 or more"},
                      // wait takes no more frames than frames does
                      DriverErrorCase{"frames 99999999999\n", 2, "bad integer for N: '99999999999'"},
                      DriverErrorCase{"wait 1e300\n", 2, "script line 1: wait needs at most 35791394 seconds"},
                      DriverErrorCase{"wait 35791395\n", 2, "wait needs at most 35791394 seconds"},
                      DriverErrorCase{"pointer down 1\n", 2, "usage: pointer down|move X Y"},
                      DriverErrorCase{"swipe 0 1\n", 2, "no tray letter 0 (the tray has 0)"},
                      DriverErrorCase{"clock tomorrow\n", 2, "bad time 'tomorrow'"},
                      DriverErrorCase{"expect-text label nope\n", 1, "expected text of 'label' to be 'nope'"}));

TEST(DriverTest, TreeShowsWhatThePlayerSees) {
  ButtonApp harness;
  ASSERT_EQ(harness.Run("click buttonNext\nexpect-text label ﻪﻠﺣﺮﻣ\ntree\n"), 0) << harness.err.str();
  EXPECT_EQ(harness.clicks, 1);
  // The whole output must parse as one JSON document, so click and expect-text may print nothing
  // to it.
  auto tree = nlohmann::json::parse(harness.out.str());
  bool sawButton = false;
  for (auto& o : tree)
    if (o["name"] == "buttonNext") {
      sawButton = true;
      EXPECT_EQ(o["path"], "Canvas/buttonNext");
      EXPECT_EQ(o["position"][0], 1.0);
      EXPECT_EQ(o["components"][1]["type"], "Button");
      EXPECT_EQ(o["components"][1]["interactable"], true);
    }
  // Without this the test would pass on a tree that lacks the button, as the checks in the loop
  // would not run.
  EXPECT_TRUE(sawButton);
}

}  // namespace

namespace {
class GuiUser : public engine::Component {
  ENGINE_COMPONENT(GuiUser)
 public:
  int clicks = 0;
  // The one call both lists the button for this frame and reports a click on it.
  void OnGUI() override {
    if (engine::GUI::Button({2, 2, 30, 40}, u"smooth")) ++clicks;
  }
};

TEST(ImmediateGuiTest, AButtonIsListedEachFrameAndClicksWhenReleasedOverIt) {
  NullBackend backend;
  GuiUser* user = nullptr;
  App app(backend, [&](Scene& s) {
    s.CreateObject("Main Camera").AddComponent<Camera>();
    user = &s.CreateObject("gui").AddComponent<GuiUser>();
  });
  app.Start();
  std::ostringstream out;
  Driver driver(app, backend, out);
  // Two frames are needed: after one, a list that is never emptied would also hold a single item.
  driver.Execute("frames 2", 1);
  ASSERT_EQ(GUI::Items().size(), 1u) << "one button per frame, not one more each frame";
  EXPECT_EQ(GUI::Items()[0].label, u"smooth");
  // Reference pixel (17, 22) from the top left, in world units.
  driver.Execute("pointer down -2.724 4.885", 2);
  driver.Execute("pointer up", 3);
  EXPECT_EQ(user->clicks, 1);
  driver.Execute("pointer down 0 0", 4);
  driver.Execute("pointer up", 5);
  EXPECT_EQ(user->clicks, 1) << "released away from the button";
}
}  // namespace
