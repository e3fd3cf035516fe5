/*
 * Records a frame's drawing as a list of operations and plays it into an SDL renderer, either
 * whole or just where it differs from an earlier frame. Recording appends to ops_, while triangle
 * data sits in two shared vectors that operations refer to by offset. Damage pairs two lists and
 * unites the rectangles of what stays unpaired; SubmitArea redraws such a rectangle. Both ways of
 * submitting can have StretchCache scale pictures beforehand, which must come first because it
 * switches the render target. Textures are identified by address, so the epoch decides whether
 * lists or kept pictures may be matched.
 */
#include "engine/backend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// SDL_Vertex is a plain C struct without an equality operator, so the fields are compared one by
// one.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

// The colour doubles as the tint for copies. Fields a kind does not use keep their defaults, which
// lets Op's defaulted comparison work for it.
DrawList::Op DrawList::Coloured(Kind k, SDL_Color c) {
  Op op;
  op.kind = k;
  op.r = c.r;
  op.g = c.g;
  op.b = c.b;
  op.a = c.a;
  return op;
}

// The epoch goes back to 0 as well, so SetTextureEpoch has to be called after Reset for each
// recorded frame.
void DrawList::Reset() {
  ops_.clear();
  vertices_.clear();
  indices_.clear();
  epoch_ = 0;
  clipOn_ = false;
  clip_ = {};
}

// The clip is kept twice: in clip_ for Clip() to report while recording, and as an operation so
// that it takes effect at the same point when the list is played.
void DrawList::SetClip(const SDL_Rect* clip) {
  Op op;
  clipOn_ = clip != nullptr;
  if (clip) {
    clip_ = *clip;
    op.kind = Kind::Clip;
    op.sx = clip->x;
    op.sy = clip->y;
    op.sw = clip->w;
    op.sh = clip->h;
  } else {
    clip_ = {};
    op.kind = Kind::NoClip;
  }
  ops_.push_back(op);
}

void DrawList::ClearOutput(SDL_Color c) { ops_.push_back(Coloured(Kind::Clear, c)); }

void DrawList::FillRect(const SDL_FRect& r, SDL_Color c, SDL_BlendMode blend) {
  Op op = Coloured(Kind::Fill, c);
  op.blend = static_cast<int>(blend);
  op.dx = r.x;
  op.dy = r.y;
  op.dw = r.w;
  op.dh = r.h;
  ops_.push_back(op);
}

void DrawList::OutlineRect(const SDL_FRect& r, SDL_Color c) {
  Op op = Coloured(Kind::Outline, c);
  op.dx = r.x;
  op.dy = r.y;
  op.dw = r.w;
  op.dh = r.h;
  ops_.push_back(op);
}

void DrawList::Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod) {
  AddCopy(Kind::Copy, t, src, dst, mod, 0, SDL_FLIP_NONE);
}

void DrawList::CopyTurned(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod, double angle,
                          SDL_RendererFlip flip) {
  AddCopy(Kind::CopyTurned, t, src, dst, mod, angle, flip);
}

void DrawList::AddCopy(Kind k, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
                       double angle, SDL_RendererFlip flip) {
  // A missing texture records nothing, so Run and Bounds can rely on copies having one.
  if (!t) return;
  Op op = Coloured(k, mod);
  op.texture = t;
  // Remembered apart from the rectangle, since a null source means the whole texture while a zero
  // rectangle would mean an empty part.
  op.whole = src == nullptr;
  if (src) {
    op.sx = src->x;
    op.sy = src->y;
    op.sw = src->w;
    op.sh = src->h;
  }
  op.dx = dst.x;
  op.dy = dst.y;
  op.dw = dst.w;
  op.dh = dst.h;
  op.angle = angle;
  op.flip = static_cast<int>(flip);
  ops_.push_back(op);
}

