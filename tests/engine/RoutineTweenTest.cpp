/*
 * Advances a scene by a fixed time step and checks the exact frame on which routines resume and
 * tweens reach their values, complete or stop. Each test creates its object, calls Begin, starts
 * the routine or tween and then advances with Frames, so durations become frame counts at 60 to
 * the second. Callbacks write into the test's locals, which are compared once the frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)
 public:
  int step = 0;
  // Stays -1 until the wait is over, so it cannot be taken for a frame number.
  long long resumedAt = -1;
  Routine Wait(double s) {
    step = 1;
    co_await WaitForSeconds(s);
    step = 2;
    resumedAt = Time::frameCount;
  }
};

class RoutineTweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(Time::kFixedStep);
  }
  Scene scene;
};

TEST_F(RoutineTweenTest, AWaitOfPointTwoSecondsResumesAfterExactlyTwelveFrames) {
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  scene.Begin();
  host.StartRoutine(host.Wait(0.2));
  EXPECT_EQ(host.step, 1) << "a routine runs at once up to its first wait";
  Frames(11);
  EXPECT_EQ(host.step, 1);
  Frames(1);
  EXPECT_EQ(host.step, 2);
  EXPECT_EQ(host.resumedAt, 12);
}

TEST_F(RoutineTweenTest, DestroyingTheComponentEndsItsRoutine) {
  auto& obj = scene.CreateObject("host");
  auto& host = obj.AddComponent<Host>();
  scene.Begin();
  host.StartRoutine(host.Wait(1));
  scene.Destroy(&obj);
  Frames(1);
  EXPECT_EQ(scene.Find("host"), nullptr);
  // The wait would have ended at frame 60, so these frames run well past it.
  Frames(120);  // would crash under ASan if the routine resumed on freed memory
}

struct TweenCase {
  Ease ease;
  float expectAtHalf;  // value at t = 0.5 of a 0 → 1 tween
};

// Adds only WithParamInterface, because the fixture already derives from Test and TestWithParam
// would bring in a second Test base.
class EaseTest : public RoutineTweenTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(EaseTest, ReachesItsEndOnTimeFollowingItsEaseAndCompletesOnce) {
  auto& obj = scene.CreateObject("o");
  scene.Begin();
  int completed = 0;
  Tween& t = Tween::MoveLocalX(obj, 1.f, 0.5f).OnComplete([&] { ++completed; });
  // Unset leaves SetEase uncalled, so that case checks the default: 1 − (1 − 0.5)² = 0.75.
  if (GetParam().ease != Ease::Unset) t.SetEase(GetParam().ease);
  Frames(15);
  EXPECT_NEAR(obj.transform().localPosition.x, GetParam().expectAtHalf, 1e-3);
  Frames(14);
  // Frame 29 of 30: even out-cubic is only at 1 − (1/30)³ ≈ 0.99996, still short of the end.
  EXPECT_LT(obj.transform().localPosition.x, 1.f);
  EXPECT_EQ(completed, 0);
  Frames(1);  // 30 frames = 0.5 s
  EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 1.f);
  EXPECT_EQ(completed, 1);
  Frames(30);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTest,
                         ::testing::Values(TweenCase{Ease::Unset, 0.75f},  // out-quad by default
                                           TweenCase{Ease::Linear, 0.5f}, TweenCase{Ease::InQuad, 0.25f},
                                           TweenCase{Ease::OutCubic, 0.875f}));

// With SetSpeedBased the 2000 is degrees per second: 1080 / 2000 = 0.54 s, or 32.4 frames, so the
// end falls on the 33rd.
TEST_F(RoutineTweenTest, ASpinOf1080DegreesAt2000PerSecondTakes054Seconds) {
  auto& obj = scene.CreateObject("tray");
  scene.Begin();
  bool done = false;
  Tween::Rotate(obj, {0, 0, 1080}, 2000, RotateMode::FastBeyond360)
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .OnComplete([&] { done = true; });
  Frames(32);  // 0.533 s
  EXPECT_FALSE(done);
  EXPECT_NEAR(obj.transform().localEulerAngles.z, 2000 * 32 / 60.f, 0.5);
  Frames(1);  // 0.55 s
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(obj.transform().localEulerAngles.z, 1080);
}

TEST_F(RoutineTweenTest, FastRotationTakesTheShortWay) {
  auto& obj = scene.CreateObject("o");
  obj.transform().localEulerAngles.z = 350;
  scene.Begin();
  // The short way from 350 to 10 is +20, so halfway (6 of 12 frames) reads 360, not wrapped to 0.
  // The long way, −340, would read 180 here.
  Tween::Rotate(obj, {0, 0, 10}, 0.2f).SetEase(Ease::Linear);
  Frames(6);
  EXPECT_NEAR(obj.transform().localEulerAngles.z, 360, 1e-3);
}

TEST_F(RoutineTweenTest, OverlappingTweensOnOneObjectTheNewestDecides) {
  auto& obj = scene.CreateObject("o");
  scene.Begin();
  Tween::ScaleX(obj, 3.f, 1.f);
  Frames(10);
  Tween::ScaleX(obj, 0.f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  // Halfway down from where the older tween had it when the newer began
  // (1 + 2 · outQuad(11/60) = 1.666).
  EXPECT_NEAR(obj.transform().localScale.x, 0.833f, 0.001f);
  Frames(15);
  // The older tween still runs (it ends at frame 60) but the newer one is
  // applied after it every frame.
  EXPECT_FLOAT_EQ(obj.transform().localScale.x, 0.f);
}

TEST_F(RoutineTweenTest, ATweenOnADestroyedObjectEndsQuietly) {
  auto& obj = scene.CreateObject("o");
  scene.Begin();
  bool completed = false;
  Tween::Move(obj, {5, 5, 0}, 0.5f).OnComplete([&] { completed = true; });
  Frames(5);
  // Frame 5 of 30, so the tween is cut off midway; the 60 frames after it cover the time it would
  // have completed.
  scene.Destroy(&obj);
  Frames(60);
  EXPECT_FALSE(completed);
}

TEST_F(RoutineTweenTest, SequenceRunsTweensIntervalsAndCallbacksInOrder) {
  auto& obj = scene.CreateObject("o");
  scene.Begin();
  std::vector<long long> at;
  Sequence& s = Tween::NewSequence();
  // The steps end at frames 30, 45 and 75: 0.5 s of movement, a 0.25 s interval, then 0.5 s back.
  // The callbacks take no time of their own, hence 30 and 45 below.
  s.Append(Tween::MoveLocalY(obj, 2.f, 0.5f))
      .AppendCallback([&] { at.push_back(Time::frameCount); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { at.push_back(Time::frameCount); })
      .Append(Tween::MoveLocalY(obj, 0.f, 0.5f));
  bool done = false;
  s.OnComplete([&] { done = true; });
  Frames(30);
  EXPECT_FLOAT_EQ(obj.transform().localPosition.y, 2.f);
  Frames(15);
  Frames(30);
  EXPECT_EQ(at, (std::vector<long long>{30, 45}));
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(obj.transform().localPosition.y, 0.f);
}

TEST_F(RoutineTweenTest, KillWithCompleteJumpsToTheEnd) {
  auto& obj = scene.CreateObject("o");
  scene.Begin();
  int done = 0;
  Tween::MoveLocalX(obj, 4.f, 1.f).OnComplete([&] { ++done; });
  Frames(3);
  // Returns how many tweens it ended. The position is checked before another frame runs, so the
  // jump must happen inside the call; the 60 frames after it show that OnComplete does not fire
  // again at the tween's normal end.
  EXPECT_EQ(Tween::Kill(obj, true), 1);
  EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 4.f);
  Frames(60);
  EXPECT_EQ(done, 1);
}

}  // namespace
