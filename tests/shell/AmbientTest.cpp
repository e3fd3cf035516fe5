/*
 * Steps small hand-built scenes at a fixed frame length and checks where objects end up. The cloud
 * tests fill the manager's list, begin the scene and step one frame so that places are recorded,
 * and only then start the sweep. The rotation test compares the angle after one simulated second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shell/AnimtoinBack.h"
#include "game/shell/CloudManager.h"
#include "game/shell/Rotate.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Times (in seconds after the call) at which each cloud first leaves its
// place, and first leaves the middle again.
struct CloudTimes {
  // Indexed by cloud; a negative entry means the event has not been seen yet, so a cloud that
  // never moves fails the timing checks.
  std::vector<float> towardsMiddle, backHome;
};

TEST(CloudManager, ThreeCloudsSweepOneAfterAnotherAndReturnFromTwoPointOneSeconds) {
  engine::Scene scene;
  auto& manager = scene.CreateObject("cloudManager").AddComponent<CloudManager>();
  const float homes[] = {-8, 8, -8};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cloud = scene.CreateObject("cloud" + std::to_string(i));
    cloud.transform().localPosition = {homes[i], 2.f - 2.f * i, 1};
    manager.clouds.push_back(&cloud);
  }
  scene.Begin();
  scene.Step(kFrame);  // start-up: the places are recorded
  ASSERT_EQ(manager.StartPositions().size(), 3u);
  EXPECT_EQ(manager.StartPositions()[1], (engine::Vec3{8, 0, 1}));

  manager.AnimtionClouds();
  CloudTimes t{{-1, -1, -1}, {-1, -1, -1}};
  bool allInMiddle = false;
  // 200 frames are about 3.33 s, leaving the last cloud, which turns back near 2.3 s, about a
  // second to get home.
  for (int f = 1; f <= 200; ++f) {
    scene.Step(kFrame);
    const float now = f * kFrame;
    bool middle = true;
    for (int i = 0; i < 3; ++i) {
      const engine::Vec3 p = manager.clouds[static_cast<size_t>(i)]->transform().position();
      EXPECT_FLOAT_EQ(p.y, 2.f - 2.f * i);
      EXPECT_FLOAT_EQ(p.z, 1);
      if (t.towardsMiddle[i] < 0 && p.x != homes[i]) t.towardsMiddle[i] = now;
      // On the way in x is also non-zero, so departures count only after 0.6 s, by when every
      // cloud must have reached the middle.
      if (t.backHome[i] < 0 && t.towardsMiddle[i] >= 0 && now > 0.6f && p.x != 0) t.backHome[i] = now;
      middle = middle && p.x == 0;
    }
    // The half-frame window picks a single frame, f = 60, without comparing floats for equality.
    if (std::abs(now - 1.0f) < kFrame / 2) allInMiddle = middle;  // when the level flow swaps the levels
  }
  // About 0.042 s, less than half the 0.1 s stagger, so clouds starting together or in the wrong
  // order would fail.
  const float tolerance = 2.5f * kFrame;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(t.towardsMiddle[i], 0.1f * i, tolerance);
    EXPECT_NEAR(t.backHome[i], 2.1f + 0.1f * i, tolerance);
    EXPECT_EQ(manager.clouds[static_cast<size_t>(i)]->transform().position(), manager.StartPositions()[i]);
  }
  EXPECT_TRUE(allInMiddle);
}

TEST(CloudManager, ACloudWithoutARecordedPlaceStaysInTheMiddle) {
  engine::Scene scene;
  auto& manager = scene.CreateObject("cloudManager").AddComponent<CloudManager>();
  engine::GameObject& first = scene.CreateObject("first");
  first.transform().localPosition = {-8, 0, 0};
  manager.clouds.push_back(&first);
  scene.Begin();
  scene.Step(kFrame);
  // Joins the list after the start-up frame, so the list holds two clouds but only the first had
  // its place recorded.
  engine::GameObject& late = scene.CreateObject("late");
  late.transform().localPosition = {8, 1, 0};
  manager.clouds.push_back(&late);
  manager.AnimtionClouds();
  for (int f = 0; f < 200; ++f) scene.Step(kFrame);
  EXPECT_FLOAT_EQ(first.transform().position().x, -8);
  EXPECT_FLOAT_EQ(late.transform().position().x, 0);
}

TEST(Rotate, SpinsAHundredDegreesASecondAboutTheVerticalAxis) {
  engine::Scene scene;
  engine::GameObject& obj = scene.CreateObject("spinner");
  obj.transform().localEulerAngles = {0, 30, 0};
  obj.AddComponent<Rotate>();
  obj.AddComponent<AnimtoinBack>();
  scene.Begin();
  // 60 frames make one second: 30 + 100 = 130 degrees, with a small tolerance for rounding summed
  // over the steps.
  for (int f = 0; f < 60; ++f) scene.Step(kFrame);
  const engine::Vec3 a = obj.transform().eulerAngles();
  EXPECT_FLOAT_EQ(a.x, 0);
  EXPECT_NEAR(a.y, 130, 1e-3);
  EXPECT_FLOAT_EQ(a.z, 0);
}

}  // namespace