void DrawList::Geometry(SDL_Texture* t, const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
  // One bad index drops the whole call, not just its triangle. Run and Bounds use the stored
  // indices without checking them again.
  if (!v || !indices || vertexCount <= 0 || indexCount <= 0) return;
  // An index outside the vertices would be read by the renderer.
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return;
  Op op;
  op.kind = Kind::Geometry;
  op.texture = t;
  // Indices stay relative to the call's own first vertex. The same triangles recorded after
  // different ones therefore have equal index data, and only the offsets in the operation differ.
  op.firstVertex = static_cast<int>(vertices_.size());
  op.vertexCount = vertexCount;
  op.firstIndex = static_cast<int>(indices_.size());
  op.indexCount = indexCount;
  vertices_.insert(vertices_.end(), v, v + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  ops_.push_back(op);
}

void DrawList::Submit(SDL_Renderer* r, StretchCache* stretched) const {
  // Scaling goes first because it draws into other textures; the clip is set afresh below, once
  // the target is back.
  if (stretched) MakeStretched(r, nullptr, *stretched);
  int ow = 0, oh = 0;
  if (stretched) SDL_GetRendererOutputSize(r, &ow, &oh);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_Rect clip{};
  bool clipped = false;
  for (const Op& op : ops_) {
    if (op.kind == Kind::Clip || op.kind == Kind::NoClip) {
      // The clip is tracked here as well as run, because Prestretched has to know whether the copy
      // would be cut.
      clipped = op.kind == Kind::Clip;
      clip = {op.sx, op.sy, op.sw, op.sh};
    }
    Op kept;
    // This only looks the picture up (make is false). When none is kept, the operation is drawn as
    // recorded.
    if (stretched && op.kind == Kind::Copy && Prestretched(op, clipped, clip, ow, oh, *stretched, false, kept))
      Run(r, kept);
    else
      Run(r, op);
  }
}

bool DrawList::SameOp(size_t i, const DrawList& o, size_t j) const {
  const Op& a = ops_[i];
  const Op& b = o.ops_[j];
  if (a.kind != b.kind) return false;
  // Triangles need their own comparison because the offsets in Op shift whenever an earlier
  // Geometry call grows or shrinks, though the pixels stay the same.
  if (a.kind != Kind::Geometry) return a == b;
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.texture != b.texture) return false;
  // Offsets are checked when the lists are built; compare what they point at.
  const auto va = vertices_.begin() + a.firstVertex, vb = o.vertices_.begin() + b.firstVertex;
  if (!std::equal(va, va + a.vertexCount, vb, vb + b.vertexCount, SameVertex)) return false;
  const auto ia = indices_.begin() + a.firstIndex, ib = o.indices_.begin() + b.firstIndex;
  return std::equal(ia, ia + a.indexCount, ib, ib + b.indexCount);
}

size_t DrawList::CommonPrefix(const DrawList& o, size_t limit) const {
  // Equal addresses may name different pictures once textures have been freed, so nothing counts
  // as common across epochs.
  if (epoch_ != o.epoch_) return 0;
  const size_t n = std::min({limit, ops_.size(), o.ops_.size()});
  size_t i = 0;
  while (i < n && SameOp(i, o, i)) ++i;
  return i;
}

// Sets the colour, blend mode or tint each drawing kind needs before drawing, so an operation does
// not depend on what ran before it, apart from the clip. SubmitArea relies on this when it skips
// operations.
void DrawList::Run(SDL_Renderer* r, const Op& op) const {
  const SDL_FRect dst{op.dx, op.dy, op.dw, op.dh};
  switch (op.kind) {
    case Kind::Clip: {
      const SDL_Rect clip{op.sx, op.sy, op.sw, op.sh};
      SDL_RenderSetClipRect(r, &clip);
      break;
    }
    case Kind::NoClip:
      SDL_RenderSetClipRect(r, nullptr);
      break;
    case Kind::Clear:
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
      SDL_RenderClear(r);
      break;
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(op.blend));
      SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
      SDL_RenderFillRectF(r, &dst);
      break;
    case Kind::Outline:
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
      SDL_RenderDrawRectF(r, &dst);
      break;
    case Kind::Copy:
    case Kind::CopyTurned: {
      const SDL_Rect src{op.sx, op.sy, op.sw, op.sh};
      // The tint is state of the texture, not of the draw call, and several operations may share
      // one texture, so it is set before each copy.
      SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
      SDL_SetTextureAlphaMod(op.texture, op.a);
      if (op.kind == Kind::Copy) SDL_RenderCopyF(r, op.texture, op.whole ? nullptr : &src, &dst);
      else
        SDL_RenderCopyExF(r, op.texture, op.whole ? nullptr : &src, &dst, op.angle, nullptr,
                          static_cast<SDL_RendererFlip>(op.flip));
      break;
    }
    case Kind::Geometry:
      // Untextured triangles blend by the renderer's draw mode.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      // An earlier copy may have left its tint on this texture; white at full alpha takes it off.
      if (op.texture) {
        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.texture, 255);
      }
      SDL_RenderGeometry(r, op.texture, vertices_.data() + op.firstVertex, op.vertexCount,
                         indices_.data() + op.firstIndex, op.indexCount);
      break;
  }
}

