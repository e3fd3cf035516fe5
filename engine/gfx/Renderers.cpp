/*
 * Gives the drawable components their behaviour: colour along a gradient, points of a line,
 * particle motion, and conversion between screen and world points. DescribeVisible writes a
 * component's state as JSON. A ParticleEffect runs from Awake and Update: Play emits a burst, then
 * Update moves, retires and tops up the particles. The Camera conversions take the screen width
 * from Input, so they follow the state last given to Input::SetFrame.
 */
#include "engine/gfx/Renderers.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void SpriteRenderer::DescribeVisible(nlohmann::ordered_json& out) const {
  out["picture"] = sprite.IsNull() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(sprite.name);
  out["color"] = Describe(color);
}

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1);
    }
  return keys.back().color;
}

// Never grows the line; SetPositionCount or SetPositions must make room first.
void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}
void LineRenderer::DescribeVisible(nlohmann::ordered_json& out) const {
  out["positionCount"] = positionCount();
  out["startColor"] = Describe(startColor());
  out["endColor"] = Describe(endColor());
  out["width"] = startWidth;
}

void Animator::DescribeVisible(nlohmann::ordered_json& out) const {
  auto& b = out["bools"] = nlohmann::ordered_json::object();
  // The map is sorted, so the names come out in alphabetical order.
  for (auto& [k, v] : bools_) b[k] = v;
}

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}
void ParticleEffect::Play() {
  playing_ = true;
  Emit(burstCount);
}
// Without clear, the particles already flying live out their time, since Update ages them whether
// playing or not.
void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}
void ParticleEffect::Emit(int n) {
  const Vec3 origin = transform().position();
  // Directions are spread over the full circle in the xy plane. Positions are in world space, so
  // particles don't follow the object afterwards.
  for (int i = 0; i < n; ++i) {
    const float a = Random::Range(0.f, 2 * kPi);
    const float s = speed * Random::Range(0.4f, 1.f);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(a) * s, std::sin(a) * s, 0};
    p.life = lifetime * Random::Range(0.7f, 1.f);
    p.size = startSize * Random::Range(0.6f, 1.2f);
    p.spin = Random::Range(-180.f, 180.f);
    particles_.push_back(p);
  }
}
void ParticleEffect::Update() {
  const float dt = Time::deltaTime;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && loop && emitRate > 0) {
    // Carries the fraction of a particle over to later frames: 30 per second at 1/60 s adds 0.5 a
    // frame, so one appears every second frame.
    emitDebt_ += emitRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  // A one-shot effect counts as playing until its last particle has died.
  if (playing_ && !loop && particles_.empty()) playing_ = false;
}
void ParticleEffect::DescribeVisible(nlohmann::ordered_json& out) const {
  out["playing"] = playing_;
  out["particles"] = particles_.size();
}

Camera* Camera::main() {
  Scene* s = Scene::Current();
  return s ? s->FindComponent<Camera>() : nullptr;
}
float Camera::ScreenWidth() { return Input::screenWidth(); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 c = transform().position();
  const float ppu = PixelsPerUnit();
  return {c.x + (screen.x - ScreenWidth() / 2) / ppu, c.y + (screen.y - kScreenHeight / 2) / ppu, 0};
}
// The inverse of ScreenToWorldPoint in x and y. At size 5 a unit is 1920 / 10 = 192 pixels, so on
// a 1080-wide screen a point one unit right of the camera lands at x = 540 + 192 = 732.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 c = transform().position();
  const float ppu = PixelsPerUnit();
  return {(world.x - c.x) * ppu + ScreenWidth() / 2, (world.y - c.y) * ppu + kScreenHeight / 2, 0};
}

}  // namespace engine
