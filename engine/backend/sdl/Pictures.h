#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

// A loaded picture: the full-size texture and smaller copies (each half the
// one before) so that a picture drawn much smaller than it is stays smooth
// even on the software renderer, which only filters between two texels.
struct Picture {
  int width = 0, height = 0;
  std::vector<SDL_Texture*> levels;  // levels[0] is full size
  bool placeholder = false;
  bool missing = false;  // no file yet: looked for again when asked for
  // The copy to draw at about `pixelsAcross` × … on screen: the smallest
  // that is still at least as large, so nothing is ever scaled up.
  SDL_Texture* ForSize(float pixelsWide, float pixelsHigh) const;
};

// Turns picture names into textures: <assetDir>/pictures/<name>.png, loaded
// on first use and kept. A picture that cannot be loaded is logged once and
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
  // How many textures were ever made (each load makes a few).
  std::uint64_t TexturesMade() const { return made_; }
  std::string PathOf(const std::string& name) const;

 private:
  Picture Load(const std::string& name);
  Picture FromSurface(SDL_Surface* rgba);
  const Picture& Placeholder();

  SDL_Renderer* renderer_;
  std::string assetDir_;
  std::unordered_map<std::string, Picture> cache_;
  Picture placeholder_;
  std::uint64_t made_ = 0;
};

// Copies of an ARGB8888 surface: the colour of every fully transparent pixel
// is taken from its opaque neighbours so that filtering never pulls a dark
// fringe in from transparent black.
void BleedTransparentEdges(SDL_Surface* argb);
// A new surface half the size (at least 1 × 1), each pixel the
// alpha-weighted mean of the 2 × 2 block beneath it.
SDL_Surface* HalveSurface(SDL_Surface* argb);

}  // namespace engine::sdl
