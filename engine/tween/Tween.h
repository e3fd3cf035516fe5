#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenManager;
class Sequence;

enum class RotateMode {
  Fast,           // the shortest way to the end angles
  FastBeyond360,  // from the current angles to the end angles exactly, full turns included
  WorldAxisAdd,   // by the given angles, relative to the start
};

// One running animation of a value over time. Tweens are values owned by the
// scene's tween manager: create one with a factory below, chain its settings,
// and let it run. A tween whose target object is destroyed ends quietly (its
// completion step does not run). When several tweens drive the same value,
// they are applied in creation order, so the newest decides.
class Tween {
 public:
  virtual ~Tween() = default;

  // Factories. `duration` is in seconds, or a speed in units (degrees) per
  // second once SetSpeedBased() is called.
  static Tween& Move(GameObject& target, Vec3 end, float duration);
  static Tween& MoveX(GameObject& target, float end, float duration);
  static Tween& MoveY(GameObject& target, float end, float duration);
  static Tween& MoveLocal(GameObject& target, Vec3 end, float duration);
  static Tween& MoveLocalX(GameObject& target, float end, float duration);
  static Tween& MoveLocalY(GameObject& target, float end, float duration);
  static Tween& Scale(GameObject& target, Vec3 end, float duration);
  static Tween& Scale(GameObject& target, float end, float duration);
  static Tween& ScaleX(GameObject& target, float end, float duration);
  static Tween& ScaleY(GameObject& target, float end, float duration);
  static Tween& Rotate(GameObject& target, Vec3 endAngles, float duration,
                       RotateMode mode = RotateMode::Fast);
  static Tween& RotateLocal(GameObject& target, Vec3 endAngles, float duration,
                            RotateMode mode = RotateMode::Fast);
  // Any float: reads the start value when the tween starts, writes every frame.
  static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
  static Sequence& NewSequence();
  // Less motion, for players who ask for it: a tween that moves, turns,
  // scales or fades once lasts at most kShortenedSeconds. A sequence keeps
  // its timeline (its steps end early and its callbacks come on time); a
  // looping tween keeps its pace, which a shortened loop would turn into a
  // flicker.
  static void SetShortened(bool on);
  static bool Shortened();
  static constexpr float kShortenedSeconds = 0.15f;
  // Ends every tween on the object; with complete, they jump to their end
  // values and run their completion steps first.
  static int Kill(GameObject& target, bool complete = false);

  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  Tween& SetSpeedBased(bool on = true) { speedBased_ = on; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetLoops(int loops) { loops_ = loops; return *this; }  // -1: forever
  Tween& SetTarget(GameObject& target);
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  Tween& OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
  void Kill(bool complete = false);

  bool IsActive() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  float Duration() const;  // seconds (resolved for speed-based tweens once started)
  GameObject* Target() const;

 protected:
  Tween() = default;
  // Captures start values; returns the distance for speed-based tweens.
  virtual float Begin() = 0;
  virtual void Apply(float easedT) = 0;
  virtual bool IsSequence() const { return false; }

 private:
  friend class TweenManager;
  friend class Sequence;
  // Advances by dt; returns true while the tween still runs.
  bool Advance(float dt);
  void Goto(float elapsedInLoop);
  bool TargetAlive() const;
  // The length of one run from its start distance, shortened for less motion.
  float ResolveDuration(float dist) const;

  Ease ease_ = Ease::Unset;
  bool speedBased_ = false;
  float durationOrSpeed_ = 0;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  int loopsDone_ = 0;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  bool hasTarget_ = false;
  GameObject* target_ = nullptr;
  std::weak_ptr<void> targetLife_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  TweenManager* manager_ = nullptr;
  long long createdFrame_ = 0;
};

// Tweens one after another (Append), beside the last one (Join), pauses
// (AppendInterval) and plain steps (AppendCallback).
class Sequence : public Tween {
 public:
  Sequence& Append(Tween& t);
  Sequence& Join(Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& Insert(float atSeconds, Tween& t);

 protected:
  float Begin() override;
  void Apply(float easedT) override;
  bool IsSequence() const override { return true; }

 private:
  friend class Tween;
  friend class TweenManager;
  struct Item {
    float start = 0;
    Tween* tween = nullptr;           // owned by the manager
    std::function<void()> callback;   // for callbacks
    bool fired = false;
  };
  float length_ = 0;
  float lastStart_ = 0;
  float position_ = -1;  // last time applied, to fire callbacks once
  std::vector<Item> items_;
};

class TweenManager {
 public:
  ~TweenManager();
  void Update(float dt);
  void KillAll();
  int KillTarget(GameObject& target, bool complete);
  size_t ActiveCount() const;
  template <typename T>
  T& Add(std::unique_ptr<T> t) {
    T& ref = *t;
    ref.manager_ = this;
    ref.createdFrame_ = CurrentFrame();
    pending_.push_back(std::move(t));
    return ref;
  }
  static TweenManager& Current();
  static long long CurrentFrame();

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> pending_;
  bool updating_ = false;
};

}  // namespace engine
