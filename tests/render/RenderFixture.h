#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rendertest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tol = 6) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A decoded PNG, read back from disk as the player would see it.
class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s) surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s) SDL_FreeSurface(s);
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Shot(const Shot&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  Rgb at(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {-1, -1, -1};
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface_->pitch);
    const uint32_t p = row[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }
  // Pixels in [x0,x1) × [y0,y1) that differ from `background`.
  int CountDifferent(int x0, int y0, int x1, int y1, Rgb background, int tol = 24) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(at(x, y), background, tol)) ++n;
    return n;
  }
  // Bounding box of the differing pixels in a region; false when none.
  bool InkBox(int x0, int y0, int x1, int y1, Rgb background, SDL_Rect& box) const {
    int minx = x1, miny = y1, maxx = x0 - 1, maxy = y0 - 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(at(x, y), background, 24)) {
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
          miny = std::min(miny, y);
          maxy = std::max(maxy, y);
        }
    if (maxx < minx) return false;
    box = {minx, miny, maxx - minx + 1, maxy - miny + 1};
    return true;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A temporary folder for pictures, sounds and screenshots of one test.
class TempDir : public testsupport::TempDir {
 public:
  TempDir() {
    std::filesystem::create_directories(path() / "pictures");
    std::filesystem::create_directories(path() / "sounds");
  }
  std::string file(const std::string& name) const { return *this / name; }
};

// Writes a w × h PNG of one colour (with alpha) into <dir>/pictures/<name>.png.
inline void WritePicture(const TempDir& dir, const std::string& name, int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, argb);
  ASSERT_EQ(IMG_SavePNG(s, dir.file("pictures/" + name + ".png").c_str()), 0);
  SDL_FreeSurface(s);
}

// A gradient picture, so that a stretched copy sampled at other points would
// show it.
inline void WriteGradient(const TempDir& dir, const std::string& name, int w, int h) {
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

using testsupport::LogCapture;

// Camera and canvas of a test scene, as the game builds them.
struct TestScene {
  engine::Scene scene;
  engine::GameObject* camera = nullptr;
  engine::GameObject* canvas = nullptr;
  static constexpr Rgb kBackground{10, 20, 30};

  TestScene() {
    camera = &scene.CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>().backgroundColor = engine::Color::FromBytes(10, 20, 30);
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    scene.Begin();
  }
  // An image in canvas units (centre x, y; size w × h).
  engine::Image& AddImage(const std::string& name, float x, float y, float w, float h, engine::Color c,
                          engine::GameObject* parent = nullptr) {
    auto& g = scene.CreateObject(name, parent ? parent : canvas);
    g.transform().localPosition = {x, y, 0};
    g.transform().sizeDelta = {w, h};
    auto& img = g.AddComponent<engine::Image>();
    img.color = c;
    return img;
  }
};

// Output pixel of a canvas point in a 540 × 960 picture (half the reference size).
inline SDL_Point CanvasPixel(float x, float y) {
  return {static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2)};
}
inline SDL_Point WorldPixel(float x, float y) {
  return {static_cast<int>(270 + x * 96), static_cast<int>(480 - y * 96)};
}

}  // namespace rendertest
