#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstddef>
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

  // Bumped by whoever frees textures: a texture freed and another made at
  // the same address must not pass for the old one. (Textures are never
  // changed once made, so while none is freed an address names one picture.)
  void SetTextureEpoch(std::uint64_t epoch) { epoch_ = epoch; }

  void Submit(SDL_Renderer* r) const { Submit(r, 0, ops_.size()); }
  // Only the operations [begin, end), starting with the clip in force
  // before `begin`: a frame can be drawn in two parts, the first kept in a
  // picture of its own and the second drawn over a copy of it.
  void Submit(SDL_Renderer* r, size_t begin, size_t end) const;

  // How many operations from the first are the same in both lists (same
  // pixels, same textures); 0 when textures were freed in between. Looks at
  // no more than `limit` of them.
  size_t CommonPrefix(const DrawList& o, size_t limit = SIZE_MAX) const;

  // Where this frame differs from `before` (a rectangle of output pixels,
  // maybe empty); false when the whole output must be drawn again (the
  // clips or the clearing changed, textures were freed in between).
  bool Damage(const DrawList& before, SDL_Rect& out) const;
  // Draws every operation that touches `area`, so that inside it the
  // pixels are exactly those Submit() gives; outside it they are left
  // unfinished. An operation is cut to `area` where cutting leaves its
  // pixels as they are (fills, triangles, copies at their own size); a
  // stretched or turned copy is drawn whole, since the renderer would sample
  // a cut one at other points.
  void SubmitArea(SDL_Renderer* r, const SDL_Rect& area) const;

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
  bool SameOp(size_t i, const DrawList& o, size_t j) const;
  // The output pixels an operation may touch; false for the clips and the
  // clearing, which concern the whole output.
  bool Bounds(const Op& op, SDL_Rect& out) const;
  void Run(SDL_Renderer* r, const Op& op) const;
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
