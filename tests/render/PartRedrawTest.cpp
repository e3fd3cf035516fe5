// The window redraws only the part of the screen that changed, over the
// picture it kept of the frame before. These tests draw a frame both ways on
// the software renderer and ask for the very same pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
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

// A gradient picture, so that a stretched copy sampled at other points would
// show it.
void WriteGradient(const TempDir& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      row[x] = 0xff000000u | (static_cast<uint32_t>(x * 255 / w) << 16) | (static_cast<uint32_t>((x ^ y) & 0xff) << 8) |
               static_cast<uint32_t>(y * 255 / h);
    }
  ASSERT_EQ(IMG_SavePNG(s, dir.file("pictures/" + name + ".png").c_str()), 0);
  SDL_FreeSurface(s);
}

struct Case {
  const char* what;
  // Changes the scene between the two frames.
  void (*change)(engine::GameObject& line, engine::Image& card, engine::Image& label);
};

class PartRedraw : public ::testing::TestWithParam<Case> {};

TEST_P(PartRedraw, GivesThePixelsOfAWholeRedraw) {
  TempDir dir;
  WriteGradient(dir, "back", 333, 577);  // stretched over the whole screen
  WriteGradient(dir, "card", 97, 61);
  TestScene t;
  auto& back = t.AddImage("back", 0, 0, 1080, 1920, Color::White());
  back.sprite = "back";
  auto& card = t.AddImage("card", 100, -300, 400, 260, Color(1, 1, 1, 0.8f));
  card.sprite = "card";
  auto& label = t.AddImage("plain", -200, 500, 300, 90, Color(0.2f, 0.9f, 0.3f, 0.6f));
  auto& lineObject = t.scene.CreateObject("line", t.canvas);
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.useWorldSpace = true;
  line.positions = {{-1.5f, -2, 0}, {0.3f, -2.7f, 0}};
  line.startWidth = line.endWidth = 0.25f;
  line.SetColors(Color(1, 0.5f, 0, 0.9f), Color(1, 0.5f, 0, 0.9f));

  Output out;
  ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
  engine::WindowOptions options;
  options.assetDir = dir.path().string();
  engine::sdl::SceneRenderer sr(out.renderer, options);
  SDL_Texture* kept = out.Target();
  SDL_Texture* scratch = out.Target();
  SDL_Texture* whole = out.Target();

  sr.Prepare(t.scene);
  const engine::sdl::DrawList before = sr.frame();
  SDL_SetRenderTarget(out.renderer, kept);
  before.Submit(out.renderer);

  GetParam().change(lineObject, card, label);
  sr.Prepare(t.scene);
  const engine::sdl::DrawList& after = sr.frame();
  SDL_SetRenderTarget(out.renderer, whole);
  after.Submit(out.renderer);

  SDL_Rect area{};
  ASSERT_TRUE(after.Damage(before, area)) << GetParam().what;
  EXPECT_LT(static_cast<long long>(area.w) * area.h, kW * kH / 4) << "only a part changed";
  SDL_SetRenderTarget(out.renderer, scratch);
  after.SubmitArea(out.renderer, area);
  SDL_SetRenderTarget(out.renderer, kept);
  SDL_RenderSetClipRect(out.renderer, nullptr);
  SDL_RenderCopy(out.renderer, scratch, &area, &area);
  SDL_SetRenderTarget(out.renderer, nullptr);

  const auto a = out.Read(whole), b = out.Read(kept);
  EXPECT_EQ(Differing(a, b), 0) << GetParam().what;
  // And the change is there at all.
  const auto first = [&] {
    SDL_Texture* old = out.Target();
    SDL_SetRenderTarget(out.renderer, old);
    before.Submit(out.renderer);
    SDL_SetRenderTarget(out.renderer, nullptr);
    auto px = out.Read(old);
    SDL_DestroyTexture(old);
    return px;
  }();
  EXPECT_GT(Differing(first, a), 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartRedraw,
    ::testing::Values(
        Case{"the line moves over the card",
             [](engine::GameObject& l, engine::Image&, engine::Image&) {
               l.GetComponent<engine::LineRenderer>()->positions = {{-1.5f, -2, 0}, {1.2f, -1.6f, 0}};
             }},
        Case{"the card fades", [](engine::GameObject&, engine::Image& c, engine::Image&) { c.color.a = 0.4f; }},
        Case{"the card moves under the line",
             [](engine::GameObject&, engine::Image& c, engine::Image&) {
               c.transform().localPosition = {130, -320, 0};
             }},
        Case{"a plain box changes colour",
             [](engine::GameObject&, engine::Image&, engine::Image& p) { p.color = Color(0.9f, 0.1f, 0.1f, 0.5f); }}),
    [](const ::testing::TestParamInfo<Case>& i) {
      std::string n;
      for (const char* c = i.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n;
    });

}  // namespace
