#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// One frame's drawing, written down before any of it reaches the renderer.
// Filling the pixels is what costs (in software most of all, and a virtual
// display has no vsync to hold the loop back), while working out what to draw
// is cheap: a frame that equals the one on screen need not be drawn again.
// Two lists are equal when they would put the same pixels on the same output.
class DrawList {
 public:
  void Reset();

  // nullptr: the whole output. The clip holds for the operations after it.
  void SetClip(const SDL_Rect* clip);
  // The clip in force, as SDL_RenderGetClipRect reports it (empty: none).
  SDL_Rect Clip() const { return clipOn_ ? clip_ : SDL_Rect{0, 0, 0, 0}; }

  // Fills the whole output with one colour, whatever the clip.
  void ClearOutput(SDL_Color c);
  void FillRect(const SDL_FRect& r, SDL_Color c, SDL_BlendMode blend);
  void OutlineRect(const SDL_FRect& r, SDL_Color c);
  // A texture tinted by `mod`; the turning copy (`angle` degrees about its
  // centre, mirrored by `flip`) is the renderer's other, dearer path.
  void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod);
  void CopyTurned(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod, double angle,
                  SDL_RendererFlip flip);
  // Blended triangles; a texture is drawn untinted (the vertices carry the
  // colour).
  void Geometry(SDL_Texture* t, const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount);

  // Bumped by whoever makes textures: a texture freed and another made at
  // the same address must not pass for the old one.
  void SetTextureEpoch(std::uint64_t epoch) { epoch_ = epoch; }

  void Submit(SDL_Renderer* r) const;

  size_t size() const { return ops_.size(); }
  bool operator==(const DrawList& o) const;

 private:
  enum class Kind : std::uint8_t { Clip, NoClip, Clear, Fill, Outline, Copy, CopyTurned, Geometry };
  struct Op {
    Kind kind = Kind::Clear;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    int blend = 0;
    SDL_Texture* texture = nullptr;
    bool whole = false;                          // the whole texture (no source rectangle)
    int sx = 0, sy = 0, sw = 0, sh = 0;          // source (or clip) rectangle
    float dx = 0, dy = 0, dw = 0, dh = 0;        // destination rectangle
    double angle = 0;
    int flip = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Op&) const = default;
  };
  static Op Coloured(Kind k, SDL_Color c);
  void AddCopy(Kind k, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod, double angle,
               SDL_RendererFlip flip);

  std::vector<Op> ops_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::uint64_t epoch_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{};
};

}  // namespace engine::sdl