bool DrawList::Bounds(const Op& op, SDL_Rect& out) const {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (op.kind) {
    case Kind::Clip:
    case Kind::NoClip:
    case Kind::Clear:
      return false;
    case Kind::Fill:
    case Kind::Outline:
    case Kind::Copy:
      x0 = op.dx;
      y0 = op.dy;
      x1 = op.dx + op.dw;
      y1 = op.dy + op.dh;
      break;
    case Kind::CopyTurned: {
      // Turned about its centre: the box of its turned corners, and two
      // pixels more for the rounding of the turned picture's own box.
      const double rad = op.angle * 3.14159265358979323846 / 180.0;
      // Half the turned box is hw*c + hh*s wide and hw*s + hh*c high. A 100 × 20 copy turned by 90
      // degrees has c about 0 and s 1, so ex is about 10 + 2 = 12 and ey 50 + 2 = 52.
      const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
      const double hw = std::fabs(op.dw) / 2.0, hh = std::fabs(op.dh) / 2.0;
      const float ex = static_cast<float>(hw * c + hh * s) + 2, ey = static_cast<float>(hw * s + hh * c) + 2;
      const float cx = op.dx + op.dw / 2, cy = op.dy + op.dh / 2;
      x0 = cx - ex;
      y0 = cy - ey;
      x1 = cx + ex;
      y1 = cy + ey;
      break;
    }
    case Kind::Geometry: {
      // Starts inside out so that the first vertex sets all four sides. Walking the indices rather
      // than the vertices keeps unused vertices from widening the box.
      x0 = y0 = 1e30f;
      x1 = y1 = -1e30f;
      for (int k = 0; k < op.indexCount; ++k) {
        const SDL_Vertex& v = vertices_[static_cast<size_t>(op.firstVertex + indices_[static_cast<size_t>(op.firstIndex + k)])];
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
      }
      if (x1 < x0) return false;
      break;
    }
  }
  // A pixel beyond the rectangle on each side: the renderers round edges
  // either way.
  constexpr float kBig = 1 << 24;
  // Clamping to 2^24 keeps the conversions to int below, and the margins added to them, within
  // range.
  x0 = std::clamp(std::min(x0, x1), -kBig, kBig);
  x1 = std::clamp(std::max(x0, x1), -kBig, kBig);
  y0 = std::clamp(std::min(y0, y1), -kBig, kBig);
  y1 = std::clamp(std::max(y0, y1), -kBig, kBig);
  // Rounds outwards, then adds two pixels on each side. A fill at x 10.5 and 4 wide spans 10.5 to
  // 14.5, giving out.x = 10 - 2 = 8 and out.w = 15 + 2 - 8 = 9.
  out.x = static_cast<int>(std::floor(x0)) - 2;
  out.y = static_cast<int>(std::floor(y0)) - 2;
  out.w = static_cast<int>(std::ceil(x1)) + 2 - out.x;
  out.h = static_cast<int>(std::ceil(y1)) + 2 - out.y;
  return true;
}

