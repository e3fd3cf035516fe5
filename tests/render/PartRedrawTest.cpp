// The window redraws only the part of the screen that changed, over the
// picture it kept of the frame before. These tests draw a frame both ways on
// the software renderer and ask for the very same pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/ScrollRect.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace rendertest;
using engine::Color;

constexpr int kW = 540, kH = 960;

// A software renderer that draws into textures of the output's size.
struct Output {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Output() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Texture* Target() {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
  }
  std::vector<uint32_t> Read(SDL_Texture* t) {
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    SDL_SetRenderTarget(renderer, t);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), kW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    for (auto& p : px) p &= 0xffffffu;
    return px;
  }
};

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// The objects of the test scene a case may change: a screen-wide
// background picture, a plain box, a see-through shade over the whole
// screen drawn after the box, a picture card and the finger's line (drawn
// in that order), and a scroll view holding a picture it cuts at its edge.
struct Parts {
  TestScene& t;
  engine::Image& back;
  engine::Image& label;
  engine::Image& card;
  engine::GameObject& line;
  engine::Image& inView;
};

struct Case {
  const char* what;
  void (*change)(Parts& p);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

void MoveLine(Parts& p, float x, float y) {
  p.line.GetComponent<engine::LineRenderer>()->positions = {{-1.5f, -2, 0}, {x, y, 0}};
}

// A case is drawn with the pictures scaled on each copy, and with the
// stretched ones scaled once and kept.
class PartRedraw : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(PartRedraw, GivesThePixelsOfAWholeRedraw) {
  const Case& c = std::get<0>(GetParam());
  const bool keepStretched = std::get<1>(GetParam());
  TempDir dir;
  WriteGradient(dir, "back", 333, 577);  // stretched over the whole screen
  WriteGradient(dir, "card", 97, 61);
  TestScene t;
  auto& back = t.AddImage("back", 0, 0, 1080, 1920, Color::White());
  back.sprite = "back";
  auto& label = t.AddImage("plain", -200, 500, 300, 90, Color(0.2f, 0.9f, 0.3f, 0.6f));
  t.AddImage("shade", 0, 0, 1080, 1920, Color(0, 0, 0, 0.3f));
  auto& card = t.AddImage("card", 100, -300, 400, 260, Color(1, 1, 1, 0.8f));
  card.sprite = "card";
  auto& lineObject = t.scene.CreateObject("line", t.canvas);
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.useWorldSpace = true;
  line.positions = {{-1.5f, -2, 0}, {0.3f, -2.7f, 0}};
  line.startWidth = line.endWidth = 0.25f;
  line.SetColors(Color(1, 0.5f, 0, 0.9f), Color(1, 0.5f, 0, 0.9f));
  auto& view = t.AddImage("view", -250, 700, 400, 200, Color(0.5f, 0.5f, 0.5f, 1));
  view.gameObject().AddComponent<engine::ScrollRect>();
  auto& inView = t.AddImage("inView", 90, 20, 300, 170, Color::White(), &view.gameObject());
  inView.sprite = "card";
  Parts parts{t, back, label, card, lineObject, inView};

  Output out;
  ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
  engine::WindowOptions options;
  options.assetDir = dir.path().string();
  engine::sdl::SceneRenderer sr(out.renderer, options);
  engine::sdl::StretchCache cache(out.renderer);
  engine::sdl::StretchCache* kept = keepStretched ? &cache : nullptr;
  SDL_Texture* shown = out.Target();
  SDL_Texture* scratch = out.Target();
  SDL_Texture* whole = out.Target();

  sr.Prepare(t.scene);
  const engine::sdl::DrawList before = sr.frame();
  SDL_SetRenderTarget(out.renderer, shown);
  before.Submit(out.renderer, kept);
  const auto first = out.Read(shown);
  SDL_SetRenderTarget(out.renderer, whole);
  before.Submit(out.renderer);
  EXPECT_EQ(Differing(out.Read(whole), first), 0) << c.what << ": the first frame drawn whole";
  cache.EndFrame(4LL * kW * kH);

  c.change(parts);
  sr.Prepare(t.scene);
  const engine::sdl::DrawList& after = sr.frame();
  SDL_SetRenderTarget(out.renderer, whole);
  after.Submit(out.renderer);

  SDL_Rect area{};
  ASSERT_TRUE(after.Damage(before, area)) << c.what;
  EXPECT_LT(static_cast<long long>(area.w) * area.h, kW * kH / 2) << c.what << ": only a part changed";
  SDL_SetRenderTarget(out.renderer, scratch);
  after.SubmitArea(out.renderer, area, kept);
  SDL_SetRenderTarget(out.renderer, shown);
  SDL_RenderSetClipRect(out.renderer, nullptr);
  SDL_RenderCopy(out.renderer, scratch, &area, &area);
  SDL_SetRenderTarget(out.renderer, nullptr);

