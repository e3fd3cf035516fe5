/*
 * Turns a scene into a list of draw commands in output pixels, then plays that list on the SDL
 * renderer. Prepare must come first: it fills view_ from the output size and the camera, and every
 * draw method reads view_ through ToPixels or WorldToPixels. It then gathers world renderers and
 * canvases, sorts both, and records them into frame_ back to front, with the immediate GUI on top.
 * Sprites, images and labels all end in DrawQuad, except partly filled radial images, which share
 * the verts_ and indices_ scratch buffers with lines. Submit plays frame_ and only afterwards lets
 * the text cache shrink.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScrollRect.h"

namespace engine::sdl {
namespace {

constexpr float kRefH = Camera::kScreenHeight;
// Larger labels are drawn at this size and stretched: a bitmap of a
// screen-filling glyph is not worth its memory.
constexpr int kMaxTextPixels = 400;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_FPoint Sub(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
float Len(SDL_FPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }

bool ComponentOn(const Component& c) { return c.enabled; }

HAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return HAlign::Left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return HAlign::Right;
    default: return HAlign::Center;
  }
}
int VerticalOf(TextAnchor a) {  // +1 upper, 0 middle, -1 lower
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return -1;
    default: return 0;
  }
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const WindowOptions& o)
    : renderer_(renderer),
      pictures_(renderer, o.assetDir),
      text_(renderer, o.fonts, o.namedFonts) {}

// renderer_ is a plain pointer and is not destroyed here, so whoever made the renderer has to
// release it.
SceneRenderer::~SceneRenderer() = default;

SDL_Rect SceneRenderer::Letterbox(int w, int h) { return Letterbox(w, h, ReferenceWidthFor(w, h)); }

// Compares the output's shape with the reference's and shortens the side that is too long. For
// refW 1080 in a 1920 × 1080 output the aspect is 0.5625, so the width becomes 607.5, rounded to
// 608, and x is (1920 - 608) / 2 = 656. In 1080 × 2400 the height becomes 1920 and y is 240.
SDL_Rect SceneRenderer::Letterbox(int w, int h, float refW) {
  // A minimised or not yet sized output can report zero. Raising both sides to 1, and clamping the
  // results to at least 1, keeps the divisions here and in ToReference defined.
  w = std::max(1, w);
  h = std::max(1, h);
  SDL_Rect r{0, 0, w, h};
  // Keep the full height unless the output is narrower than the reference
  // screen's shape.
  const double aspect = std::max(1.0f, refW) / static_cast<double>(kRefH);
  if (w > h * aspect) {
    r.w = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, w);
    r.x = (w - r.w) / 2;
  } else {
    r.h = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, h);
    r.y = (h - r.h) / 2;
  }
  return r;
}

// Undoes the letterbox offset and scale, then turns y over. The result is not clamped: a point in
// the left bar gets a negative x, and one in the top bar a y above kRefH.
Vec3 SceneRenderer::ToReference(float x, float y, int w, int h) {
  const float refW = ReferenceWidthFor(w, h);
  const SDL_Rect vp = Letterbox(w, h, refW);
  const float rx = (x - static_cast<float>(vp.x)) * refW / static_cast<float>(vp.w);
  const float ry = (y - static_cast<float>(vp.y)) * kRefH / static_cast<float>(vp.h);
  return {rx, kRefH - ry, 0};
}

// World to reference pixels with y up, then to output pixels with y down, which is why sy is
// subtracted from kRefH. With the default view (192 pixels per unit, width 1080, scale 0.5,
// viewport at the origin) and a 1920 tall reference, world (1, 1) becomes reference (732, 1152)
// and output (366, 384).
SDL_FPoint SceneRenderer::ToPixels(Vec3 world) const {
  const float sx = (world.x - view_.centre.x) * view_.pixelsPerUnit + view_.width / 2;
  const float sy = (world.y - view_.centre.y) * view_.pixelsPerUnit + kRefH / 2;
  return {static_cast<float>(view_.viewport.x) + sx * view_.outScale,
          static_cast<float>(view_.viewport.y) + (kRefH - sy) * view_.outScale};
}

void SceneRenderer::Draw(Scene& scene) {
  Prepare(scene);
  Submit();
}

void SceneRenderer::Submit() {
  frame_.Submit(renderer_);
  // Labels not drawn lately make room only now: the frame just drawn may
  // have used any of them.
  text_.Trim();
}

void SceneRenderer::Prepare(Scene& scene) {
  frame_.Reset();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The screen the scene was laid out on this frame.
  view_.width = Input::screenWidth();
  view_.viewport = Letterbox(ow, oh, view_.width);
  // One scale taken from the height serves both axes, so shapes keep their proportions even when
  // the viewport's width was rounded.
  view_.outScale = static_cast<float>(view_.viewport.h) / kRefH;

  // The first enabled camera on an active object wins, and the test on cam makes the rest of the
  // visit do nothing. A disabled camera is passed over and the search goes on.
  Camera* cam = nullptr;
  scene.ForEachObject([&](GameObject& g) {
    if (cam || !g.activeInHierarchy()) return;
    if (auto* c = g.GetComponent<Camera>(); c && c->enabled) cam = c;
  }, false);
  // Without a camera the scene is still drawn: a default camera's background, centred on the
  // world's origin, with ten units filling the screen's height.
  Color background = Camera().backgroundColor;
  view_.centre = {};
  view_.pixelsPerUnit = kRefH / 10;
  if (cam) {
    view_.centre = cam->transform().position();
    view_.pixelsPerUnit = cam->PixelsPerUnit();
    background = cam->backgroundColor;
  }

  // Order matters here. The clip is lifted so the black reaches the bars and the background can be
  // laid down, and only then is it narrowed to the viewport, which keeps anything the scene draws
  // later out of the bars.
  frame_.SetClip(nullptr);
  frame_.ClearOutput({0, 0, 0, 255});
  SDL_Color bg = ToSdl(background);
  // The fill below does not blend, so the camera's own alpha would otherwise be written straight
  // into the output.
  bg.a = 255;
  const SDL_FRect whole{static_cast<float>(view_.viewport.x), static_cast<float>(view_.viewport.y),
                        static_cast<float>(view_.viewport.w), static_cast<float>(view_.viewport.h)};
  frame_.FillRect(whole, bg, SDL_BLENDMODE_NONE);
  frame_.SetClip(&view_.viewport);

  // World objects outside every canvas, by sorting order, then in hierarchy order.
  struct Item {
    int order;
    size_t seq;
    Component* c;
  };
  std::vector<Item> world;
  struct CanvasItem {
    int order;
    size_t seq;
    GameObject* g;
  };
  std::vector<CanvasItem> canvases;
  // A std::function because the lambda has to call itself. An inactive or destroyed object hides
  // its whole subtree.
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    if (!g.activeSelf() || g.IsDestroyed()) return;
    // A canvas ends the walk even when it is disabled, so nothing beneath it is mistaken for a
    // world object. A canvas nested in another is therefore not listed here; DrawCanvasObject
    // reaches it as an ordinary child of the outer one.
    if (auto* cv = g.GetComponent<Canvas>()) {
      if (cv->enabled) canvases.push_back({cv->sortingOrder, canvases.size(), &g});
      return;
    }
    for (auto& c : g.components()) {
      if (!ComponentOn(*c)) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) world.push_back({s->sortingOrder, world.size(), s});
      else if (auto* l = dynamic_cast<LineRenderer*>(c.get())) world.push_back({l->sortingOrder, world.size(), l});
      else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) world.push_back({p->sortingOrder, world.size(), p});
    }
    for (size_t i = 0; i < g.children().size(); ++i) walk(*g.children()[i]);
  };
  for (size_t i = 0; i < scene.roots().size(); ++i) walk(*scene.roots()[i]);

  // The sort has to be stable, as only the order is compared: items with orders 1, 0, 1 are drawn
  // second, first, third, and equal ones keep the hierarchy order in which walk found them.
  std::stable_sort(world.begin(), world.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (auto& it : world) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(it.c)) DrawSprite(*s);
    else if (auto* l = dynamic_cast<LineRenderer*>(it.c)) DrawLine(*l);
    else if (auto* p = dynamic_cast<ParticleEffect*>(it.c)) DrawParticles(*p);
  }
  // Canvases follow their sorting order first; the hierarchy decides only between equal ones. They
  // are drawn after all world objects, whatever sorting orders those have.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const CanvasItem& a, const CanvasItem& b) { return a.order < b.order; });
  for (auto& cv : canvases) DrawCanvasObject(*cv.g);
  DrawImmediateGui();

  frame_.SetClip(nullptr);
  // Read last, once every label of this frame has been fetched, so the value takes in whatever
  // those fetches did to the text cache.
  frame_.SetTextureEpoch(text_.TexturesFreed());
}

void SceneRenderer::DrawImmediateGui() {
  // Plain grey boxes with a centred label, in reference pixels from the top left.
  for (const GUI::Item& item : GUI::Items()) {
    const float s = view_.outScale;
    const SDL_FRect box{view_.viewport.x + item.rect.x * s, view_.viewport.y + item.rect.y * s,
                        item.rect.width * s, item.rect.height * s};
    frame_.FillRect(box, {60, 60, 60, 200}, SDL_BLENDMODE_BLEND);
    frame_.OutlineRect(box, {220, 220, 220, 255});
    if (item.label.empty()) continue;
    // Text takes 60% of the box's height, up to 48 output pixels: a box 50 high gets size 30,
    // while one 100 high would get 60 and is held at 48.
    const int px = std::max(1, static_cast<int>(std::lround(std::min(box.h * 0.6f, 48.f))));
    const TextTexture& tex = text_.Get(item.label, px, false, 0, HAlign::Center);
    if (!tex.texture) continue;
    // A label wider than its box is shrunk to fit, never spilled over.
    const float fit = std::min(1.f, (box.w - 2) / std::max(1.f, static_cast<float>(tex.width)));
    const float w = tex.width * fit, h = tex.height * fit;
    const SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    frame_.Copy(tex.texture, nullptr, dst, {255, 255, 255, 255});
  }
}

// Draws an object's own components first and its children after them, so children cover their
// parent and later siblings cover earlier ones. Sorting orders play no part inside a canvas.
void SceneRenderer::DrawCanvasObject(GameObject& g) {
  if (!g.activeSelf() || g.IsDestroyed()) return;
  for (auto& c : g.components()) {
    if (!ComponentOn(*c)) continue;
    if (auto* img = dynamic_cast<Image*>(c.get())) DrawImage(*img);
    else if (auto* t = dynamic_cast<Text*>(c.get())) DrawText(*t);
    else if (auto* l = dynamic_cast<LineRenderer*>(c.get())) DrawLine(*l);
    else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) DrawParticles(*p);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) DrawSprite(*s);
  }
  // A scroll view shows its content only inside its own rectangle.
  const ScrollRect* scroll = g.GetComponent<ScrollRect>();
  // The object's own components are already drawn by now under the outer clip, so the scroll
  // rectangle limits only the children.
  SDL_Rect saved{};
  const bool clip = scroll && scroll->enabled;
  if (clip) {
    saved = frame_.Clip();
    const Transform& t = g.transform();
    const float hw = t.sizeDelta.x / 2, hh = t.sizeDelta.y / 2;
    // Starts inside out so that the first corner sets all four bounds. All four corners are needed
    // because the object may be turned or mirrored; the clip is then the upright box around them,
    // as an SDL clip cannot be tilted.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [cx, cy] : {std::pair{-hw, -hh}, std::pair{hw, -hh}, std::pair{hw, hh}, std::pair{-hw, hh}}) {
      const SDL_FPoint p = ToPixels(t.TransformPoint({cx, cy, 0}));
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    SDL_Rect view{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    // The size comes from the rounded edges, not from a rounded width: edges at 10.4 and 20.6
    // become 10 and 21, so the width is 11 and the right edge falls where it was rounded to.
    view.w = std::max(0, static_cast<int>(std::lround(x1)) - view.x);
    view.h = std::max(0, static_cast<int>(std::lround(y1)) - view.y);
    SDL_Rect inside{};
    // Cutting the view with the clip already in force means a scroll view inside another can only
    // narrow it, never show content outside the outer one.
    if (!SDL_IntersectRect(&view, &saved, &inside)) inside = {saved.x, saved.y, 0, 0};
    // Leaving here needs no restore, because the clip has not been changed yet.
    if (inside.w == 0 || inside.h == 0) return;  // nothing of the content can show
    frame_.SetClip(&inside);
  }
  for (size_t i = 0; i < g.children().size(); ++i) DrawCanvasObject(*g.children()[i]);
  if (clip) frame_.SetClip(&saved);
}

// Maps the rectangle's centre and two half edges to output pixels and picks a way to draw from
// their shape: a plain copy when upright, a turned copy when rotated or mirrored, and two
// triangles when skewed or without a texture.
void SceneRenderer::DrawQuad(const Transform& t, Local r, const Picture* pic, float u0, float v0, float u1,
                             float v1, Color tint, bool flipX) {
  if (tint.a <= 0 || r.x1 == r.x0 || r.y1 == r.y0) return;
  const float mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
  const SDL_FPoint c = ToPixels(t.TransformPoint({mx, my, 0}));
  const SDL_FPoint ex = Sub(ToPixels(t.TransformPoint({r.x1, my, 0})), c);  // to the right edge
  const SDL_FPoint ey = Sub(ToPixels(t.TransformPoint({mx, r.y1, 0})), c);  // to the top edge
  const float w = 2 * Len(ex), h = 2 * Len(ey);
  if (w < 0.01f || h < 0.01f) return;
  const SDL_Color col = ToSdl(tint);

  SDL_Texture* tex = nullptr;
  int tw = 1, th = 1;
  if (pic && !pic->levels.empty()) {
    const float du = std::fabs(u1 - u0), dv = std::fabs(v1 - v0);
    // The picture copy is chosen by the size the whole picture would have, not just the part
    // shown. A bar filled to a quarter and 50 pixels wide asks for 50 / 0.25 = 200, so it keeps
    // the same copy as it fills.
    tex = pic->ForSize(du > 0 ? w / du : w, dv > 0 ? h / dv : h);
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  }
  if (flipX) std::swap(u0, u1);

  // A rectangle that is only turned (and maybe mirrored) goes through the
  // renderer's own copy, which filters smoothly even in software.
  const float dot = ex.x * ey.x + ex.y * ey.y;
  // The dot product is compared with the edges' lengths, so the tolerance is on the angle and not
  // on the size. A turned child under an unevenly scaled parent can fail this test, since its
  // edges no longer meet at right angles.
  const bool rectangular = std::fabs(dot) <= 0.001f * Len(ex) * Len(ey);
  if (rectangular && tex) {
    const float cross = ex.x * ey.y - ex.y * ey.x;
    int flip = SDL_FLIP_NONE;
    // With y down, an unmirrored rectangle has ex = (1, 0) and ey = (0, -1), giving a cross of -1.
    // Mirroring x gives ex = (-1, 0) and a cross of +1; the angle below is then 180 degrees, and a
    // half turn plus a vertical flip is exactly a horizontal mirror. Flips are toggled with ^= so
    // that two of them cancel out.
    if (cross > 0) flip ^= SDL_FLIP_VERTICAL;  // mirrored by a negative scale
    float su0 = u0, su1 = u1;
    if (su0 > su1) {
      std::swap(su0, su1);
      flip ^= SDL_FLIP_HORIZONTAL;
    }
    float sv0 = v0, sv1 = v1;
    if (sv0 > sv1) {
      std::swap(sv0, sv1);
      flip ^= SDL_FLIP_VERTICAL;
    }
    // SDL wants a source with positive size, hence the ordered copies of u and v above. Rounding
    // outwards keeps texels that are only partly covered: 0 to 0.255 of a texture 100 wide takes
    // 26 columns. At least one texel is always taken.
    SDL_Rect src{static_cast<int>(std::floor(su0 * tw)), static_cast<int>(std::floor(sv0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::ceil(su1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::ceil(sv1 * th)) - src.y);
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    const double angle = std::atan2(ex.y, ex.x) * kRad2Deg;
    // Most of the interface is upright: the plain copy is much cheaper in
    // software than the turning one.
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 0.01) frame_.Copy(tex, &src, dst, col);
    else frame_.CopyTurned(tex, &src, dst, col, angle, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Each corner is mapped on its own, so a skew comes out right. The top edge r.y1 takes v0,
  // because v runs down the texture while local y runs up.
  auto corner = [&](float x, float y, float u, float v) {
    const SDL_FPoint p = ToPixels(t.TransformPoint({x, y, 0}));
    return SDL_Vertex{p, col, {u, v}};
  };
  const SDL_Vertex v[4] = {corner(r.x0, r.y1, u0, v0), corner(r.x1, r.y1, u1, v0), corner(r.x1, r.y0, u1, v1),
                           corner(r.x0, r.y0, u0, v1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  frame_.Geometry(tex, v, 4, idx, 6);
}

void SceneRenderer::DrawRadial(const Transform& t, Local r, const Picture* pic, float fill, Color tint) {
  if (tint.a <= 0 || fill <= 0) return;
  const float hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
  const float mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
  if (hw <= 0 || hh <= 0) return;
  // Filled from the bottom, clockwise, as a fan from the centre; the
  // corners are always fan points so the edges stay straight.
  const float end = std::min(fill, 1.f) * 2 * kPi;
  std::vector<float> angles;
  constexpr int kSteps = 72;
  // Spreads 73 angles evenly from 0 to the end of the fill, so a small fill gets finer steps than
  // a large one.
  for (int i = 0; i <= kSteps; ++i) angles.push_back(end * static_cast<float>(i) / kSteps);
  // The angle from straight down to the bottom left corner, 45 degrees for a square; the other
  // three follow by symmetry. Only corners inside the fill are added: half of a square ends at 180
  // degrees and gains 45 and 135.
  const float a = std::atan2(hw, hh);
  for (float corner : {a, kPi - a, kPi + a, 2 * kPi - a})
    if (corner < end) angles.push_back(corner);
  // The fan joins neighbouring points, so the corners just appended have to be moved into their
  // places among the steps.
  std::sort(angles.begin(), angles.end());

  const SDL_Color col = ToSdl(tint);
  SDL_Texture* tex = nullptr;
  const SDL_FPoint c = ToPixels(t.TransformPoint({mx, my, 0}));
  if (pic && !pic->levels.empty()) {
    const float w = 2 * Len(Sub(ToPixels(t.TransformPoint({r.x1, my, 0})), c));
    const float h = 2 * Len(Sub(ToPixels(t.TransformPoint({mx, r.y1, 0})), c));
    tex = pic->ForSize(w, h);
  }
  verts_.clear();
  indices_.clear();
  verts_.push_back({c, col, {0.5f, 0.5f}});
  for (float th : angles) {
    const float dx = -std::sin(th), dy = -std::cos(th);
    // How far the ray travels before it meets the nearer side. With both half sizes 50 and an
    // angle of 45 degrees, s is about 70.7 and the point is (-50, -50), the bottom left corner.
    // The 1e9 stands for a side the ray runs parallel to, and avoids dividing by nearly zero.
    const float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    const float lx = dx * s, ly = dy * s;
    const SDL_FPoint p = ToPixels(t.TransformPoint({mx + lx, my + ly, 0}));
    verts_.push_back({p, col, {(lx + hw) / (2 * hw), (hh - ly) / (2 * hh)}});
  }
  // Vertex 0 is the centre and each triangle takes two neighbouring rim points. The fan is not
  // closed from the last point back to the first, which leaves the unfilled part open.
  for (int i = 1; i + 1 < static_cast<int>(verts_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  frame_.Geometry(tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                  static_cast<int>(indices_.size()));
}

void SceneRenderer::DrawSprite(const SpriteRenderer& s) {
  // A null sprite is not an error: DrawQuad gets no picture and fills the rectangle with the
  // colour alone.
  const Picture* pic = s.sprite.IsNull() ? nullptr : &pictures_.Get(s.sprite.name);
  const Local r{-s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2};
  DrawQuad(s.transform(), r, pic, 0, 0, 1, 1, s.color, s.flipX);
}

void SceneRenderer::DrawImage(const Image& img) {
  const Transform& t = img.transform();
  const Picture* pic = img.sprite.IsNull() ? nullptr : &pictures_.Get(img.sprite.name);
  float w = t.sizeDelta.x, h = t.sizeDelta.y;
  // Shrinks the side that is too long and keeps the result centred: a square picture in a 200 ×
  // 100 box is drawn 100 × 100. The fill below is measured on this fitted rectangle, not on the
  // box.
  if (img.preserveAspect && pic && pic->width > 0 && pic->height > 0 && w > 0 && h > 0) {
    const float aspect = static_cast<float>(pic->width) / static_cast<float>(pic->height);
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
  }
  Local r{-w / 2, -h / 2, w / 2, h / 2};
  const float fill = std::clamp(img.fillAmount, 0.f, 1.f);
  switch (img.fillMethod) {
    case Image::FillMethod::None:
      DrawQuad(t, r, pic, 0, 0, 1, 1, img.color, false);
      break;
    case Image::FillMethod::Horizontal:
      // The rectangle and the texture range are cut by the same share, so the picture is uncovered
      // rather than squeezed.
      r.x1 = r.x0 + w * fill;
      DrawQuad(t, r, pic, 0, 0, fill, 1, img.color, false);
      break;
    case Image::FillMethod::Vertical:
      r.y1 = r.y0 + h * fill;
      // Fills from the bottom, and v counts from the top: a fill of 0.25 shows v from 0.75 to 1,
      // the picture's lowest quarter.
      DrawQuad(t, r, pic, 0, 1 - fill, 1, 1, img.color, false);
      break;
    case Image::FillMethod::Radial360:
      // A complete circle covers the whole rectangle, so it can take the simpler quad instead of
      // the fan.
      if (fill >= 1) DrawQuad(t, r, pic, 0, 0, 1, 1, img.color, false);
      else DrawRadial(t, r, pic, fill, img.color);
      break;
  }
}

void SceneRenderer::DrawText(const Text& txt) {
  if (txt.text.empty() || txt.color.a <= 0 || txt.fontSize <= 0) return;
  const Transform& t = txt.transform();
  const SDL_FPoint o = ToPixels(t.TransformPoint({0, 0, 0}));
  // The on-screen length of one local unit along each axis gives the label's scale, with the
  // object's own scale and rotation included.
  const SDL_FPoint ux = Sub(ToPixels(t.TransformPoint({1, 0, 0})), o);
  const SDL_FPoint uy = Sub(ToPixels(t.TransformPoint({0, 1, 0})), o);
  const float lx = Len(ux), ly = Len(uy);
  if (lx < 1e-5f || ly < 1e-5f) return;
  // Open the face at the size the label has on screen, so glyphs are drawn
  // by the rasteriser at that size rather than stretched.
  float wanted = txt.fontSize * ly;
  if (wanted < 1) return;
  int px = std::min(kMaxTextPixels, std::max(1, static_cast<int>(std::lround(wanted))));
  const HAlign ha = HorizontalOf(txt.alignment);
  if (txt.shrinkToFit && !txt.wrap) {
    // Measured at the box's size on screen: the size whose widest line fits.
    const int fitted = text_.FittingPixels(txt.text, px, txt.bold, txt.font, t.sizeDelta.x * lx);
    // Both values are set together, so stretch below is exactly 1 and the label is drawn at the
    // fitted size.
    if (fitted < px) wanted = static_cast<float>(px = fitted);
  }
  // Makes up for rounding and for the size limit: a wanted 30.4 is rasterised at 30 and stretched
  // by about 1.013, so a label that grows smoothly does not jump between whole sizes.
  const float stretch = wanted / static_cast<float>(px);
  // The wrap width is counted in the rasterised text's pixels, before stretching. A label wanted
  // at 800 is made at 400, so a box 1000 pixels wide on screen wraps at 500.
  const int wrap = txt.wrap ? static_cast<int>(t.sizeDelta.x * lx / stretch) : 0;
  const TextTexture& tex = text_.Get(txt.text, px, txt.bold, wrap, ha, txt.font);
  if (!tex.texture) return;

  // The block's size in the object's local units, placed in its rectangle.
  const float bw = static_cast<float>(tex.width) * stretch / lx;
  const float bh = static_cast<float>(tex.height) * stretch / ly;
  const float hw = t.sizeDelta.x / 2, hh = t.sizeDelta.y / 2;
  float cx = 0, cy = 0;
  if (ha == HAlign::Left) cx = -hw + bw / 2;
  if (ha == HAlign::Right) cx = hw - bw / 2;
  const int va = VerticalOf(txt.alignment);
  if (va > 0) cy = hh - bh / 2;
  if (va < 0) cy = -hh + bh / 2;

  // Wrapping the label's texture as a picture with a single level lets DrawQuad turn, mirror and
  // tint text just as it does images.
  Picture pic;
  pic.width = tex.width;
  pic.height = tex.height;
  pic.levels = {tex.texture};
  DrawQuad(t, {cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2}, &pic, 0, 0, 1, 1, txt.color, false);
}

void SceneRenderer::DrawLine(const LineRenderer& l) {
  const size_t n = l.positions.size();
  if (n < 2) return;
  const Transform& t = l.transform();
  // Points in world space ignore the object's transform, and so does their width. Otherwise the
  // width follows the object's vertical scale, made positive so that mirroring cannot turn it
  // negative.
  const float widthScale = WorldToPixels() * (l.useWorldSpace ? 1.f : std::fabs(t.lossyScale().y));
  std::vector<SDL_FPoint> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = ToPixels(l.useWorldSpace ? l.positions[i] : t.TransformPoint(l.positions[i]));
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Len(Sub(p[i], p[i - 1]));
  const float total = along.back();

  verts_.clear();
  indices_.clear();
  auto at = [&](size_t i, float& width, SDL_Color& col) {
    // Width and colour follow the distance along the line, not the point's number: with points at
    // 0, 30 and 100 pixels the middle one gets 0.3, not 0.5. When all points coincide the number
    // is used instead, as the total would be a zero divisor.
    const float f = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    width = Lerp(l.startWidth, l.endWidth, f) * widthScale;
    col = ToSdl(l.colorGradient.Evaluate(f));
  };
  auto push = [&](SDL_FPoint q, SDL_Color c) {
    verts_.push_back({q, c, {0, 0}});
    return static_cast<int>(verts_.size()) - 1;
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const SDL_FPoint d = Sub(p[i + 1], p[i]);
    const float len = Len(d);
    // Two points at the same place have no direction, and the normal below would divide by zero.
    if (len < 1e-4f) continue;
    const SDL_FPoint nrm{-d.y / len, d.x / len};
    float w0, w1;
    SDL_Color c0, c1;
    at(i, w0, c0);
    at(i + 1, w1, c1);
    const int a = push({p[i].x + nrm.x * w0 / 2, p[i].y + nrm.y * w0 / 2}, c0);
    const int b = push({p[i].x - nrm.x * w0 / 2, p[i].y - nrm.y * w0 / 2}, c0);
    const int c = push({p[i + 1].x + nrm.x * w1 / 2, p[i + 1].y + nrm.y * w1 / 2}, c1);
    const int d2 = push({p[i + 1].x - nrm.x * w1 / 2, p[i + 1].y - nrm.y * w1 / 2}, c1);
    indices_.insert(indices_.end(), {a, b, c, b, d2, c});
  }
  // Round joins where segments meet.
  for (size_t i = 1; i + 1 < n; ++i) {
    float w;
    SDL_Color col;
    at(i, w, col);
    const float rad = w / 2;
    // Below half a pixel of radius the gap at a bend is too small to be worth 16 more triangles.
    if (rad < 0.5f) continue;
    const int centre = push(p[i], col);
    constexpr int kSeg = 16;
    for (int k = 0; k <= kSeg; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / kSeg;
      push({p[i].x + std::cos(a) * rad, p[i].y + std::sin(a) * rad}, col);
      // Rim point k lies at centre + k + 1, so each triangle joins the rim point before it with
      // the one just pushed. The last step repeats the first angle and closes the disc.
      if (k > 0) indices_.insert(indices_.end(), {centre, centre + k, centre + k + 1});
    }
  }
  if (!indices_.empty())
    frame_.Geometry(nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

void SceneRenderer::DrawParticles(const ParticleEffect& pe) {
  if (pe.particles().empty()) return;
  const Picture* pic = pe.sprite.IsNull() ? nullptr : &pictures_.Get(pe.sprite.name);
  const float scale = WorldToPixels();
  for (auto& p : pe.particles()) {
    // A particle with no lifetime counts as finished and takes the end colour, which also avoids
    // dividing by zero.
    const float f = p.life > 0 ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
    const SDL_Color col = ToSdl(Lerp(pe.startColor, pe.endColor, f));
    // Tested after rounding to a byte, so particles too faint to change a pixel are dropped as
    // well.
    if (col.a == 0) continue;
    const float size = p.size * scale;
    if (size < 0.25f) continue;
    const SDL_FPoint c = ToPixels(p.position);
    const SDL_FRect dst{c.x - size / 2, c.y - size / 2, size, size};
    if (pic && !pic->levels.empty()) {
      // The angle is negated because y runs down in the output, where a positive angle turns
      // clockwise. Without a picture the particle is a plain square and its angle is not used.
      frame_.CopyTurned(pic->ForSize(size, size), nullptr, dst, col, -p.angle, SDL_FLIP_NONE);
    } else {
      frame_.FillRect(dst, col, SDL_BLENDMODE_BLEND);
    }
  }
}

}  // namespace engine::sdl
