/*
 * Builds small scenes, draws them without a window and checks single pixels, ink boxes and log
 * lines of the result. Most tests go through Rendered, which saves a PNG and reads it back; those
 * about text measuring, cached textures and frame comparison use the SDL classes directly on a
 * software renderer. Expected places come from CanvasPixel and WorldPixel, which hold for a 540 x
 * 960 output: two canvas units or 1/96 of a world unit per pixel, with y growing upwards in the
 * scene and downwards in the picture. Tests that make their own renderer must let go of everything
 * built on it before destroying it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace rendertest;

namespace {

// Draws the scene through the headless screenshot path and reads it back.
struct Rendered {
  TempDir dir;
  WindowOptions options;
  // Empty until the first Take, so a test can still change fonts or size after making Rendered. It
  // is then kept, and later shots of the same Rendered go through the same screenshotter, which
  // the tests of single log lines and of late pictures depend on.
  NullBackend::Screenshotter shoot;
  Rendered() { options.assetDir = dir.str(); }
  std::unique_ptr<Shot> Take(Scene& scene, const std::string& name = "shot.png") {
    if (!shoot) shoot = CreateOffscreenScreenshotter(options);
    std::string error;
    const std::string path = dir.file(name);
    // Take returns a value, so it cannot use the ASSERT macros. A failed shot is recorded and the
    // test goes on with a Shot whose size is 0 and whose pixels read as -1.
    EXPECT_TRUE(shoot(scene, options.width, options.height, path, error)) << error;
    auto s = std::make_unique<Shot>(path);
    EXPECT_TRUE(s->ok()) << "cannot read back " << path;
    return s;
  }
};

TEST(SceneDrawTest, ImagesAreDrawnWhereTheCanvasPutsThemAndHiddenOnesAreNot) {
  TestScene t;
  t.AddImage("red", 0, 400, 200, 200, Color::Red());
  t.AddImage("hidden", 0, -400, 200, 200, Color::Green()).gameObject().SetActive(false);
  t.AddImage("disabled", 300, -400, 200, 200, Color(0, 0, 1)).enabled = false;
  auto& parent = t.scene.CreateObject("hiddenParent", t.canvas);
  t.AddImage("child", -300, -400, 200, 200, Color::Green(), &parent);
  // The child itself stays active and enabled; it has to vanish because of its parent.
  parent.SetActive(false);

  Rendered r;
  auto shot = r.Take(t.scene);
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);
  // This is pixel (270, 280). The 200 unit square is 100 pixels wide there, so 45 pixels from the
  // centre is inside and 55 is outside.
  const SDL_Point c = CanvasPixel(0, 400);
  EXPECT_EQ(shot->at(c.x, c.y), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot->at(c.x - 45, c.y + 45), (Rgb{255, 0, 0})) << "inside the 100 px square";
  EXPECT_EQ(shot->at(c.x - 55, c.y), TestScene::kBackground) << "outside it";
  EXPECT_EQ(shot->at(c.x, c.y - 55), TestScene::kBackground);
  // The centres of the hidden image, the disabled one and the child of the hidden parent, in this
  // order.
  for (float x : {0.f, 300.f, -300.f}) {
    const SDL_Point p = CanvasPixel(x, -400);
    EXPECT_EQ(shot->at(p.x, p.y), TestScene::kBackground) << "nothing drawn at canvas x " << x;
  }
  EXPECT_EQ(shot->at(2, 2), TestScene::kBackground) << "the camera's colour fills the picture";
}

TEST(SceneDrawTest, PicturesAreTintedAndMissingOnesShowAPlaceholderAndOneLogLine) {
  Rendered r;
  WritePicture(r.dir, "grey", 64, 64, 0xffc8c8c8u);  // 200, 200, 200
  TestScene t;
  // The tint multiplies each channel: 200 * 1, 200 * 0.5 and 200 * 0 give the 200, 100, 0 expected
  // below.
  t.AddImage("tinted", -200, 0, 200, 200, Color(1, 0.5f, 0)).sprite = "grey";
  t.AddImage("plain", 200, 0, 200, 200, Color::White()).sprite = "grey";
  t.AddImage("lost", 0, -500, 200, 200, Color::White()).sprite = "no_such_picture";

  LogCapture log;
  auto shot = r.Take(t.scene);
  // A second shot from the same screenshotter, so that the single log line is counted over
  // repeated drawing.
  r.Take(t.scene, "again.png");
  const SDL_Point a = CanvasPixel(-200, 0), b = CanvasPixel(200, 0);
  EXPECT_TRUE(Near(shot->at(a.x, a.y), {200, 100, 0}, 2)) << shot->at(a.x, a.y);
  EXPECT_TRUE(Near(shot->at(b.x, b.y), {200, 200, 200}, 2)) << shot->at(b.x, b.y);

  EXPECT_EQ(log.CountContaining(r.dir.file("pictures/no_such_picture.png")), 1)
      << "one line naming the file, however often it is drawn";
  // The placeholder is a magenta and grey checker: both show in its square.
  const SDL_Point m = CanvasPixel(0, -500);
  int magenta = 0, grey = 0;
  // Looks at 80 x 80 pixels inside the 100 pixel square, 6400 in all, so each colour needs less
  // than a sixth of them and the size of the checks does not matter.
  for (int y = m.y - 40; y < m.y + 40; ++y)
    for (int x = m.x - 40; x < m.x + 40; ++x) {
      if (Near(shot->at(x, y), {255, 0, 255}, 8)) ++magenta;
      if (Near(shot->at(x, y), {128, 128, 128}, 8)) ++grey;
    }
  EXPECT_GT(magenta, 1000);
  EXPECT_GT(grey, 1000);
}

TEST(SceneDrawTest, APictureWrittenAfterItWasMissingIsDrawnOnceItIsThere) {
  // The browser writes some pictures in after the first frame.
  Rendered r;
  TestScene t;
  t.AddImage("late", 0, 0, 200, 200, Color::White()).sprite = "late";
  LogCapture log;
  auto before = r.Take(t.scene);
  WritePicture(r.dir, "late", 64, 64, 0xff0000ffu);
  // Must use the same Rendered as before: the point is that a failed load is not remembered for
  // good by the one that met it.
  auto after = r.Take(t.scene, "after.png");
  const SDL_Point c = CanvasPixel(0, 0);
  EXPECT_FALSE(Near(before->at(c.x, c.y), {0, 0, 255}, 8)) << "a placeholder while it is missing";
  EXPECT_TRUE(Near(after->at(c.x, c.y), {0, 0, 255}, 8)) << after->at(c.x, c.y);
  EXPECT_EQ(log.CountContaining(r.dir.file("pictures/late.png")), 1);
}

TEST(SceneDrawTest, FilledImagesShowOnlyTheirShare) {
  struct Case {
    Image::FillMethod method;
    float amount;
    // Offsets can be passed straight to CanvasPixel because the image sits at the middle of the
    // canvas. It reaches 100 units each way, so Horizontal at 0.25 fills from -100 to -50: -80 is
    // in and -20 is out.
    float inX, inY;    // a canvas offset from the centre that must be filled
    float outX, outY;  // and one that must not
  };
  // Radial360 at 0.75 goes on from the lower left through the upper left to the upper right and
  // leaves the lower right empty. With None the amount must be ignored, so (80, 80) is filled at
  // 0.1, and the empty point at y 120 simply lies outside the image.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0.5f, -50, 0, 50, 0},
      {Image::FillMethod::Horizontal, 0.25f, -80, 60, -20, 60},
      {Image::FillMethod::Vertical, 0.5f, 0, -50, 0, 50},
      // From the bottom, clockwise: a quarter is the lower-left quadrant.
      {Image::FillMethod::Radial360, 0.25f, -50, -50, 50, 50},
      {Image::FillMethod::Radial360, 0.25f, -50, -50, 50, -50},
      {Image::FillMethod::Radial360, 0.75f, 50, 50, 50, -50},
      {Image::FillMethod::None, 0.1f, 80, 80, 0, 120},
  };
  for (const Case& c : cases) {
    TestScene t;
    auto& img = t.AddImage("bar", 0, 0, 200, 200, Color::Green());
    img.fillMethod = c.method;
    img.fillAmount = c.amount;
    Rendered r;
    auto shot = r.Take(t.scene);
    const SDL_Point in = CanvasPixel(c.inX, c.inY), out = CanvasPixel(c.outX, c.outY);
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
    EXPECT_EQ(shot->at(in.x, in.y), (Rgb{0, 255, 0}));
    EXPECT_EQ(shot->at(out.x, out.y), TestScene::kBackground);
  }
}

TEST(SceneDrawTest, RotationAndScaleOfParentsApply) {
  TestScene t;
  auto& holder = t.scene.CreateObject("holder", t.canvas);
  // Doubles the bar to 400 x 40 before its turn. Standing around y 300 it covers y 100 to 500.
  holder.transform().localScale = {2, 2, 1};
  holder.transform().localPosition = {0, 300, 0};
  auto& bar = t.AddImage("bar", 0, 0, 200, 20, Color::Red(), &holder);
  bar.transform().localEulerAngles = {0, 0, 90};  // a standing bar, 40 × 400 canvas units
  Rendered r;
  auto shot = r.Take(t.scene);
  // Without the scale the bar would end at y 400, below the first point at 480. Without the turn
  // it would reach 200 units sideways and cover the second point at x 100.
  const SDL_Point up = CanvasPixel(0, 300 + 180), side = CanvasPixel(100, 300);
  EXPECT_EQ(shot->at(up.x, up.y), (Rgb{255, 0, 0})) << "it reaches 200 units up";
  EXPECT_EQ(shot->at(side.x, side.y), TestScene::kBackground) << "and is narrow";
}

TEST(SceneDrawTest, MirroredPicturesShowTheirOtherSide) {
  Rendered r;
  // Red on the left, green on the right.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
  SDL_FillRect(s, &left, 0xffff0000u);
  SDL_FillRect(s, &right, 0xff00ff00u);
  ASSERT_EQ(IMG_SavePNG(s, r.dir.file("pictures/halves.png").c_str()), 0);
  SDL_FreeSurface(s);
  // The case names only the colour expected on the left; the right side must then show the other
  // one. A negative y scale swaps top and bottom, which these halves do not show, while half a
  // turn swaps the sides as well.
  struct Case {
    const char* what;
    float scaleX, scaleY, angle;
    bool flipX;
    Rgb leftSide;
  };
  for (const Case& c : {Case{"as drawn", 1, 1, 0, false, {255, 0, 0}}, Case{"negative x scale", -1, 1, 0, false, {0, 255, 0}},
                        Case{"negative y scale", 1, -1, 0, false, {255, 0, 0}}, Case{"turned half round", 1, 1, 180, false, {0, 255, 0}},
                        Case{"flipX", 1, 1, 0, true, {0, 255, 0}}}) {
    TestScene t;
    auto& g = t.scene.CreateObject("sprite");
    auto& sp = g.AddComponent<SpriteRenderer>();
    sp.sprite = "halves";
    // Two world units around the origin, so the halves meet at x 0 and the points at -0.5 and 0.5
    // are in the middle of each.
    sp.size = {2, 2};
    sp.flipX = c.flipX;
    g.transform().localScale = {c.scaleX, c.scaleY, 1};
    g.transform().localEulerAngles = {0, 0, c.angle};
    auto shot = r.Take(t.scene, std::string("m") + std::to_string(&c - &c) + ".png");
    const SDL_Point l = WorldPixel(-0.5f, 0), rt = WorldPixel(0.5f, 0);
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Near(shot->at(l.x, l.y), c.leftSide, 3)) << shot->at(l.x, l.y);
    EXPECT_TRUE(Near(shot->at(rt.x, rt.y), c.leftSide == Rgb{255, 0, 0} ? Rgb{0, 255, 0} : Rgb{255, 0, 0}, 3))
        << shot->at(rt.x, rt.y);
  }
}

TEST(SceneDrawTest, LineRendererShowsItsGradientFromStartToEnd) {
  TestScene t;
  auto& g = t.scene.CreateObject("line");
  auto& line = g.AddComponent<LineRenderer>();
  // Both pieces are equally long, so the bend is half way along the line and its colour is half
  // red, half blue: about (128, 0, 128).
  line.positions = {{-2, -3, 0}, {0, -3.5f, 0}, {2, -3, 0}};
  line.startWidth = line.endWidth = 0.3f;
  line.SetColors(Color::Red(), Color(0, 0, 1));
  Rendered r;
  auto shot = r.Take(t.scene);
  // The ends are read 0.05 units inside the line, where only about 1 % of the other colour is
  // mixed in. That is some 3 of 255, well under the limit of 15.
  const SDL_Point s = WorldPixel(-1.95f, -3.01f), e = WorldPixel(1.95f, -3.01f), mid = WorldPixel(0, -3.5f);
  const Rgb start = shot->at(s.x, s.y), end = shot->at(e.x, e.y), middle = shot->at(mid.x, mid.y);
  EXPECT_GT(start.r, 240) << start;
  EXPECT_LT(start.b, 15) << start;
  EXPECT_GT(end.b, 240) << end;
  EXPECT_LT(end.r, 15) << end;
  EXPECT_TRUE(Near(middle, {128, 0, 128}, 12)) << "half way along: " << middle;
  const SDL_Point off = WorldPixel(0, -2.5f);
  EXPECT_EQ(shot->at(off.x, off.y), TestScene::kBackground);
}

TEST(SceneDrawTest, WorldObjectsSortBySortingOrderAndTheCanvasGoesOverThem) {
  TestScene t;
  auto& a = t.scene.CreateObject("front");
  auto& sa = a.AddComponent<SpriteRenderer>();
  sa.color = Color::Red();
  // Created first, so hierarchy order alone would put it at the bottom; only its sorting order
  // brings it to the top.
  sa.sortingOrder = 5;
  auto& b = t.scene.CreateObject("back");  // later in the hierarchy, lower order
  auto& sb = b.AddComponent<SpriteRenderer>();
  sb.color = Color::Green();
  sb.sortingOrder = 1;
  b.transform().localPosition = {0.5f, 0, 0};
  auto& c = t.scene.CreateObject("same");  // same order as "back", later: over it
  auto& sc = c.AddComponent<SpriteRenderer>();
  sc.color = Color(0, 0, 1);
  sc.sortingOrder = 1;
  c.transform().localPosition = {1.0f, 0, 0};
  t.AddImage("ui", 0, -400, 192, 192, Color::White());
  auto& under = t.scene.CreateObject("underUi");
  // A world unit is 96 pixels and a canvas unit half a pixel, so 192 canvas units make one world
  // unit. This puts the sprite right behind the "ui" image, both centred on pixel row 680.
  under.transform().localPosition = {0, -400.f / 192, 0};
  // The highest order in the scene, and the canvas must still cover it.
  under.AddComponent<SpriteRenderer>().sortingOrder = 100;
  under.GetComponent<SpriteRenderer>()->color = Color::Red();

  Rendered r;
  auto shot = r.Take(t.scene);
  // With sprites one world unit wide, x 0.25 lies in both "front" and "back", and x 0.75 in both
  // "back" and "same", so each point decides between two.
  const SDL_Point p = WorldPixel(0.25f, 0), q = WorldPixel(0.75f, 0), ui = CanvasPixel(0, -400);
  EXPECT_EQ(shot->at(p.x, p.y), (Rgb{255, 0, 0})) << "the higher sorting order is on top";
  EXPECT_EQ(shot->at(q.x, q.y), (Rgb{0, 0, 255})) << "equal orders keep hierarchy order";
  EXPECT_EQ(shot->at(ui.x, ui.y), (Rgb{255, 255, 255})) << "the canvas is drawn over the world";
}

TEST(SceneDrawTest, AScrollViewShowsItsContentOnlyInsideItself) {
  TestScene t;
  auto& view = t.AddImage("view", 0, 0, 400, 200, Color(0, 0, 1));
  view.gameObject().AddComponent<ScrollRect>();
  // As a child of the view it reaches from x -200 to 800, while the view ends at 200. Without the
  // cut it would cover the point read at x 300.
  t.AddImage("content", 300, 0, 1000, 100, Color::Green(), &view.gameObject());
  // Also checks that the clip is lifted again after the view: this image lies wholly below it and
  // would vanish if the clip stayed.
  t.AddImage("after", 0, -300, 100, 100, Color::Red());  // a sibling after the view is not clipped
  Rendered r;
  auto shot = r.Take(t.scene);
  const SDL_Point in = CanvasPixel(150, 0), out = CanvasPixel(300, 0), after = CanvasPixel(0, -300);
  EXPECT_EQ(shot->at(in.x, in.y), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot->at(out.x, out.y), TestScene::kBackground) << "content beyond the view is cut off";
  EXPECT_EQ(shot->at(after.x, after.y), (Rgb{255, 0, 0}));
}

TEST(SceneDrawTest, PersianLabelIsDrawnCentredInItsRectangle) {
  TestScene t;
  auto& g = t.scene.CreateObject("label", t.canvas);
  g.transform().localPosition = {0, -600, 0};
  g.transform().sizeDelta = {800, 200};
  auto& text = g.AddComponent<Text>();
  text.text = u"\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3";  // the word "stage", display form
  text.fontSize = 90;
  text.color = Color::White();
  Rendered r;
  auto shot = r.Take(t.scene);
  const SDL_Point c = CanvasPixel(0, -600);
  // The label's own rectangle in pixels, 800 x 200 units being 400 x 100, around (270, 780).
  const int x0 = c.x - 200, x1 = c.x + 200, y0 = c.y - 50, y1 = c.y + 50;
  EXPECT_GT(shot->CountDifferent(x0, y0, x1, y1, TestScene::kBackground), 400) << "the label has ink";
  SDL_Rect ink{};
  ASSERT_TRUE(shot->InkBox(x0, y0, x1, y1, TestScene::kBackground, ink));
  EXPECT_NEAR(ink.x + ink.w / 2.0, c.x, 6) << "centred across";
  // Looser than across, as the ink of a word need not lie evenly around the middle of its line.
  EXPECT_NEAR(ink.y + ink.h / 2.0, c.y, 16) << "and about centred up and down";
  EXPECT_GT(ink.w, 60) << "five joined letters at 45 px are wide";
  EXPECT_LT(ink.w, 260);
  // Covers only the rows from the top of the picture down to 60 pixels above the label's centre.
  EXPECT_EQ(shot->CountDifferent(0, 0, 540, c.y - 60, TestScene::kBackground), 0) << "nothing else drawn";
}

TEST(SceneDrawTest, LabelsAlignToTheSidesOfTheirRectangle) {
  for (auto [anchor, side] : {std::pair{TextAnchor::MiddleLeft, -1}, std::pair{TextAnchor::MiddleRight, 1}}) {
    TestScene t;
    auto& g = t.scene.CreateObject("label", t.canvas);
    g.transform().sizeDelta = {800, 200};
    auto& text = g.AddComponent<Text>();
    text.text = u"Level 12";
    text.fontSize = 80;
    text.alignment = anchor;
    Rendered r;
    auto shot = r.Take(t.scene);
    SDL_Rect ink{};
    ASSERT_TRUE(shot->InkBox(0, 400, 540, 560, TestScene::kBackground, ink));
    // The rectangle is 400 pixels wide around x 270, so the ink should begin near 70 or end near
    // 470. The 8 pixels leave room for the blank space a glyph has beside it.
    if (side < 0) EXPECT_NEAR(ink.x, 270 - 200, 8) << "starts at the left edge";
    else EXPECT_NEAR(ink.x + ink.w, 270 + 200, 8) << "ends at the right edge";
  }
}

TEST(SceneDrawTest, LabelsStaySharpAtTheWindowSize) {
  // Twice the output size: the face is opened at twice the pixel size, so
  // the label is twice as wide, not a stretched copy of a small bitmap.
  int width[2] = {};
  for (int i = 0; i < 2; ++i) {
    TestScene t;
    auto& g = t.scene.CreateObject("label", t.canvas);
    g.transform().sizeDelta = {1000, 200};
    auto& text = g.AddComponent<Text>();
    text.text = engine::ShapePersian(u"سکه ۱۲۰");
    text.fontSize = 80;
    Rendered r;
    // Set before Take, since the screenshotter is made from the options there.
    r.options.width = 540 * (i + 1);
    r.options.height = 960 * (i + 1);
    auto shot = r.Take(t.scene);
    SDL_Rect ink{};
    // The strip searched grows with the output: 384 to 576 of 960 rows, and 768 to 1152 of 1920.
    const int h = shot->height();
    ASSERT_TRUE(shot->InkBox(0, h / 2 - h / 10, shot->width(), h / 2 + h / 10, TestScene::kBackground, ink));
    width[i] = ink.w;
  }
  // Glyph widths are rounded to whole pixels at each size, so the double need not be exact.
  EXPECT_NEAR(width[1], 2 * width[0], 4);
}

TEST(SceneDrawTest, AWideOutputGetsBarsAtTheSides) {
  TestScene t;
  t.AddImage("full", 0, 0, 1080, 1920, Color::Green());
  Rendered r;
  r.options.width = 1000;
  r.options.height = 960;  // the picture is 540 wide, 230 px bars each side
  auto shot = r.Take(t.scene);
  // The bars are pure black, not the camera's 10, 20, 30, so the two cannot be mistaken for each
  // other. The green runs from 230 to 769, with 232 and 767 just inside its edges and 226 just
  // outside.
  EXPECT_EQ(shot->at(100, 480), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot->at(900, 480), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot->at(232, 480), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot->at(767, 480), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot->at(226, 480), (Rgb{0, 0, 0}));
}

TEST(SceneDrawTest, LetterboxAndPointerMapping) {
  // An upright output shows the 1080-wide screen with bars where its shape
  // differs; one wider than tall shows a screen of its own shape, up to
  // 2.4 : 1, and bars at the sides beyond.
  struct Case {
    // Worked examples: 800 x 900 is upright, so 900 rows of a 9 : 16 screen are 506.25 wide, kept
    // as 506 with 147 to the left. 2532 x 1170 is wider than tall and keeps its shape, 1920 * 2532
    // / 1170 = 4155.1. 3000 x 1000 goes beyond 2.4 : 1, so it is held to 2400 pixels and 1920 *
    // 2.4 = 4608 units.
    int w, h;
    SDL_Rect box;
    float refW;
  };
  for (const Case& c : {Case{540, 960, {0, 0, 540, 960}, 1080}, Case{1000, 960, {0, 0, 1000, 960}, 2000},
                        Case{540, 1200, {0, 120, 540, 960}, 1080}, Case{1080, 1920, {0, 0, 1080, 1920}, 1080},
                        Case{800, 900, {147, 0, 506, 900}, 1080}, Case{2532, 1170, {0, 0, 2532, 1170}, 4155.1f},
                        Case{3000, 1000, {300, 0, 2400, 1000}, 4608}}) {
    const SDL_Rect b = sdl::SceneRenderer::Letterbox(c.w, c.h);
    EXPECT_TRUE(b.x == c.box.x && b.y == c.box.y && b.w == c.box.w && b.h == c.box.h)
        << c.w << "x" << c.h << " gives " << b.x << "," << b.y << " " << b.w << "x" << b.h;
    EXPECT_NEAR(ReferenceWidthFor(c.w, c.h), c.refW, 0.1) << c.w << "x" << c.h;
    // The picture's top-left corner is the reference screen's (0, 1920);
    // its bottom-right corner is (width, 0).
    const Vec3 tl = sdl::SceneRenderer::ToReference(static_cast<float>(b.x), static_cast<float>(b.y), c.w, c.h);
    // ToReference turns y over: rows count down from the top of the output, the reference screen
    // counts up from its bottom.
    const Vec3 br = sdl::SceneRenderer::ToReference(static_cast<float>(b.x + b.w), static_cast<float>(b.y + b.h), c.w, c.h);
    EXPECT_NEAR(tl.x, 0, 0.01);
    EXPECT_NEAR(tl.y, 1920, 0.01);
    EXPECT_NEAR(br.x, c.refW, 0.5);
    EXPECT_NEAR(br.y, 0, 0.01);
  }
}

TEST(SceneDrawTest, AMissingFontFallsBackAndNoFontAtAllDrawsBoxes) {
  for (bool anyFont : {true, false}) {
    TestScene t;
    auto& g = t.scene.CreateObject("label", t.canvas);
    g.transform().sizeDelta = {800, 200};
    auto& text = g.AddComponent<Text>();
    text.text = u"\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3 12";
    text.fontSize = 80;
    Rendered r;
    const std::string missing = r.dir.file("no-such-face.ttf");
    // The first face is missing in both rounds. The last one is a system face in the first round,
    // and in the second it is replaced by another missing file, so no face is left.
    r.options.fonts = {{missing, missing}, SystemFonts().back()};
    if (!anyFont) r.options.fonts.back() = {r.dir.file("nor-this.ttf"), ""};
    LogCapture log;
    auto shot = r.Take(t.scene);
    // Drawn twice so that the counts below show each message comes once and not once per frame.
    r.Take(t.scene, "again.png");
    SCOPED_TRACE(anyFont ? "fallback face" : "no face");
    EXPECT_EQ(log.CountContaining("no-such-face.ttf"), 1);
    EXPECT_EQ(log.CountContaining("labels are drawn as boxes"), anyFont ? 0 : 1);
    EXPECT_GT(shot->CountDifferent(0, 430, 540, 530, TestScene::kBackground), 200) << "still something to read";
  }
}

// The game's faces in their order: Vazirmatn shipped with the game, then
// Nazli where Vazirmatn is missing or lacks a glyph, then DejaVu Sans.
TEST(SceneDrawTest, EachGlyphComesFromTheFirstFaceThatHasIt) {
  // Stays empty and serves as a font folder that has no Vazirmatn in it.
  TempDir dir;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    // The text renderers live in this inner block so that they are gone before
    // SDL_DestroyRenderer, which takes the renderer's textures with it.
    const std::vector<FontFace> system = SystemFonts();
    // Relies on the order of SystemFonts, with Nazli first and DejaVu Sans last.
    const FontFace nazli = system.front(), dejavu = system.back();
    const FontFace vazirmatn = VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts").front();
    sdl::TextRenderer game(ren, VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts"),
                           WindowOptions().namedFonts);
    sdl::TextRenderer noVazirmatn(ren, VazirmatnFirst(dir.str()));
    // The renderers with a single face are the yardstick: a line measured by the full list must be
    // exactly as wide as in the one face expected to supply it.
    sdl::TextRenderer vazirmatnOnly(ren, {vazirmatn});
    sdl::TextRenderer nazliOnly(ren, {nazli});
    sdl::TextRenderer dejavuOnly(ren, {dejavu});
    const std::u16string word = engine::ShapePersian(u"تیماسک");
    for (bool bold : {false, true}) {
      SCOPED_TRACE(bold ? "bold" : "regular");
      ASSERT_GT(vazirmatnOnly.LineWidth(word, 40, bold), 0);
      // If both faces gave the same width, the comparisons below would pass whichever face was
      // used.
      ASSERT_NE(vazirmatnOnly.LineWidth(word, 40, bold), nazliOnly.LineWidth(word, 40, bold)) << "two faces told apart";
      EXPECT_EQ(game.LineWidth(word, 40, bold), vazirmatnOnly.LineWidth(word, 40, bold));
      EXPECT_EQ(noVazirmatn.LineWidth(word, 40, bold), nazliOnly.LineWidth(word, 40, bold));
      // Vazirmatn has no isolated heh with yeh above; Nazli does.
      EXPECT_EQ(game.LineWidth(u"\uFBA4", 40, bold), nazliOnly.LineWidth(u"\uFBA4", 40, bold));
      // Neither Persian face has the check mark.
      EXPECT_EQ(game.LineWidth(u"\u2713", 40, bold), dejavuOnly.LineWidth(u"\u2713", 40, bold));
      // A label that asks for Nazli by name gets it; an unknown name, the labels' faces.
      EXPECT_EQ(game.LineWidth(word, 40, bold, "nazli"), nazliOnly.LineWidth(word, 40, bold));
      // An unknown name is no error: the label is measured with the ordinary list.
      EXPECT_EQ(game.LineWidth(word, 40, bold, "no such list"), vazirmatnOnly.LineWidth(word, 40, bold));
      // Taken before the Nazli texture is asked for and compared again after it, to show that the
      // second did not take the first one's place in the cache.
      const int inVazirmatn = game.Get(word, 40, bold, 0, sdl::HAlign::Center).width;
      EXPECT_EQ(game.Get(word, 40, bold, 0, sdl::HAlign::Center, "nazli").width, nazliOnly.LineWidth(word, 40, bold))
          << "a texture of the same text in another face is a texture of its own";
      EXPECT_EQ(game.Get(word, 40, bold, 0, sdl::HAlign::Center).width, inVazirmatn);
    }
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

TEST(SceneDrawTest, TextTexturesAreCachedAndBounded) {
  TempDir dir;
  WindowOptions o;
  o.assetDir = dir.str();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    // Must go out of scope before the renderer is destroyed, as its cached text textures belong to
    // that renderer.
    sdl::SceneRenderer sr(ren, o);
    TestScene t;
    auto& g = t.scene.CreateObject("label", t.canvas);
    auto& text = g.AddComponent<Text>();
    text.text = u"123";
    sr.Draw(t.scene);
    sr.Draw(t.scene);
    EXPECT_EQ(sr.text().CachedTextures(), 1u) << "the same label is drawn from one texture";
    // Each number is a new text, so 40 more are drawn than the cache may hold. It must end exactly
    // full: going over the bound drops old textures but does not empty the cache.
    for (int i = 0; i < static_cast<int>(sdl::TextRenderer::kMaxTextures) + 40; ++i) {
      text.text = engine::ToU16(i);
      sr.Draw(t.scene);
    }
    EXPECT_EQ(sr.text().CachedTextures(), sdl::TextRenderer::kMaxTextures);
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

// The window draws a frame only when it differs from the one on screen;
// whatever a player could see change must make it differ.
TEST(SceneDrawTest, AFrameDiffersFromTheLastExactlyWhenSomethingShownChanged) {
  TempDir dir;
  WindowOptions o;
  o.assetDir = dir.str();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  // References into the scene of the case being run, so that a change can reach its objects. They
  // are valid only within one turn of the loop below.
  struct Parts {
    TestScene& t;
    Image& box;
    Text& label;
    LineRenderer& line;
  };
  struct Case {
    const char* what;
    std::function<void(Parts&)> change;
    // What the comparison must say after the change. "moved and moved back" expects false: what
    // counts is the resulting frame, not that something was touched. The move by 2 units expects
    // true although it is only half a pixel here, where 1080 units share 270 pixels.
    bool differs;
  };
  const Case cases[] = {
      {"nothing", [](Parts&) {}, false},
      {"moved by less than a pixel", [](Parts& p) { p.box.transform().localPosition.x += 2; }, true},
      {"recoloured", [](Parts& p) { p.box.color = Color::Green(); }, true},
      {"faded", [](Parts& p) { p.box.color.a = 0.5f; }, true},
      {"turned", [](Parts& p) { p.box.transform().localEulerAngles = {0, 0, 10}; }, true},
      {"half filled", [](Parts& p) {
         p.box.fillMethod = Image::FillMethod::Horizontal;
         p.box.fillAmount = 0.5f;
       }, true},
      {"hidden", [](Parts& p) { p.box.gameObject().SetActive(false); }, true},
      {"relabelled", [](Parts& p) { p.label.text = u"124"; }, true},
      {"line bent", [](Parts& p) { p.line.positions[1].y += 0.5f; }, true},
      {"camera moved", [](Parts& p) { p.t.camera->transform().localPosition.x += 1; }, true},
      {"moved and moved back", [](Parts& p) {
         p.box.transform().localPosition.x += 50;
         p.box.transform().localPosition.x -= 50;
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new renderer and scene for each case, so no change carries over into the next one.
    sdl::SceneRenderer sr(ren, o);
    TestScene t;
    Image& box = t.AddImage("box", 0, 300, 200, 200, Color::Red());
    auto& labelObject = t.scene.CreateObject("label", t.canvas);
    labelObject.transform().sizeDelta = {400, 100};
    Text& label = labelObject.AddComponent<Text>();
    label.text = u"123";
    auto& lineObject = t.scene.CreateObject("line");
    LineRenderer& line = lineObject.AddComponent<LineRenderer>();
    line.positions = {{-1, -2, 0}, {1, -2, 0}};
    line.startWidth = line.endWidth = 0.2f;
    Parts parts{t, box, label, line};

    sr.Draw(t.scene);
    // Held by value: the frame is made anew by the Prepare calls below, and this one has to stay
    // as it was for comparison.
    const sdl::DrawList shown = sr.frame();
    // Two empty lists would be equal too, so first make sure that the scene gives a list worth
    // comparing.
    ASSERT_GT(shown.size(), 3u);
    sr.Prepare(t.scene);
    // The unchanged scene has to compare equal first, or a difference found after the change would
    // say nothing about the change.
    EXPECT_TRUE(sr.frame() == shown) << "the same scene is the same frame";
    c.change(parts);
    sr.Prepare(t.scene);
    EXPECT_EQ(!(sr.frame() == shown), c.differs);
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

TEST(SceneDrawTest, WrappedPersianTextStartsItsFirstLineWithTheEndOfTheDisplayForm) {
  TempDir dir;
  WindowOptions o;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    sdl::TextRenderer tr(ren, o.fonts);
    const std::u16string logical = u"یک دو سه چهار پنج شش";
    // The display form runs from left to right as drawn, so the first word of the sentence stands
    // at its right end.
    const std::u16string display = engine::ShapePersian(logical);
    const int full = tr.LineWidth(display, 40, false);
    // Half the full width cannot hold the whole text, so there must be at least two lines.
    auto lines = tr.Lines(display, 40, false, full / 2);
    ASSERT_GE(lines.size(), 2u);
    // The top line, read right to left, holds the first words.
    const std::vector<std::u16string> words = engine::Split(logical, u" ");
    bool firstWords = false;
    std::u16string head;
    // How many words fit depends on the font, so the top line is compared with the shaped form of
    // the first word, the first two words and so on; one of them has to match.
    for (auto& w : words) {
      head += (head.empty() ? u"" : u" ") + w;
      if (lines.front() == engine::ShapePersian(head)) firstWords = true;
    }
    EXPECT_TRUE(firstWords) << "top line: " << engine::ToUtf8(lines.front());
    std::u16string joined;
    // The first line holds the end of the display form, so joining from the last line up to the
    // first gives the whole of it back.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) joined += (joined.empty() ? u"" : u" ") + *it;
    EXPECT_EQ(joined, display) << "no word lost";
    // The limit is exactly the width of the first three words, which must still fit. Text without
    // Persian letters is filled from its beginning, so they make up the first line.
    auto latin = tr.Lines(u"one two three four five six", 40, false, tr.LineWidth(u"one two three", 40, false));
    ASSERT_EQ(latin.size(), 2u);
    EXPECT_EQ(latin[0], u"one two three");
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

}  // namespace
