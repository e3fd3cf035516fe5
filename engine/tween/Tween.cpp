/*
 * Changes positions, scales, angles and plain floats over time. A factory wraps a getter and a
 * setter in a tween and hands it to the current scene's TweenManager, which owns it. Update then
 * steps the top-level tweens through Advance, which calls Begin once to read the start value and
 * then Goto, which eases the time and passes it to Apply. A Sequence is itself a tween whose Apply
 * drives its members, so Update skips those. Ending a tween just sets completed_ or killed_; the
 * object stays in its list until the end of an Update.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Slack in seconds for times summed from float steps: sixty steps of 1/60 need not add up to
// exactly 1.
constexpr float kTimeEpsilon = 1e-4f;

// A tween of a three-component value through a getter and a setter.
class Vec3Tween : public Tween {
 public:
  using Get = std::function<Vec3()>;
  using Set = std::function<void(Vec3)>;
  using End = std::function<Vec3(Vec3 start)>;  // the end, computed from the start
  Vec3Tween(Get g, Set s, End e) : get_(std::move(g)), set_(std::move(s)), end_(std::move(e)) {}

 protected:
  // Runs when the tween first plays, not when it is made, so it starts from where the value is by
  // then. The returned distance is what ResolveDuration divides by the speed.
  float Begin() override {
    start_ = get_();
    endValue_ = end_(start_);
    Vec3 d = endValue_ - start_;
    return d.Length();
  }
  void Apply(float t) override { set_(Lerp(start_, endValue_, t)); }

 private:
  Get get_;
  Set set_;
  End end_;
  Vec3 start_{}, endValue_{};
};

class FloatTween : public Tween {
 public:
  FloatTween(std::function<float()> g, std::function<void(float)> s, float end)
      : get_(std::move(g)), set_(std::move(s)), end_(end) {}

 protected:
  float Begin() override {
    // Without a getter the start is 0; without a setter Apply does nothing, but the time still
    // runs.
    start_ = get_ ? get_() : 0;
    return std::fabs(end_ - start_);
  }
  void Apply(float t) override {
    if (set_) set_(Lerp(start_, end_, t));
  }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float end_, start_ = 0;
};

// Signed turn in degrees within -180..180. From 350 to 10, fmod gives -340, and adding 360 makes
// it 20, so RotationEnd aims at 370 and the lerp crosses zero instead of going back through 180.
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

Vec3 RotationEnd(Vec3 start, Vec3 given, RotateMode mode) {
  switch (mode) {
    case RotateMode::Fast:
      return {start.x + ShortestDelta(start.x, given.x), start.y + ShortestDelta(start.y, given.y),
              start.z + ShortestDelta(start.z, given.z)};
    // Taken as given, so 0 to 720 is two full turns, where Fast would find a delta of 0.
    case RotateMode::FastBeyond360: return given;
    case RotateMode::WorldAxisAdd: return start + given;
  }
  return given;
}

Tween& MakeVec3(GameObject& target, Vec3Tween::Get g, Vec3Tween::Set s, Vec3Tween::End e) {
  auto t = std::make_unique<Vec3Tween>(std::move(g), std::move(s), std::move(e));
  Tween& ref = TweenManager::Current().Add(std::move(t));
  // The callers' getters and setters hold a raw Transform pointer. With the target set, Advance,
  // Kill and Sequence::Apply can check that the object lives before they call them.
  ref.SetTarget(target);
  return ref;
}
}  // namespace

// ---- factories ----

#define TWEEN_DURATION(ref, d) (ref).durationOrSpeed_ = (d)

Tween& Tween::Move(GameObject& target, Vec3 end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->position(); }, [tr](Vec3 v) { tr->SetPosition(v); },
      [end](Vec3) { return end; });
  // Seconds, or units per second when the tween is speed-based; ResolveDuration tells them apart.
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::MoveX(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->position(); },
      [tr](Vec3 v) { Vec3 p = tr->position(); p.x = v.x; tr->SetPosition(p); },
      [end](Vec3 s) { return Vec3{end, s.y, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::MoveY(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->position(); },
      [tr](Vec3 v) { Vec3 p = tr->position(); p.y = v.y; tr->SetPosition(p); },
      [end](Vec3 s) { return Vec3{s.x, end, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::MoveLocal(GameObject& target, Vec3 end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localPosition; }, [tr](Vec3 v) { tr->localPosition = v; },
      [end](Vec3) { return end; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::MoveLocalX(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localPosition; }, [tr](Vec3 v) { tr->localPosition.x = v.x; },
      [end](Vec3 s) { return Vec3{end, s.y, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::MoveLocalY(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localPosition; }, [tr](Vec3 v) { tr->localPosition.y = v.y; },
      [end](Vec3 s) { return Vec3{s.x, end, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::Scale(GameObject& target, Vec3 end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localScale; }, [tr](Vec3 v) { tr->localScale = v; },
      [end](Vec3) { return end; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::Scale(GameObject& target, float end, float duration) {
  return Scale(target, Vec3{end, end, end}, duration);
}
Tween& Tween::ScaleX(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localScale; }, [tr](Vec3 v) { tr->localScale.x = v.x; },
      [end](Vec3 s) { return Vec3{end, s.y, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::ScaleY(GameObject& target, float end, float duration) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localScale; }, [tr](Vec3 v) { tr->localScale.y = v.y; },
      [end](Vec3 s) { return Vec3{s.x, end, s.z}; });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::Rotate(GameObject& target, Vec3 endAngles, float duration, RotateMode mode) {
  Transform* tr = &target.transform();
  // The distance is the length of the angle difference, so a speed-based rotation counts in
  // degrees per second.
  Tween& t = MakeVec3(
      target, [tr] { return tr->eulerAngles(); }, [tr](Vec3 v) { tr->SetEulerAngles(v); },
      [endAngles, mode](Vec3 s) { return RotationEnd(s, endAngles, mode); });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::RotateLocal(GameObject& target, Vec3 endAngles, float duration, RotateMode mode) {
  Transform* tr = &target.transform();
  Tween& t = MakeVec3(
      target, [tr] { return tr->localEulerAngles; }, [tr](Vec3 v) { tr->localEulerAngles = v; },
      [endAngles, mode](Vec3 s) { return RotationEnd(s, endAngles, mode); });
  TWEEN_DURATION(t, duration);
  return t;
}
Tween& Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  // No target is set here: unless the caller adds one with SetTarget, the tween does not stop by
  // itself when something its functions captured goes away.
  Tween& t = TweenManager::Current().Add(
      std::make_unique<FloatTween>(std::move(getter), std::move(setter), end));
  TWEEN_DURATION(t, duration);
  return t;
}
Sequence& Tween::NewSequence() {
  Sequence& s = TweenManager::Current().Add(std::make_unique<Sequence>());
  // Linear keeps the sequence's clock even; a curve here would bend the time of all its items, on
  // top of their own easing.
  s.ease_ = Ease::Linear;
  return s;
}
int Tween::Kill(GameObject& target, bool complete) {
  return TweenManager::Current().KillTarget(target, complete);
}

// ---- settings and running ----

Tween& Tween::SetTarget(GameObject& target) {
  hasTarget_ = true;
  target_ = &target;
  targetLife_ = target.LifeToken();
  return *this;
}

GameObject* Tween::Target() const { return TargetAlive() ? target_ : nullptr; }

// A tween without a target counts as alive.
bool Tween::TargetAlive() const { return !hasTarget_ || !targetLife_.expired(); }

namespace {
// Shared by all tweens and read when a duration is resolved, so switching it leaves tweens that
// have already begun as they are.
bool g_shortened = false;
}  // namespace

void Tween::SetShortened(bool on) { g_shortened = on; }
bool Tween::Shortened() { return g_shortened; }

float Tween::ResolveDuration(float dist) const {
  // 300 units at speed 150 take 2 seconds; a speed of 0 or less gives 0, which ends the tween on
  // its first step.
  const float d = speedBased_ ? (durationOrSpeed_ > 0 ? dist / durationOrSpeed_ : 0) : durationOrSpeed_;
  // A sequence keeps its full length, and with it the start times of its items, while its members
  // are shortened one by one as they begin.
  if (g_shortened && loops_ == 1 && !IsSequence()) return std::min(d, kShortenedSeconds);
  return d;
}

float Tween::Duration() const {
  // Before it begins, a speed-based tween does not know its distance and reports 0, which is also
  // the length a sequence counts for it.
  if (begun_ || !speedBased_) return begun_ ? duration_ : durationOrSpeed_;
  return 0;
}

void Tween::Kill(bool complete) {
  if (killed_ || completed_) return;
  if (complete && TargetAlive()) {
    // A tween killed before it began still needs its start and end values to jump to the end.
    if (!begun_) {
      float dist = Begin();
      duration_ = ResolveDuration(dist);
      begun_ = true;
    }
    Goto(duration_);
    // Set before the callback, so that a Kill from inside it returns at the top and onComplete_
    // does not run twice.
    completed_ = true;
    if (onComplete_) onComplete_();
  }
  killed_ = true;
}

void Tween::Goto(float local) {
  // A zero duration maps to the end value whatever `local` is.
  const float norm = duration_ > 0 ? std::clamp(local / duration_, 0.f, 1.f) : 1.f;
  Apply(Evaluate(ease_, norm));
  if (onUpdate_) onUpdate_();
}

bool Tween::Advance(float dt) {
  if (killed_ || completed_) return false;
  if (!TargetAlive()) {
    killed_ = true;  // quietly: the object is gone
    return false;
  }
  elapsed_ += dt;
  // Negative while the delay lasts: after 0.3 s of a 0.5 s delay it is -0.2, and Begin has not yet
  // read the start.
  const float local = elapsed_ - delay_;
  if (local < 0) return true;
  if (!begun_) {
    float dist = Begin();
    duration_ = ResolveDuration(dist);
    begun_ = true;
  }
  // Ends at once even with endless loops, and keeps a zero divisor out of the fmod below.
  if (duration_ <= 0) {
    Goto(0);
    completed_ = true;
    if (onComplete_) onComplete_();
    return false;
  }
  // Negative loops_ run without end and 0 counts as 1. This must come before the fmod: with 3
  // loops of 2 s, a local time of 6 would wrap to 0 and show the start value instead of the end.
  if (loops_ >= 0 && local + kTimeEpsilon >= duration_ * static_cast<float>(std::max(loops_, 1))) {
    Goto(duration_);
    completed_ = true;
    if (onComplete_) onComplete_();
    return false;
  }
  float inLoop = std::fmod(local, duration_);
  if (duration_ - inLoop < kTimeEpsilon) inLoop = duration_;
  Goto(inLoop);
  return true;
}

// ---- sequences ----

Sequence& Sequence::Append(Tween& t) {
  // Makes Update skip the tween and keep it in its list even when finished, since items_ holds a
  // plain pointer to it.
  t.inSequence_ = true;
  float start = length_;
  items_.push_back({start, &t, nullptr, false});
  lastStart_ = start;
  length_ = start + t.Duration();
  durationOrSpeed_ = length_;
  return *this;
}
Sequence& Sequence::Join(Tween& t) {
  t.inSequence_ = true;
  // Starts with the last appended item. Append 2 s, Join 3 s: both start at 0, the length becomes
  // 3, and the next Append starts at 3.
  items_.push_back({lastStart_, &t, nullptr, false});
  length_ = std::max(length_, lastStart_ + t.Duration());
  durationOrSpeed_ = length_;
  return *this;
}
Sequence& Sequence::Insert(float at, Tween& t) {
  t.inSequence_ = true;
  items_.push_back({at, &t, nullptr, false});
  length_ = std::max(length_, at + t.Duration());
  durationOrSpeed_ = length_;
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart_ stays, so a Join after an interval still starts with the item before it.
  length_ += std::max(0.f, seconds);
  durationOrSpeed_ = length_;
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  items_.push_back({length_, nullptr, std::move(fn), false});
  lastStart_ = length_;
  return *this;
}

float Sequence::Begin() {
  durationOrSpeed_ = length_;
  return length_;
}

void Sequence::Apply(float easedT) {
  const float time = easedT * length_;
  // begun_ is left set, so each member replays from the start value and duration of its first run.
  if (time + kTimeEpsilon < position_) {
    // Looped back to the start: everything runs again.
    for (auto& it : items_) {
      it.fired = false;
      if (it.tween) it.tween->completed_ = false;
    }
  }
  position_ = time;
  // Items run in the order they were added, not by start time, when one step reaches several.
  for (auto& it : items_) {
    if (time + kTimeEpsilon < it.start) continue;
    if (!it.tween) {
      if (!it.fired) {
        it.fired = true;
        if (it.callback) it.callback();
      }
      continue;
    }
    Tween& t = *it.tween;
    if (t.killed_ || !t.TargetAlive()) continue;
    if (!t.begun_) {
      float dist = t.Begin();
      t.duration_ = t.ResolveDuration(dist);
      t.begun_ = true;
    }
    if (t.completed_) continue;
    // A long step lands on the exact end: with start 2, duration 1 and time 3.4, local is 1, not
    // 1.4.
    const float local = std::min(time - it.start, t.duration_);
    t.Goto(local);
    if (local + kTimeEpsilon >= t.duration_) {
      // From here on the member is passed over, so it no longer overwrites what a later item does
      // to the same value.
      t.completed_ = true;
      if (t.onComplete_) t.onComplete_();
    }
  }
}

// ---- manager ----

TweenManager::~TweenManager() = default;

long long TweenManager::CurrentFrame() { return Time::frameCount; }

TweenManager& TweenManager::Current() {
  static TweenManager fallback;  // tweens made with no scene simply never run
  Scene* s = Scene::Current();
  return s ? s->Tweens() : fallback;
}

void TweenManager::Update(float dt) {
  // Tweens made before this frame run from this frame on; those made during
  // it (by a component's step) start with the next one, so that a tween of d
  // seconds ends d seconds after it was made.
  for (auto& p : pending_) {
    if (p && p->createdFrame_ < Time::frameCount) tweens_.push_back(std::move(p));
  }
  std::erase(pending_, nullptr);
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (t->inSequence_) continue;
    t->Advance(dt);
  }
  updating_ = false;
  // Drop finished top-level tweens and the members of finished sequences.
  std::vector<Tween*> finishedSequences;
  for (auto& t : tweens_)
    if (!t->inSequence_ && (t->completed_ || t->killed_) && t->IsSequence())
      finishedSequences.push_back(t.get());
  for (Tween* s : finishedSequences)
    for (auto& it : static_cast<Sequence*>(s)->items_)
      if (it.tween) {
        // Cleared so that the erase below, which spares members of sequences, takes these along
        // with their sequence.
        it.tween->inSequence_ = false;
        it.tween->killed_ = true;
      }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) {
    return !t->inSequence_ && (t->completed_ || t->killed_);
  });
}

// Marks without completing: no end values are set and no onComplete_ runs.
void TweenManager::KillAll() {
  for (auto& t : tweens_) t->killed_ = true;
  for (auto& t : pending_) t->killed_ = true;
}

int TweenManager::KillTarget(GameObject& target, bool complete) {
  int n = 0;
  auto visit = [&](std::vector<std::unique_ptr<Tween>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      Tween* t = list[i].get();
      // The life check matters beside the address: a new object may sit where a dead one was, and
      // the old one's tweens are not its own. Members of sequences are matched too.
      if (t->hasTarget_ && t->target_ == &target && t->TargetAlive() && t->IsActive()) {
        t->Kill(complete);
        ++n;
      }
    }
  };
  visit(tweens_);
  visit(pending_);
  return n;
}

// A sequence counts as one, however many members it has.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (t->IsActive() && !t->inSequence_) ++n;
  for (auto& t : pending_)
    if (t->IsActive() && !t->inSequence_) ++n;
  return n;
}

}  // namespace engine