namespace {

// Pairs the operations of two lists in order (the longest common
// subsequence, by Myers' difference algorithm, which is quick when few of
// them differ). kept[i] / keptOld[j] tell which of a [0, n) and b [0, m)
// were paired; false when more than `limit` operations would be unpaired.
template <typename Same>
bool Pair(size_t n, size_t m, Same same, size_t limit, std::vector<char>& kept, std::vector<char>& keptOld) {
  // With a = A B C and b = A C, one operation stays unpaired (d = 1): kept becomes 1 0 1 and
  // keptOld 1 1. When the limit is exceeded both stay all zero.
  kept.assign(n, 0);
  keptOld.assign(m, 0);
  const long long N = static_cast<long long>(n), M = static_cast<long long>(m);
  const long long most = std::min<long long>(N + M, static_cast<long long>(limit));
  // Diagonals k = x - y run from -most to most and their neighbours are read too, so off shifts
  // them to indices 0 to 2 * most + 2. With a limit of 96, v has at most 195 entries.
  const long long off = most + 1;
  std::vector<long long> v(static_cast<size_t>(2 * most + 3), 0);
  std::vector<std::vector<long long>> trace;
  long long found = -1, endX = 0, endY = 0;
  for (long long d = 0; d <= most && found < 0; ++d) {
    // Saved before round d changes it, so trace[d] holds how far each diagonal got with d - 1
    // unpaired operations. The walk back needs exactly that.
    trace.push_back(v);
    for (long long k = -d; k <= d; k += 2) {
      // Reaches diagonal k either by skipping an operation of b (from k + 1, x unchanged) or one
      // of a (from k - 1, x one further), whichever gets further. The loop below then follows
      // equal operations at no cost.
      long long x = (k == -d || (k != d && v[static_cast<size_t>(off + k - 1)] < v[static_cast<size_t>(off + k + 1)]))
                        ? v[static_cast<size_t>(off + k + 1)]
                        : v[static_cast<size_t>(off + k - 1)] + 1;
      long long y = x - k;
      while (x < N && y < M && same(static_cast<size_t>(x), static_cast<size_t>(y))) {
        ++x;
        ++y;
      }
      v[static_cast<size_t>(off + k)] = x;
      if (x >= N && y >= M) {
        found = d;
        endX = x;
        endY = y;
        break;
      }
    }
  }
  if (found < 0 || endX != N || endY != M) return false;
  long long x = N, y = M;
  for (long long d = found; d >= 0; --d) {
    const std::vector<long long>& w = trace[static_cast<size_t>(d)];
    const long long k = x - y;
    // Must repeat the choice made on the way forward, with the same values, or the path would lead
    // back through the wrong diagonal.
    const bool down = k == -d || (k != d && w[static_cast<size_t>(off + k - 1)] < w[static_cast<size_t>(off + k + 1)]);
    const long long pk = down ? k + 1 : k - 1;
    const long long px = d == 0 ? 0 : w[static_cast<size_t>(off + pk)];
    const long long py = d == 0 ? 0 : px - pk;
    // Steps back over the equal run and marks its pairs. It stops as soon as either coordinate
    // meets the previous point, which leaves the single skipped operation unmarked.
    while (x > px && y > py && x <= N && y <= M) {
      --x;
      --y;
      kept[static_cast<size_t>(x)] = 1;
      keptOld[static_cast<size_t>(y)] = 1;
    }
    x = px;
    y = py;
  }
  return true;
}

}  // namespace

