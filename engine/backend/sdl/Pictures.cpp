#include "engine/backend/sdl/Pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SDL_Texture* Picture::ForSize(float pixelsWide, float pixelsHigh) const {
  if (levels.empty()) return nullptr;
  size_t pick = 0;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  while (pick + 1 < levels.size() && w / 2 >= pixelsWide && h / 2 >= pixelsHigh) {
    w /= 2;
    h /= 2;
    ++pick;
  }
  return levels[pick];
}

void BleedTransparentEdges(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const int w = s->w, h = s->h;
  // One pass is enough: filtering only reaches one texel beyond an edge.
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = Row(s, y)[x];
      out[static_cast<size_t>(y) * w + x] = p;
      if ((p >> 24) != 0) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint32_t q = Row(s, ny)[nx];
          if ((q >> 24) == 0) continue;
          r += (q >> 16) & 0xff;
          g += (q >> 8) & 0xff;
          b += q & 0xff;
          ++n;
        }
      if (n) out[static_cast<size_t>(y) * w + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  for (int y = 0; y < h; ++y) std::copy_n(&out[static_cast<size_t>(y) * w], w, Row(s, y));
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

SDL_Surface* HalveSurface(SDL_Surface* s) {
  const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!d) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(s->w - 1, 2 * x + dx), sy = std::min(s->h - 1, 2 * y + dy);
          const uint32_t q = Row(s, sy)[sx];
          const unsigned qa = q >> 24;
          a += qa;
          r += ((q >> 16) & 0xff) * qa;
          g += ((q >> 8) & 0xff) * qa;
          b += (q & 0xff) * qa;
          ++n;
        }
      uint32_t p = 0;
      if (a) p = ((a / n) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
      Row(d, y)[x] = p;
    }
  return d;
}

PictureRegistry::PictureRegistry(SDL_Renderer* renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {}

PictureRegistry::~PictureRegistry() {
  for (auto& [name, pic] : cache_)
    for (SDL_Texture* t : pic.levels) SDL_DestroyTexture(t);
  for (SDL_Texture* t : placeholder_.levels) SDL_DestroyTexture(t);
}

std::string PictureRegistry::PathOf(const std::string& name) const {
  return assetDir_ + "/pictures/" + name + ".png";
}

const Picture& PictureRegistry::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    it = cache_.emplace(name, Load(name)).first;
    made_ += it->second.levels.size();
  } else if (it->second.missing && std::filesystem::exists(PathOf(name))) {
    it->second = Load(name);
    made_ += it->second.levels.size();
  }
  return it->second.levels.empty() ? Placeholder() : it->second;
}

Picture PictureRegistry::Load(const std::string& name) {
  // Names come from the scene and the level data; keep them inside the
  // pictures folder.
  const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                     name.find('\\') == std::string::npos && name != "." && name != "..";
  const std::string path = PathOf(name);
  if (!plain) {
    Log::Warning("picture name '" + name + "' is not a plain file name; showing a placeholder");
    return {};
  }
  if (!std::filesystem::exists(path)) {
    Log::Warning("missing picture " + path + "; showing a placeholder");
    Picture none;
    none.missing = true;
    return none;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("cannot read picture " + path + ": " + IMG_GetError() + "; showing a placeholder");
    return {};
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    Log::Warning("cannot convert picture " + path + ": " + SDL_GetError() + "; showing a placeholder");
    return {};
  }
  Picture p = FromSurface(argb);
  SDL_FreeSurface(argb);
  if (p.levels.empty())
    Log::Warning("cannot upload picture " + path + ": " + SDL_GetError() + "; showing a placeholder");
  return p;
}

Picture PictureRegistry::FromSurface(SDL_Surface* argb) {
  Picture p;
  p.width = argb->w;
  p.height = argb->h;
  BleedTransparentEdges(argb);
  SDL_Texture* full = Upload(renderer_, argb);
  if (!full) return {};
  p.levels.push_back(full);
  SDL_Surface* cur = argb;
  while (cur->w >= 32 && cur->h >= 32) {
    SDL_Surface* half = HalveSurface(cur);
    if (cur != argb) SDL_FreeSurface(cur);
    cur = half;
    if (!cur) break;
    SDL_Texture* t = Upload(renderer_, cur);
    if (!t) break;
    p.levels.push_back(t);
  }
  if (cur && cur != argb) SDL_FreeSurface(cur);
  return p;
}

const Picture& PictureRegistry::Placeholder() {
  if (!placeholder_.levels.empty()) return placeholder_;
  constexpr int kSize = 32, kCell = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return placeholder_;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      Row(s, y)[x] = ((x / kCell + y / kCell) % 2) ? 0xffff00ffu : 0xff808080u;
  if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s)) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    placeholder_.levels.push_back(t);
    ++made_;
    placeholder_.width = kSize;
    placeholder_.height = kSize;
    placeholder_.placeholder = true;
  }
  SDL_FreeSurface(s);
  return placeholder_;
}

}  // namespace engine::sdl
