#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

namespace engine::sdl {

// Stretched copies kept at the size they are shown. The software renderer
// scales a picture again each time it is drawn at another size than its own
// (into a scratch picture it allocates and fills first), which is most of a
// frame's work when the tray's background sits under a moving finger. The
// picture scaled once, then copied at its own size, gives the very same
// pixels, and a copy at its own size can be cut to the part that changed.
// Only for the software renderer: another renderer samples a stretched copy
// at its exact, fractional place.
class StretchCache {
 public:
  explicit StretchCache(SDL_Renderer* r) : renderer_(r) {}
  ~StretchCache() { Clear(); }
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // Textures are named by their address (see DrawList::SetTextureEpoch):
  // everything kept is dropped when the epoch moves on.
  void SetEpoch(std::uint64_t epoch);
  // `t` (its part `src`, or all of it) scaled to w × h, made on first use;
  // nullptr when it cannot be made. Switches the renderer's target while
  // making one: the caller sets its target and clip again afterwards.
  SDL_Texture* Get(SDL_Texture* t, const SDL_Rect* src, int w, int h);
  // Kept and not made again yet (no drawing happens).
  SDL_Texture* Find(SDL_Texture* t, const SDL_Rect* src, int w, int h);
  // Once a frame: drops the least recently used beyond the budget (pixels).
  void EndFrame(long long budgetPixels);
  void Clear();
  size_t size() const { return entries_.size(); }
  long long pixels() const { return pixels_; }
  // How many were made since the start (each a scaling of its picture).
  long long made() const { return made_; }

 private:
  using Key = std::tuple<SDL_Texture*, bool, int, int, int, int, int, int>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    long long pixels = 0;
    long long used = 0;
  };
  static Key KeyOf(SDL_Texture* t, const SDL_Rect* src, int w, int h);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  std::uint64_t epoch_ = 0;
  long long frame_ = 0;
  long long pixels_ = 0;
  long long made_ = 0;
};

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

  // With `stretched`, stretched copies are drawn from pictures scaled once
  // (the same pixels, on the software renderer only).
  void Submit(SDL_Renderer* r, StretchCache* stretched = nullptr) const;

  // How many operations from the first are the same in both lists (same
  // pixels, same textures); 0 when textures were freed in between. Looks at
  // no more than `limit` of them.
  size_t CommonPrefix(const DrawList& o, size_t limit = SIZE_MAX) const;

  // Where this frame differs from `before` (a rectangle of output pixels,
  // maybe empty); false when the whole output must be drawn again (the
  // clips or the clearing changed, textures were freed in between). The
  // operations of both lists are matched in order, so two changes far apart
  // (a label, the finger's line) do not take all that lies between them.
  bool Damage(const DrawList& before, SDL_Rect& out) const;
  // Draws every operation that touches `area`, so that inside it the
  // pixels are exactly those Submit() gives; outside it they are left
  // unfinished. An operation is cut to `area` where cutting leaves its
  // pixels as they are (fills, triangles, copies at their own size); a
  // stretched or turned copy is drawn whole, since the renderer would sample
  // a cut one at other points (a stretched copy kept in `stretched` is a
  // copy at its own size, and is cut).
  void SubmitArea(SDL_Renderer* r, const SDL_Rect& area, StretchCache* stretched = nullptr) const;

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
  // The stretched copy `op` as a copy at its own size of a picture scaled
  // once, when that gives the same pixels under the clip in force (the
  // clip as the list keeps it; `clipped` false: none) on an output of
  // `outW` × `outH`.
  bool Prestretched(const Op& op, bool clipped, const SDL_Rect& clip, int outW, int outH, StretchCache& cache,
                    bool make, Op& out) const;
  // Makes the kept pictures the operations touching `area` (or all) need,
  // before any of them is drawn: making one switches the renderer's target.
  void MakeStretched(SDL_Renderer* r, const SDL_Rect* area, StretchCache& cache) const;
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