bool DrawList::Damage(const DrawList& before, SDL_Rect& out) const {
  out = {0, 0, 0, 0};
  if (epoch_ != before.epoch_) return false;
  const size_t n = ops_.size(), m = before.ops_.size();
  const size_t head = CommonPrefix(before);
  // The tail may not overlap the head. For A A before and A A A now, head is 2 and m - head is 0,
  // so tail stays 0; otherwise the unsigned b below would wrap around.
  size_t tail = 0;
  while (tail < n - head && tail < m - head && SameOp(n - 1 - tail, before, m - 1 - tail)) ++tail;
  // Between the common ends, pair what is the same in both in order; an
  // operation left unpaired in either list is where the pixels may differ.
  // Every pixel outside all of those is drawn by paired operations only, in
  // the same order and under the same clips (a changed clip is a redraw).
  constexpr size_t kMostChanges = 96;
  std::vector<char> kept, keptOld;
  const size_t a = n - tail - head, b = m - tail - head;
  if (!Pair(a, b, [&](size_t i, size_t j) { return SameOp(head + i, before, head + j); }, kMostChanges, kept, keptOld)) {
    // Too many changes: everything between the common ends counts as changed. The rectangle may be
    // larger than needed but still covers the differences.
    kept.assign(a, 0);
    keptOld.assign(b, 0);
  }
  bool any = false;
  // Run for both lists, because a moved picture needs its new place drawn and its old place
  // uncovered.
  auto add = [&](const DrawList& list, const std::vector<char>& paired) {
    SDL_Rect clip{};
    bool clipped = false;
    for (size_t i = 0; i < head + paired.size(); ++i) {
      const Op& op = list.ops_[i];
      if (op.kind == Kind::Clip) {
        clip = {op.sx, op.sy, op.sw, op.sh};
        clipped = true;
      } else if (op.kind == Kind::NoClip) {
        clipped = false;
      }
      // Paired operations, and those of the common head, are walked only to know the clip in force
      // at the unpaired ones.
      if (i < head || paired[i - head]) continue;
      SDL_Rect r{};
      // An unpaired clip or clearing has no bounds of its own, so the whole output must be redrawn
      // and out is not to be used.
      if (!list.Bounds(op, r)) return false;
      if (clipped && !SDL_IntersectRect(&r, &clip, &r)) continue;
      if (any) SDL_UnionRect(&out, &r, &out);
      else out = r;
      any = true;
    }
    return true;
  };
  return add(*this, kept) && add(before, keptOld);
}

void DrawList::SubmitArea(SDL_Renderer* r, const SDL_Rect& area, StretchCache* stretched) const {
  if (stretched) MakeStretched(r, &area, *stretched);
  int ow = 0, oh = 0;
  if (stretched) SDL_GetRendererOutputSize(r, &ow, &oh);
  SDL_Rect clip{};
  bool clipped = false;
  int cut = -1;  // what the renderer's clip is: -1 unknown, 0 the list's own, 1 cut to the area
  for (const Op& listed : ops_) {
    if (listed.kind == Kind::Clip || listed.kind == Kind::NoClip) {
      clipped = listed.kind == Kind::Clip;
      clip = {listed.sx, listed.sy, listed.sw, listed.sh};
      // The list's clip is not set here, only noted; the next operation that touches the area sets
      // the one it needs.
      cut = -1;
      continue;
    }
    SDL_Rect b{};
    if (!Bounds(listed, b)) {
      // The clearing, which fills the whole output whatever the clip: only
      // the area is needed, and a plain fill puts the same colour there.
      SDL_RenderSetClipRect(r, &area);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, listed.r, listed.g, listed.b, listed.a);
      SDL_RenderFillRect(r, &area);
      cut = -1;
      continue;
    }
    SDL_Rect inside = area;
    if (clipped && !SDL_IntersectRect(&inside, &clip, &inside)) continue;
    if (!SDL_IntersectRect(&b, &inside, &b)) continue;  // touches nothing of the area
    Op kept;
    const Op& op =
        stretched && listed.kind == Kind::Copy && Prestretched(listed, clipped, clip, ow, oh, *stretched, false, kept)
            ? kept
            : listed;
    // Exact operations give the same pixels when cut, so they are clipped to the area. The rest
    // keep the list's own clip and may paint outside the area.
    bool exact = op.kind == Kind::Fill || op.kind == Kind::Outline || op.kind == Kind::Geometry;
    if (op.kind == Kind::Copy) {
      int tw = 0, th = 0;
      int sw = op.sw, sh = op.sh;
      if (op.whole && SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th) == 0) {
        sw = tw;
        sh = th;
      }
      // A 64 × 64 picture shown at 64 × 64 is exact, one shown at 96 × 96 is not. A copy replaced
      // by a kept picture passes, as its texture has the destination's size.
      exact = static_cast<float>(sw) == op.dw && static_cast<float>(sh) == op.dh;
    }
    // The cut clip depends only on the area and the list's clip, so a run of exact operations can
    // share it until cut is reset to -1.
    if (exact && cut != 1) {
      SDL_RenderSetClipRect(r, &inside);
      cut = 1;
    } else if (!exact && cut != 0) {
      if (clipped) SDL_RenderSetClipRect(r, &clip);
      else SDL_RenderSetClipRect(r, nullptr);
      cut = 0;
    }
    Run(r, op);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

