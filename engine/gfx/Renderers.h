#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/PictureRef.h"

namespace engine {

// A picture in the world, `size` world units across at scale 1.
class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  PictureRef sprite;
  Color color = Color::White();
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

// A colour that changes along a line: keys at times 0..1, linear between.
struct Gradient {
  struct Key {
    Color color;
    float time;
  };
  std::vector<Key> keys{{Color::White(), 0}, {Color::White(), 1}};
  void SetTwo(Color start, Color end) { keys = {{start, 0}, {end, 1}}; }
  Color Evaluate(float t) const;
};

// A polyline through world points (or local ones), drawn with round joins.
class LineRenderer : public Component {
  ENGINE_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  Gradient colorGradient;
  bool useWorldSpace = true;
  int sortingOrder = 0;
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int index, Vec3 p);  // ignored when out of range
  Vec3 GetPosition(int index) const;    // zero when out of range
  void SetPositions(const std::vector<Vec3>& ps) { positions = ps; }
  void SetColors(Color start, Color end) { colorGradient.SetTwo(start, end); }
  Color startColor() const { return colorGradient.Evaluate(0); }
  Color endColor() const { return colorGradient.Evaluate(1); }
  void DescribeVisible(nlohmann::ordered_json& out) const override;
};

// Boolean parameters that pick what an animated object shows. The drawing
// side reads them (e.g. a state name per parameter); the game only sets them.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  const std::map<std::string, bool>& Bools() const { return bools_; }
  void DescribeVisible(nlohmann::ordered_json& out) const override;

 private:
  std::map<std::string, bool> bools_;
};

// A burst of small pictures flying out from the object, shown while playing.
class ParticleEffect : public Component {
  ENGINE_COMPONENT(ParticleEffect)
 public:
  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world units per second
    float age = 0, life = 1, size = 0.2f, spin = 0, angle = 0;
  };
  PictureRef sprite{"particle"};
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  int burstCount = 24;
  float lifetime = 0.9f;
  float speed = 3;
  float startSize = 0.25f;
  float gravity = -4;
  bool playOnAwake = false;
  bool loop = false;
  float emitRate = 0;  // particles per second while looping
  int sortingOrder = 10;

  void Awake() override;
  void Update() override;
  void Play();
  void Stop(bool clear = true);
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  void DescribeVisible(nlohmann::ordered_json& out) const override;

 private:
  void Emit(int n);
  bool playing_ = false;
  float emitDebt_ = 0;
  std::vector<Particle> particles_;
};

// The orthographic camera: `orthographicSize` is half the view's height in
// world units. Screen points are in reference pixels (ScreenWidth() × 1920,
// origin at the bottom left, y up) whatever the window's real size.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  static constexpr float kScreenHeight = 1920;
  // 1080 upright; wider on an output wider than tall (ReferenceWidthFor).
  static float ScreenWidth();
  float orthographicSize = 5;
  Color backgroundColor = Color::FromBytes(24, 56, 64);
  static Camera* main();  // the first camera of the current scene
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const { return kScreenHeight / (2 * orthographicSize); }
};

}  // namespace engine
