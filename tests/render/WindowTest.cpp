#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "RenderFixture.h"
#include "WindowTitles.h"
#include "engine/app/App.h"
#include "engine/text/PersianShaper.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts frames and asks the app to quit after a number of them, as the
// close-game dialog does.
class FrameCounter : public Component {
  ENGINE_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  int quitAfter = 0;
  void Update() override {
    if (++frames == quitAfter) App::RequestQuit();
  }
};

// The system's display, GL and bus libraries keep allocations for the life
// of the process (and unload before the leak check can name them); they are
// not ours to free, so the leak checker looks away while a window test runs.
// The drawing code the window uses is leak-checked by the offscreen tests.
struct QuietLeakChecker {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler quiet;
#endif
};

std::unique_ptr<Backend> OpenWindow(const WindowOptions& o, std::string& error) {
  return CreateSdlBackend(o, error);
}

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}
// Set by the run under xvfb-run: there a missing display is a failure.
bool WindowRequired() { return std::getenv("TIMASK_REQUIRE_WINDOW") != nullptr; }

void BuildSmallScene(Scene& scene, int quitAfter) {
  auto& cam = scene.CreateObject("Main Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::FromBytes(10, 20, 30);
  cam.AddComponent<FrameCounter>().quitAfter = quitAfter;
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto& box = scene.CreateObject("box", &canvas);
  box.transform().localPosition = {0, 400, 0};
  box.transform().sizeDelta = {200, 200};
  box.AddComponent<Image>().color = Color::Red();
  auto& label = scene.CreateObject("label", &canvas);
  label.transform().sizeDelta = {800, 200};
  label.AddComponent<Text>().text = ShapePersian(u"تیماسک");
}

// Opens a silent window on an empty asset folder; skipped where there is no
// display (runs under xvfb-run, see area.cmake, require one).
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) {
      if (WindowRequired()) FAIL() << "no display in a run that needs one";
      GTEST_SKIP() << "no display";
    }
    WindowOptions o;
    o.assetDir = dir.str();
    o.sound = false;
    o.title = kTitle;
    backend = OpenWindow(o, error);
    ASSERT_NE(backend, nullptr) << error;
  }
  static constexpr const char* kTitle = "تیماسک";
  QuietLeakChecker quiet;
  TempDir dir;
  std::string error;
  std::unique_ptr<Backend> backend;
};

TEST_F(WindowTest, TheWindowManagerReadsTheWholePersianTitle) {
  const std::vector<std::string> titles = WindowManagerTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), kTitle), titles.end())
      << "no top-level window is titled " << kTitle << " (" << titles.size() << " titled windows)"
      << (titles.empty() ? "" : ", the first: " + titles.front());
}

TEST_F(WindowTest, TheWindowOpensDrawsFramesAndQuitsWhenTheGameAsks) {
  EXPECT_FALSE(backend->IsHeadless());
  FrameCounter* counter = nullptr;
  App app(*backend, [&](Scene& s) {
    BuildSmallScene(s, 20);
    counter = s.FindComponent<FrameCounter>();
  });
  app.Start();
  EXPECT_EQ(app.Run(), 0);
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(app.IsRunning()) << "the loop ended and tore the scene down";
}

TEST_F(WindowTest, PointerKeysAndTextReachTheInputAndClosingEndsTheLoop) {
  InputState in;
  ASSERT_TRUE(backend->PollFrame(in));

  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 135;  // a quarter across, a quarter down the 540 × 960 window
  down.button.y = 240;
  push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "\xD8\xB3", sizeof text.text.text);  // the letter seen
  push(text);
  ASSERT_TRUE(backend->PollFrame(in));
  EXPECT_TRUE(in.pointerDown);
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_FALSE(in.touch);
  EXPECT_NEAR(in.pointerPosition.x, 270, 1) << "reference pixels";
  EXPECT_NEAR(in.pointerPosition.y, 1440, 1) << "origin at the bottom";
  EXPECT_TRUE(in.keyDown[static_cast<int>(KeyCode::Escape)]) << "the back key is Escape";
  EXPECT_EQ(in.typed, "\xD8\xB3");

  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = 405;
  up.button.y = 720;
  push(up);
  ASSERT_TRUE(backend->PollFrame(in));
  EXPECT_FALSE(in.pointerDown) << "down lasts one frame";
  EXPECT_TRUE(in.pointerUp);
  EXPECT_FALSE(in.pointerHeld);
  EXPECT_NEAR(in.pointerPosition.x, 810, 1);
  EXPECT_NEAR(in.pointerPosition.y, 480, 1);
  EXPECT_FALSE(in.keyDown[static_cast<int>(KeyCode::Escape)]);
  EXPECT_TRUE(in.typed.empty());

  // What the window shows, read back from it.
  Scene scene;
  BuildSmallScene(scene, 0);
  scene.Begin();
  backend->Render(scene);
  const float dt = backend->NextFrameDelta();
  EXPECT_GT(dt, 0);
  EXPECT_LE(dt, 0.1f);
  ASSERT_TRUE(backend->SaveScreenshot(scene, dir.file("window.png"), error)) << error;
  Shot shot(dir.file("window.png"));
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), 540);
  EXPECT_EQ(shot.height(), 960);
  EXPECT_EQ(shot.at(270, 280), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot.at(5, 5), TestScene::kBackground);
  EXPECT_GT(shot.CountDifferent(170, 440, 370, 520, TestScene::kBackground), 200) << "the label is drawn";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(backend->PollFrame(in)) << "closing the window ends the loop";
}