  const auto a = out.Read(whole), b = out.Read(shown);
  EXPECT_EQ(Differing(a, b), 0) << c.what;
  // And the change is there at all.
  EXPECT_GT(Differing(first, a), 0) << c.what;
  // The background is stretched over the whole screen: with the cache it is
  // drawn from a kept picture.
  if (keepStretched) {
    EXPECT_GT(cache.made(), 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartRedraw,
    ::testing::Combine(
        ::testing::Values(
            Case{"the line moves over the card", [](Parts& p) { MoveLine(p, 1.2f, -1.6f); }},
            Case{"the card fades", [](Parts& p) { p.card.color.a = 0.4f; }},
            Case{"the card moves under the line", [](Parts& p) { p.card.transform().localPosition = {130, -320, 0}; }},
            Case{"the card grows", [](Parts& p) { p.card.transform().sizeDelta = {431.7f, 283.3f}; }},
            Case{"the card turns", [](Parts& p) { p.card.transform().localEulerAngles = {0, 0, 17}; }},
            Case{"the card moves half off the screen",
                 [](Parts& p) { p.card.transform().localPosition = {500, -300, 0}; }},
            Case{"a plain box changes colour", [](Parts& p) { p.label.color = Color(0.9f, 0.1f, 0.1f, 0.5f); }},
            // A shade over the whole screen lies between the two in the
            // drawing order; it has not changed.
            Case{"the box and the line change together",
                 [](Parts& p) {
                   p.label.color = Color(0.9f, 0.1f, 0.1f, 0.5f);
                   MoveLine(p, 1.2f, -1.6f);
                 }},
            Case{"a letter is added to the box while the line moves",
                 [](Parts& p) {
                   p.t.AddImage("letter", 20, 0, 40, 60, Color(1, 1, 1, 0.9f), &p.label.gameObject());
                   MoveLine(p, 1.2f, -1.6f);
                 }},
            Case{"the picture the scroll view cuts moves",
                 [](Parts& p) { p.inView.transform().localPosition = {63.3f, 11.7f, 0}; }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Case, bool>>& i) {
      std::string n;
      for (const char* c = std::get<0>(i.param).what; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n + (std::get<1>(i.param) ? "_scaled_once" : "_scaled_each_time");
    });

// A picture of one colour as a texture of the renderer.
SDL_Texture* Plain(SDL_Renderer* r, int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, argb);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

engine::sdl::DrawList Stretched(SDL_Texture* t, std::uint64_t epoch) {
  engine::sdl::DrawList l;
  l.SetClip(nullptr);
  l.ClearOutput({0, 0, 0, 255});
  l.Copy(t, nullptr, {40.5f, 60.25f, 301.7f, 222.2f}, {255, 255, 255, 255});
  l.SetTextureEpoch(epoch);
  return l;
}

// A picture freed and another made in its place (maybe at its address):
// what was scaled from the first is never shown for the second.
TEST(StretchCache, ForgetsWhatWasScaledWhenTexturesAreFreed) {
  Output out;
  ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
  engine::sdl::StretchCache cache(out.renderer);
  SDL_Texture* target = out.Target();
  SDL_Texture* red = Plain(out.renderer, 64, 48, 0xffff0000u);
  ASSERT_NE(red, nullptr);
  SDL_SetRenderTarget(out.renderer, target);
  Stretched(red, 0).Submit(out.renderer, &cache);
  ASSERT_EQ(cache.size(), 1u);
  SDL_DestroyTexture(red);
  SDL_Texture* blue = Plain(out.renderer, 64, 48, 0xff0000ffu);
  ASSERT_NE(blue, nullptr);
  const auto list = Stretched(blue, 1);  // the renderer freed one texture since
  SDL_SetRenderTarget(out.renderer, target);
  list.Submit(out.renderer, &cache);
  const auto kept = out.Read(target);
  SDL_SetRenderTarget(out.renderer, target);
  list.Submit(out.renderer);
  EXPECT_EQ(Differing(out.Read(target), kept), 0);
  EXPECT_EQ(cache.size(), 1u) << "only the second picture's";
  SDL_DestroyTexture(blue);
  SDL_DestroyTexture(target);
}

// Kept pictures stay within their budget, the least recently used going
// first.
TEST(StretchCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
  Output out;
  ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
  SDL_Texture* t = Plain(out.renderer, 32, 32, 0xff808080u);
  ASSERT_NE(t, nullptr);
  {
    engine::sdl::StretchCache cache(out.renderer);
    ASSERT_NE(cache.Get(t, nullptr, 100, 100), nullptr);
    cache.EndFrame(1'000'000);
    ASSERT_NE(cache.Get(t, nullptr, 50, 50), nullptr);
    cache.EndFrame(1'000'000);
    EXPECT_NE(cache.Find(t, nullptr, 100, 100), nullptr);  // used again
    ASSERT_NE(cache.Get(t, nullptr, 60, 60), nullptr);
    cache.EndFrame(100 * 100 + 60 * 60);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find(t, nullptr, 50, 50), nullptr);
    EXPECT_NE(cache.Find(t, nullptr, 100, 100), nullptr);
    EXPECT_EQ(cache.pixels(), 100 * 100 + 60 * 60);
  }
  SDL_DestroyTexture(t);
}

}  // namespace
