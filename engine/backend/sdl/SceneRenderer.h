#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/Pictures.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
class SpriteRenderer;
class LineRenderer;
class ParticleEffect;
class Image;
class Text;
struct WindowOptions;
}  // namespace engine

namespace engine::sdl {

// Draws a scene into an SDL renderer: the window and the offscreen
// screenshots use this same class, so a screenshot is what the window shows.
// The reference screen (1080 × 1920 upright, wider on a wide output) is
// fitted into the output with bars where their shapes differ (letterbox); world objects go through the camera in sorting order, then
// each canvas is drawn over them in hierarchy order.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const WindowOptions& options);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the whole output and draws the scene.
  void Draw(Scene& scene);
  // Draw in two steps: work out what the scene shows (nothing reaches the
  // renderer yet) ...
  void Prepare(Scene& scene);
  const DrawList& frame() const { return frame_; }
  // ... then draw it. The window skips this for a frame equal to the one it
  // shows.
  void Submit();

  // The largest rectangle of the reference screen's shape (refW × 1920;
  // by default the screen ReferenceWidthFor gives that output) centred in
  // an output of w × h pixels.
  static SDL_Rect Letterbox(int outputWidth, int outputHeight);
  static SDL_Rect Letterbox(int outputWidth, int outputHeight, float refW);
  // Window pixels (origin top left) → reference screen pixels (origin
  // bottom left, 1920 tall) through the letterbox of an output of that size.
  static Vec3 ToReference(float x, float y, int outputWidth, int outputHeight);

  PictureRegistry& pictures() { return pictures_; }
  TextRenderer& text() { return text_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct View {
    Vec3 centre{};
    float pixelsPerUnit = 192;  // reference pixels per world unit
    float outScale = 0.5f;      // output pixels per reference pixel
    float width = 1080;         // the reference screen's width
    SDL_Rect viewport{};
  };
  SDL_FPoint ToPixels(Vec3 world) const;
  void DrawImmediateGui();
  float WorldToPixels() const { return view_.pixelsPerUnit * view_.outScale; }

  // A picture (or a plain colour when texture is null) over the local
  // rectangle [x0,x1] × [y0,y1] of `t`, showing the part [u0,u1] × [v0,v1]
  // of the texture (v from the top).
  struct Local {
    float x0, y0, x1, y1;
  };
  void DrawQuad(const Transform& t, Local r, const Picture* picture, float u0, float v0, float u1, float v1,
                Color tint, bool flipX);
  void DrawRadial(const Transform& t, Local r, const Picture* picture, float fill, Color tint);

  void DrawSprite(const SpriteRenderer& s);
  void DrawLine(const LineRenderer& l);
  void DrawParticles(const ParticleEffect& p);
  void DrawImage(const Image& img);
  void DrawText(const Text& txt);
  void DrawCanvasObject(GameObject& g);

  SDL_Renderer* renderer_;
  PictureRegistry pictures_;
  TextRenderer text_;
  View view_;
  DrawList frame_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine::sdl
