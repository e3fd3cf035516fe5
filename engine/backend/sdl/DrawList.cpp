#include "engine/backend/sdl/DrawList.h"

#include <algorithm>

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

void DrawList::Submit(SDL_Renderer* r) const {
  for (const Op& op : ops_) {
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
}

bool DrawList::operator==(const DrawList& o) const {
  return epoch_ == o.epoch_ && ops_ == o.ops_ && indices_ == o.indices_ &&
         std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), o.vertices_.end(), SameVertex);
}

}  // namespace engine::sdl