bool DrawList::Prestretched(const Op& op, bool clipped, const SDL_Rect& clip, int outW, int outH,
                            StretchCache& cache, bool make, Op& out) const {
  if (op.kind != Kind::Copy || !op.texture) return false;
  // The software renderer places a copy at whole pixels, cutting off the
  // fractions of its place and of its size.
  const auto whole = [](float v) {
    // Converting to int drops the fraction towards zero: a place of 10.7 becomes 10 and a width of
    // 99.9 becomes 99. NaN, infinite and huge values, which an int could not hold, give 0, and a
    // size of 0 is turned down below.
    return std::isfinite(v) && std::fabs(v) < 1e8f ? static_cast<int>(v) : 0;
  };
  const SDL_Rect dst{whole(op.dx), whole(op.dy), whole(op.dw), whole(op.dh)};
  if (dst.w <= 0 || dst.h <= 0) return false;
  Uint32 format = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(op.texture, &format, nullptr, &tw, &th) != 0) return false;
  const int sw = op.whole ? tw : op.sw, sh = op.whole ? th : op.sh;
  if (sw == dst.w && sh == dst.h) return false;  // not stretched
  // It scales smoothly into a picture of the copy's size and then blends
  // that in, as is done here; only a copy it cuts at the clip (one that
  // lies inside the output) is scaled from other points.
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(op.texture, &mode) != 0 || mode != SDL_ScaleModeLinear) return false;
  if (SDL_BYTESPERPIXEL(format) != 4 || format == SDL_PIXELFORMAT_ARGB2101010) return false;
  const bool inOutput = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outW && dst.y + dst.h <= outH;
  if (inOutput && clipped) {
    SDL_Rect cut{};
    // Any loss of width or height at the clip rules the kept picture out: if 60 of 100 columns
    // remain, cut.w is 60 and the copy is drawn the ordinary way.
    if (!SDL_IntersectRect(&dst, &clip, &cut) || cut.w != dst.w || cut.h != dst.h) return false;
  }
  const SDL_Rect src{op.sx, op.sy, op.sw, op.sh};
  SDL_Texture* t = make ? cache.Get(op.texture, op.whole ? nullptr : &src, dst.w, dst.h)
                        : cache.Find(op.texture, op.whole ? nullptr : &src, dst.w, dst.h);
  if (!t) return false;
  // Tint and blending inputs carry over from the recorded copy; only the source and the
  // whole-pixel destination are replaced. On the failing paths above, out is left untouched.
  out = op;
  out.texture = t;
  out.whole = true;
  out.sx = out.sy = out.sw = out.sh = 0;
  out.dx = static_cast<float>(dst.x);
  out.dy = static_cast<float>(dst.y);
  out.dw = static_cast<float>(dst.w);
  out.dh = static_cast<float>(dst.h);
  return true;
}

void DrawList::MakeStretched(SDL_Renderer* r, const SDL_Rect* area, StretchCache& cache) const {
  // Has to come before any lookup, so that pictures scaled from textures since freed are not found
  // under a reused address.
  cache.SetEpoch(epoch_);
  SDL_Texture* target = SDL_GetRenderTarget(r);
  int ow = 0, oh = 0;
  // Read before anything is scaled, because SDL reports the size of the current render target.
  SDL_GetRendererOutputSize(r, &ow, &oh);
  SDL_Rect clip{};
  bool clipped = false, made = false;
  for (const Op& op : ops_) {
    if (op.kind == Kind::Clip || op.kind == Kind::NoClip) {
      clipped = op.kind == Kind::Clip;
      clip = {op.sx, op.sy, op.sw, op.sh};
      continue;
    }
    if (op.kind != Kind::Copy) continue;
    // The same tests as in SubmitArea, so that no scaling is spent on copies it will skip.
    if (area) {
      SDL_Rect b{}, inside = *area;
      if (!Bounds(op, b)) continue;
      if (clipped && !SDL_IntersectRect(&inside, &clip, &inside)) continue;
      if (!SDL_IntersectRect(&b, &inside, &b)) continue;
    }
    Op kept;
    const size_t before = cache.size();
    // A larger cache means that Get scaled a new picture and so switched the target, which is then
    // put back after the loop.
    if (Prestretched(op, clipped, clip, ow, oh, cache, true, kept) && cache.size() != before) made = true;
  }
  if (made) SDL_SetRenderTarget(r, target);
}

