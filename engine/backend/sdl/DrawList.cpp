#include "engine/backend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

DrawList::Op DrawList::Coloured(Kind k, SDL_Color c) {
  Op op;
  op.kind = k;
  op.r = c.r;
  op.g = c.g;
  op.b = c.b;
  op.a = c.a;
  return op;
}

void DrawList::Reset() {
  ops_.clear();
  vertices_.clear();
  indices_.clear();
  epoch_ = 0;
  clipOn_ = false;
  clip_ = {};
}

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
  if (!t) return;
  Op op = Coloured(k, mod);
  op.texture = t;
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
  if (!v || !indices || vertexCount <= 0 || indexCount <= 0) return;
  // An index outside the vertices would be read by the renderer.
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return;
  Op op;
  op.kind = Kind::Geometry;
  op.texture = t;
  op.firstVertex = static_cast<int>(vertices_.size());
  op.vertexCount = vertexCount;
  op.firstIndex = static_cast<int>(indices_.size());
  op.indexCount = indexCount;
  vertices_.insert(vertices_.end(), v, v + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  ops_.push_back(op);
}

void DrawList::Submit(SDL_Renderer* r, size_t begin, size_t end) const {
  end = std::min(end, ops_.size());
  if (begin >= end) return;
  // The clip in force before `begin`: the last clip operation before it.
  const Op* clip = nullptr;
  for (size_t i = begin; i-- > 0;)
    if (ops_[i].kind == Kind::Clip || ops_[i].kind == Kind::NoClip) {
      clip = &ops_[i];
      break;
    }
  if (clip) Run(r, *clip);
  else SDL_RenderSetClipRect(r, nullptr);
  for (size_t i = begin; i < end; ++i) Run(r, ops_[i]);
}

bool DrawList::SameOp(size_t i, const DrawList& o, size_t j) const {
  const Op& a = ops_[i];
  const Op& b = o.ops_[j];
  if (a.kind != b.kind) return false;
  if (a.kind != Kind::Geometry) return a == b;
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.texture != b.texture) return false;
  // Offsets are checked when the lists are built; compare what they point at.
  const auto va = vertices_.begin() + a.firstVertex, vb = o.vertices_.begin() + b.firstVertex;
  if (!std::equal(va, va + a.vertexCount, vb, vb + b.vertexCount, SameVertex)) return false;
  const auto ia = indices_.begin() + a.firstIndex, ib = o.indices_.begin() + b.firstIndex;
  return std::equal(ia, ia + a.indexCount, ib, ib + b.indexCount);
}

size_t DrawList::CommonPrefix(const DrawList& o, size_t limit) const {
  if (epoch_ != o.epoch_) return 0;
  const size_t n = std::min({limit, ops_.size(), o.ops_.size()});
  size_t i = 0;
  while (i < n && SameOp(i, o, i)) ++i;
  return i;
}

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
      // Turned about its centre: the circle through its corners holds it.
      const float cx = op.dx + op.dw / 2, cy = op.dy + op.dh / 2;
      const float rad = std::sqrt(op.dw * op.dw + op.dh * op.dh) / 2;
      x0 = cx - rad;
      y0 = cy - rad;
      x1 = cx + rad;
      y1 = cy + rad;
      break;
    }
    case Kind::Geometry: {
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
  x0 = std::clamp(std::min(x0, x1), -kBig, kBig);
  x1 = std::clamp(std::max(x0, x1), -kBig, kBig);
  y0 = std::clamp(std::min(y0, y1), -kBig, kBig);
  y1 = std::clamp(std::max(y0, y1), -kBig, kBig);
  out.x = static_cast<int>(std::floor(x0)) - 2;
  out.y = static_cast<int>(std::floor(y0)) - 2;
  out.w = static_cast<int>(std::ceil(x1)) + 2 - out.x;
  out.h = static_cast<int>(std::ceil(y1)) + 2 - out.y;
  return true;
}

bool DrawList::Damage(const DrawList& before, SDL_Rect& out) const {
  out = {0, 0, 0, 0};
  if (epoch_ != before.epoch_) return false;
  const size_t n = ops_.size(), m = before.ops_.size();
  const size_t head = CommonPrefix(before);
  size_t tail = 0;
  while (tail < n - head && tail < m - head && SameOp(n - 1 - tail, before, m - 1 - tail)) ++tail;
  // The clip in force is the same for both lists up to the first change.
  SDL_Rect clip{};
  bool clipped = false;
  for (size_t i = 0; i < head; ++i) {
    if (ops_[i].kind == Kind::Clip) {
      clip = {ops_[i].sx, ops_[i].sy, ops_[i].sw, ops_[i].sh};
      clipped = true;
    } else if (ops_[i].kind == Kind::NoClip) {
      clipped = false;
    }
  }
  bool any = false;
  auto add = [&](const DrawList& list, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      SDL_Rect b{};
      if (!list.Bounds(list.ops_[i], b)) return false;
      if (clipped && !SDL_IntersectRect(&b, &clip, &b)) continue;
      if (any) SDL_UnionRect(&out, &b, &out);
      else out = b;
      any = true;
    }
    return true;
  };
  return add(*this, head, n - tail) && add(before, head, m - tail);
}

void DrawList::SubmitArea(SDL_Renderer* r, const SDL_Rect& area) const {
  SDL_Rect clip{};
  bool clipped = false;
  int cut = -1;  // what the renderer's clip is: -1 unknown, 0 the list's own, 1 cut to the area
  for (const Op& op : ops_) {
    if (op.kind == Kind::Clip || op.kind == Kind::NoClip) {
      clipped = op.kind == Kind::Clip;
      clip = {op.sx, op.sy, op.sw, op.sh};
      cut = -1;
      continue;
    }
    SDL_Rect b{};
    if (!Bounds(op, b)) {  // the clearing: the whole output, whatever the clip
      Run(r, op);
      continue;
    }
    SDL_Rect inside = area;
    if (clipped && !SDL_IntersectRect(&inside, &clip, &inside)) continue;
    if (!SDL_IntersectRect(&b, &inside, &b)) continue;  // touches nothing of the area
    bool exact = op.kind == Kind::Fill || op.kind == Kind::Outline || op.kind == Kind::Geometry;
    if (op.kind == Kind::Copy) {
      int tw = 0, th = 0;
      int sw = op.sw, sh = op.sh;
      if (op.whole && SDL_QueryTexture(op.texture, nullptr, nullptr, &tw, &th) == 0) {
        sw = tw;
        sh = th;
      }
      exact = static_cast<float>(sw) == op.dw && static_cast<float>(sh) == op.dh;
    }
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

bool DrawList::operator==(const DrawList& o) const {
  return epoch_ == o.epoch_ && ops_ == o.ops_ && indices_ == o.indices_ &&
         std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), o.vertices_.end(), SameVertex);
}

}  // namespace engine::sdl