// Moves its object a little every frame, as a tween does.
class Drifter : public Component {
  ENGINE_COMPONENT(Drifter)
 public:
  void Update() override { transform().localPosition.x += 1; }
};

TEST_F(WindowTest, AStillSceneIsPutOnScreenOnceAMovingOneEveryFrameAndAnExposedOneAgain) {
  Scene scene;
  BuildSmallScene(scene, 0);
  scene.Begin();
  InputState in;
  auto frames = [&](int n) {
    const long long before = FramesShown(*backend);
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(backend->PollFrame(in));
      scene.Step(1.f / 60);
      backend->Render(scene);
    }
    return FramesShown(*backend) - before;
  };
  // The first frame is drawn; the window system's first expose may ask
  // for one more.
  const long long first = frames(5);
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 2);
  EXPECT_EQ(frames(30), 0) << "nothing changed, nothing drawn";

  GameObject* box = scene.Find("box");
  ASSERT_NE(box, nullptr);
  box->AddComponent<Drifter>();
  EXPECT_EQ(frames(30), 30) << "a moving scene is drawn every frame";
  box->GetComponent<Drifter>()->enabled = false;
  EXPECT_EQ(frames(10), 0);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
  EXPECT_EQ(frames(10), 1) << "an exposed window is drawn again though nothing changed";

  // The screen still shows the scene as it stands.
  ASSERT_TRUE(backend->SaveScreenshot(scene, dir.file("still.png"), error)) << error;
  Shot shot(dir.file("still.png"));
  ASSERT_TRUE(shot.ok());
  // The 100 px box, moved 30 canvas units (15 px) to the right.
  EXPECT_EQ(shot.at(330, 280), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot.at(228, 280), TestScene::kBackground);
  EXPECT_EQ(frames(10), 0) << "a screenshot is not a change on screen";
}

// Turns its object a little every frame.
class Turner : public Component {
  ENGINE_COMPONENT(Turner)
 public:
  void Update() override { transform().localEulerAngles.z += 7; }
};

// Most frames are put on screen as the part that changed only, drawn over
// what the window showed before: after many of them the display shows what
// drawing the whole frame at once shows.
TEST_F(WindowTest, FramesPutOnScreenInPartsAddUpToTheWholeFrame) {
  WriteGradient(dir, "back", 333, 577);
  WriteGradient(dir, "card", 97, 61);
  Scene scene;
  BuildSmallScene(scene, 0);
  GameObject* canvas = scene.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto image = [&](const char* name, float x, float y, float w, float h, Color c) -> GameObject& {
    auto& g = scene.CreateObject(name, canvas);
    g.transform().localPosition = {x, y, 0};
    g.transform().sizeDelta = {w, h};
    auto& img = g.AddComponent<Image>();
    img.color = c;
    img.sprite = name;
    return g;
  };
  image("back", 0, 0, 1000, 1800, Color(1, 1, 1, 0.9f));
  GameObject& card = image("card", -200, -300, 330, 210, Color(1, 1, 1, 0.8f));
  GameObject& turning = image("card", 150, 200, 240, 150, Color::White());
  scene.Begin();
  InputState in;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(backend->PollFrame(in));
      scene.Step(1.f / 60);
      backend->Render(scene);
    }
  };
  int w = 0, h = 0;
  frames(5);
  const std::vector<uint32_t> first = ShownPixels(kTitle, w, h);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  card.AddComponent<Drifter>();
  turning.AddComponent<Turner>();
  frames(40);
  card.GetComponent<Drifter>()->enabled = false;
  turning.GetComponent<Turner>()->enabled = false;
  frames(2);
  const std::vector<uint32_t> parts = ShownPixels(kTitle, w, h);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
  frames(2);  // drawn again whole
  const std::vector<uint32_t> whole = ShownPixels(kTitle, w, h);
  ASSERT_EQ(parts.size(), whole.size());
  ASSERT_EQ(first.size(), whole.size());
  size_t differing = 0, moved = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    differing += parts[i] != whole[i];
    moved += first[i] != whole[i];
  }
  EXPECT_EQ(differing, 0u) << "pixels left from earlier frames";
  EXPECT_GT(moved, 1000u) << "the pictures moved and turned";
}

TEST(NoDisplayTest, WithoutADisplayTheBackendSaysSoInOneLine) {
  if (HaveDisplay()) GTEST_SKIP() << "a display is available";
  QuietLeakChecker quiet;
  std::string error;
  auto backend = OpenWindow(WindowOptions{}, error);
  if (backend) GTEST_SKIP() << "this machine has a video driver without a display server";
  EXPECT_EQ(error, "no display available");
}

}  // namespace