// The size is part of the key, so one picture shown at two sizes takes two entries. The tint is
// not, since it is applied when the kept picture is copied.
StretchCache::Key StretchCache::KeyOf(SDL_Texture* t, const SDL_Rect* src, int w, int h) {
  return src ? Key{t, false, src->x, src->y, src->w, src->h, w, h} : Key{t, true, 0, 0, 0, 0, w, h};
}

void StretchCache::SetEpoch(std::uint64_t epoch) {
  if (epoch != epoch_) Clear();
  epoch_ = epoch;
}

SDL_Texture* StretchCache::Find(SDL_Texture* t, const SDL_Rect* src, int w, int h) {
  auto it = entries_.find(KeyOf(t, src, w, h));
  if (it == entries_.end()) return nullptr;
  // A lookup counts as use too, which keeps pictures that are still being shown from being the
  // first dropped in EndFrame.
  it->second.used = frame_;
  return it->second.texture;
}

SDL_Texture* StretchCache::Get(SDL_Texture* t, const SDL_Rect* src, int w, int h) {
  if (SDL_Texture* kept = Find(t, src, w, h)) return kept;
  Uint32 format = 0;
  if (!t || w <= 0 || h <= 0 || SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  // Blend mode and tint belong to the caller's texture and are changed for the scaling, so they
  // are saved here and put back even when the copy fails.
  SDL_GetTextureBlendMode(t, &blend);
  SDL_GetTextureColorMod(t, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(t, &ca);
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!scaled) return nullptr;
  bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0;
  if (ok) {
    // The picture's own pixels, scaled: no blending, no tint (the copy of
    // the result blends and tints).
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Rect dst{0, 0, w, h};
    ok = SDL_RenderCopy(renderer_, t, src, &dst) == 0;
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
  }
  if (!ok) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  // The kept picture takes over the source's blend mode, so that copying it blends as the source
  // would have.
  SDL_SetTextureBlendMode(scaled, blend);
  SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
  Entry e;
  e.texture = scaled;
  // Widened before multiplying, so that a large size does not overflow int.
  e.pixels = static_cast<long long>(w) * h;
  e.used = frame_;
  entries_[KeyOf(t, src, w, h)] = e;
  pixels_ += e.pixels;
  ++made_;
  return scaled;
}

// Drops the longest unused pictures until the total fits. With a budget of 1000000 and pictures of
// 600000 (used in frame 4) and 500000 (frame 7), the first goes and 500000 remain. Even a picture
// used in the frame just ended goes if it alone exceeds the budget.
void StretchCache::EndFrame(long long budgetPixels) {
  ++frame_;
  while (pixels_ > budgetPixels && !entries_.empty()) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    SDL_DestroyTexture(oldest->second.texture);
    pixels_ -= oldest->second.pixels;
    entries_.erase(oldest);
  }
}

// Also run by the destructor. SDL frees a renderer's textures along with it, so the cache has to
// be cleared or destroyed before its renderer.
void StretchCache::Clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  pixels_ = 0;
}

// Offsets may be compared directly here, unlike in SameOp: in equal lists the earlier triangle
// data has the same length, so the offsets agree as well.
bool DrawList::operator==(const DrawList& o) const {
  return epoch_ == o.epoch_ && ops_ == o.ops_ && indices_ == o.indices_ &&
         std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), o.vertices_.end(), SameVertex);
}

}  // namespace engine::sdl
