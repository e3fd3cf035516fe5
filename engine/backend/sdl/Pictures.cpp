/*
 * Turns a picture name into textures and picks the one to draw. PictureRegistry::Get loads on
 * first use: a prepared file is only parsed, while a PNG is decoded and its copies uploaded at
 * once. Picture::ForSize then chooses a copy and, for a prepared picture, has Make decode and
 * upload it the first time. An empty levels list is the sign of failure, which Get answers with
 * the placeholder. The registry owns the textures, so it must be destroyed before the renderer.
 */
#include "engine/backend/sdl/Pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine::sdl {
namespace {

uint32_t* Row(SDL_Surface* s, int y) {
  // The pitch counts bytes, so the step down to row y is taken on a byte pointer before the cast
  // back to pixels.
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
  // Steps down only while the next copy still covers both sides. A 256 × 256 picture drawn at 100
  // × 60 stops at level 1 (128 × 128), because 64 is less than 100.
  while (pick + 1 < levels.size() && w / 2 >= pixelsWide && h / 2 >= pixelsHigh) {
    w /= 2;
    h /= 2;
    ++pick;
  }
  // One failed copy sets damaged_ and ends further attempts, so a broken file is neither decoded
  // nor logged again at each draw.
  if (!levels[pick] && prepared && !damaged_) levels[pick] = Make(pick);
  if (levels[pick]) return levels[pick];
  // A damaged copy: the nearest one that was made stands in for it.
  for (size_t d = 1; d < levels.size(); ++d) {
    // At equal distance the larger copy is tried before the smaller. With four levels and level 2
    // wanted, the order is 1, 3, 0.
    if (pick >= d && levels[pick - d]) return levels[pick - d];
    if (pick + d < levels.size() && levels[pick + d]) return levels[pick + d];
  }
  return nullptr;
}

SDL_Texture* Picture::Make(size_t level) const {
  std::vector<uint32_t> pixels;
  std::string error;
  if (!prepared->Decode(level, pixels, error)) {
    damaged_ = true;
    Log::Warning("cannot read picture " + path + ": " + error + "; drawing the copies already made");
    return nullptr;
  }
  const int w = prepared->CopyWidth(level), h = prepared->CopyHeight(level);
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  // Decoded rows lie packed with no padding, hence a pitch of four bytes times the width.
  if (!t || SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4) != 0) {
    damaged_ = true;
    Log::Warning("cannot upload picture " + path + ": " + SDL_GetError() + "; drawing the copies already made");
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void BleedTransparentEdges(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  // The pixel version takes its stride in pixels, so the byte pitch is divided by four; the
  // surface must have 32-bit pixels.
  BleedTransparentEdges(Row(s, 0), s->w, s->h, s->pitch / 4);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

SDL_Surface* HalveSurface(SDL_Surface* s) {
  PixelGrid half = HalvePixels(Row(s, 0), s->w, s->h, s->pitch / 4);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, half.width, half.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!d) return nullptr;
  // Copied row by row, since SDL may pad each row of the surface beyond its width.
  for (int y = 0; y < half.height; ++y)
    std::copy_n(&half.argb[static_cast<size_t>(y) * half.width], half.width, Row(d, y));
  return d;
}

PictureRegistry::PictureRegistry(SDL_Renderer* renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {}

PictureRegistry::~PictureRegistry() {
  // A prepared picture has null entries for copies never drawn.
  for (auto& [name, pic] : cache_)
    for (SDL_Texture* t : pic.levels)
      if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : placeholder_.levels) SDL_DestroyTexture(t);
}

std::string PictureRegistry::PathOf(const std::string& name) const {
  return assetDir_ + "/pictures/" + name + ".png";
}

std::string PictureRegistry::PreparedPathOf(const std::string& name) const {
  return assetDir_ + "/pictures/" + name + ".tpx";
}

// The reference stays valid while other names are added, as an unordered_map does not move its
// elements. Only a missing picture is looked for on disk again, at each call until a file appears;
// other failures keep the placeholder.
const Picture& PictureRegistry::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    it = cache_.emplace(name, Load(name)).first;
  } else if (it->second.missing &&
             (std::filesystem::exists(PreparedPathOf(name)) || std::filesystem::exists(PathOf(name)))) {
    it->second = Load(name);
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
  const std::string preparedPath = PreparedPathOf(name);
  if (std::filesystem::exists(preparedPath)) {
    std::string error;
    std::optional<std::string> bytes;
    // A thrown error and an empty result both leave bytes unset with a reason in error, so the PNG
    // fallback below handles them alike.
    try {
      // Read in one go: a byte at a time through a stream costs more than
      // the decoding itself, above all in the browser.
      bytes = ReadWholeFile(preparedPath);
      if (!bytes) error = "it is gone";
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (bytes) {
      if (auto parsed = PreparedPicture::Parse(std::move(*bytes), error)) {
        Picture p;
        p.width = parsed->width();
        p.height = parsed->height();
        // Parse refuses a file with no copies, so this list is never empty and Get does not take
        // the picture for a failed one.
        p.levels.assign(parsed->CopyCount(), nullptr);
        // The encoded bytes stay in memory as long as the picture, since a copy may still have to
        // be decoded.
        p.prepared = std::make_shared<const PreparedPicture>(std::move(*parsed));
        p.renderer = renderer_;
        p.path = preparedPath;
        return p;
      }
    }
    if (!std::filesystem::exists(path)) {
      Log::Warning("cannot read picture " + preparedPath + ": " + error + "; showing a placeholder");
      return {};
    }
    Log::Warning("cannot read picture " + preparedPath + ": " + error + "; reading " + path + " instead");
  } else if (!std::filesystem::exists(path)) {
    Log::Warning("missing picture " + path + "; showing a placeholder");
    Picture none;
    none.missing = true;
    return none;
  }
  return LoadPng(path);
}

Picture PictureRegistry::LoadPng(const std::string& path) {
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
  // A 100 × 64 picture gets copies of 50 × 32 and 25 × 16, then stops. A copy that cannot be made
  // ends the loop, and the larger ones are kept.
  while (cur->w >= 32 && cur->h >= 32) {
    SDL_Surface* half = HalveSurface(cur);
    // argb belongs to the caller; only surfaces made here are freed.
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

// Made at the first need and kept. If that fails the result has no levels, ForSize gives nullptr
// for it, and the next call tries again.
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
    placeholder_.width = kSize;
    placeholder_.height = kSize;
    placeholder_.placeholder = true;
  }
  SDL_FreeSurface(s);
  return placeholder_;
}

}  // namespace engine::sdl
