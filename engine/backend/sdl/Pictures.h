#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/PicturesPrepared.h"

namespace engine::sdl {

// A loaded picture: the full-size texture and smaller copies (each half the
// one before) so that a picture drawn much smaller than it is stays smooth
// even on the software renderer, which only filters between two texels.
// A prepared picture's copies are made when something is first drawn at
// their size, so a start pays only for the sizes its first screen shows.
struct Picture {
  int width = 0, height = 0;
  // levels[0] is full size; a prepared picture's entries stay null until
  // drawn.
  mutable std::vector<SDL_Texture*> levels;
  bool placeholder = false;
  bool missing = false;  // no file yet: looked for again when asked for
  std::shared_ptr<const PreparedPicture> prepared;
  SDL_Renderer* renderer = nullptr;  // for the copies made later
  std::string path;                  // for the log
  // The copy to draw at about `pixelsAcross` × … on screen: the smallest
  // that is still at least as large, so nothing is ever scaled up.
  SDL_Texture* ForSize(float pixelsWide, float pixelsHigh) const;

 private:
  SDL_Texture* Make(size_t level) const;
  mutable bool damaged_ = false;
};

// Turns picture names into textures: <assetDir>/pictures/<name>.tpx (made
// ready at build time) or else <name>.png, loaded on first use and kept. A
// picture that cannot be loaded is logged once and
// drawn as a checker so that the hole is easy to see; one whose file is not
// there yet (the browser writes some in after the first frame) is loaded
// once its file appears.
class PictureRegistry {
 public:
  PictureRegistry(SDL_Renderer* renderer, std::string assetDir);
  ~PictureRegistry();
  PictureRegistry(const PictureRegistry&) = delete;
  PictureRegistry& operator=(const PictureRegistry&) = delete;

  const Picture& Get(const std::string& name);
  std::string PathOf(const std::string& name) const;  // the PNG
  std::string PreparedPathOf(const std::string& name) const;

 private:
  Picture Load(const std::string& name);
  Picture LoadPng(const std::string& path);
  Picture FromSurface(SDL_Surface* rgba);
  const Picture& Placeholder();

  SDL_Renderer* renderer_;
  std::string assetDir_;
  std::unordered_map<std::string, Picture> cache_;
  Picture placeholder_;
};

// The same as BleedTransparentEdges and HalvePixels (PicturesPrepared.h), on
// ARGB8888 surfaces. BleedTransparentEdges: the colour of every fully transparent pixel
// is taken from its opaque neighbours so that filtering never pulls a dark
// fringe in from transparent black.
void BleedTransparentEdges(SDL_Surface* argb);
// A new surface half the size (at least 1 × 1), each pixel the
// alpha-weighted mean of the 2 × 2 block beneath it.
SDL_Surface* HalveSurface(SDL_Surface* argb);

}  // namespace engine::sdl
