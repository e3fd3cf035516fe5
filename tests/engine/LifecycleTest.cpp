/*
 * Pins down when a scene calls its components' Awake, Start, Update and OnDestroy, and how objects
 * are cloned and transforms composed. Recorder components append their calls to the list behind
 * g_calls, which LifecycleTest points at its own vector for the length of a test. The tests build
 * objects, call Begin, advance with Step, and compare the whole list, so a missing, extra or
 * misplaced call fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Recorder uses this without a null check, so its callbacks may run only between SetUp and
// TearDown.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string n = "") : name(std::move(n)) {}
  std::string name;
  int updates = 0;
  void Awake() override { g_calls->push_back("awake " + name); }
  void Start() override { g_calls->push_back("start " + name); }
  // Counted, not listed, so that the exact comparisons of calls do not depend on how many frames
  // ran.
  void Update() override { ++updates; }
  void OnDestroy() override { g_calls->push_back("destroy " + name); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  Scene scene;
};

// The order is scene-wide and not object by object: b2 sits on b but was added after c, so it
// comes after c. Begin runs the Awakes alone; the Starts wait for the first Step.
TEST_F(LifecycleTest, EveryAwakeRunsBeforeAnyStartInTheOrderComponentsWereAdded) {
  scene.CreateObject("a").AddComponent<Recorder>("a");
  auto& b = scene.CreateObject("b");
  b.AddComponent<Recorder>("b1");
  scene.CreateObject("c", &b).AddComponent<Recorder>("c");
  b.AddComponent<Recorder>("b2");
  scene.Begin();
  EXPECT_EQ(calls, (std::vector<std::string>{"awake a", "awake b1", "awake c", "awake b2"}));
  scene.Step(Time::kFixedStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake a", "awake b1", "awake c", "awake b2", "start a",
                                             "start b1", "start c", "start b2"}));
}

TEST_F(LifecycleTest, StartRunsInTheFirstFrameTheObjectIsActive) {
  auto& g = scene.CreateObject("hidden");
  auto& r = g.AddComponent<Recorder>("h");
  g.SetActive(false);
  scene.Begin();
  scene.Step(Time::kFixedStep);
  EXPECT_TRUE(calls.empty()) << "an inactive object is neither awoken nor started";
  g.SetActive(true);
  // The Awake that Begin skipped runs inside SetActive, before another Step. Start follows in the
  // next Step, which also gives the first Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake h"}));
  scene.Step(Time::kFixedStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake h", "start h"}));
  EXPECT_EQ(r.updates, 1);
  g.SetActive(false);
  scene.Step(Time::kFixedStep);
  EXPECT_EQ(r.updates, 1) << "no Update while hidden";
}

TEST_F(LifecycleTest, ComponentsAddedAfterBeginAreAwokenAtOnce) {
  scene.Begin();
  scene.CreateObject("late").AddComponent<Recorder>("late");
  EXPECT_EQ(calls, (std::vector<std::string>{"awake late"}));
}

// At 60 steps a second a delay of 0.5 s is 30 steps, so after 29 both objects are still there. The
// parent's OnDestroy runs before the child's.
TEST_F(LifecycleTest, DestroyIsDeferredByItsDelayAndTakesChildren) {
  auto& parent = scene.CreateObject("parent");
  parent.AddComponent<Recorder>("p");
  scene.CreateObject("child", &parent).AddComponent<Recorder>("c");
  scene.Begin();
  scene.Step(Time::kFixedStep);
  calls.clear();
  scene.Destroy(&parent, 0.5f);
  for (int i = 0; i < 29; ++i) scene.Step(Time::kFixedStep);
  EXPECT_NE(scene.Find("child"), nullptr);
  scene.Step(Time::kFixedStep);  // 30 frames = 0.5 s
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_EQ(scene.Find("parent"), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy p", "destroy c"}));
}

// The template is inactive from before Begin, so it is never awoken. The single "awake t" comes
// from the copy once it is activated, and shows that the component's name was copied too.
TEST_F(LifecycleTest, InstantiateClonesComponentsAndChildrenUnderTheParent) {
  auto& tmpl = scene.CreateObject("letter");
  tmpl.tag = "Letter";
  tmpl.transform().localPosition = {1, 2, 0};
  tmpl.AddComponent<Recorder>("t");
  scene.CreateObject("label", &tmpl);
  tmpl.SetActive(false);
  auto& tray = scene.CreateObject("tray");
  scene.Begin();
  calls.clear();
  GameObject& copy = scene.Instantiate(tmpl, &tray);
  EXPECT_FALSE(copy.activeSelf()) << "a clone is active as its template is";
  copy.SetActive(true);
  EXPECT_EQ(copy.parent(), &tray);
  EXPECT_EQ(copy.tag, "Letter");
  EXPECT_EQ(copy.transform().localPosition, (Vec3{1, 2, 0}));
  ASSERT_NE(copy.FindChild("label"), nullptr);
  ASSERT_NE(copy.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(copy.GetComponent<Recorder>(), tmpl.GetComponent<Recorder>());
  EXPECT_EQ(calls, (std::vector<std::string>{"awake t"}));
}

// Scale applies first, then rotation, then the parent's position: (1, 0) becomes (2, 0), then (0,
// 2), then (10, 2).
TEST(TransformTest, WorldPositionComposesParentsScaleAndRotation) {
  Scene scene;
  auto& parent = scene.CreateObject("p");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localScale = {2, 2, 1};
  parent.transform().localEulerAngles = {0, 0, 90};
  auto& child = scene.CreateObject("c", &parent);
  child.transform().localPosition = {1, 0, 0};
  const Vec3 w = child.transform().position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // SetPosition takes a world position and has to undo the parent: (-10, 0) turned back by 90
  // degrees is (0, 10), halved to a local (0, 5).
  child.transform().SetPosition({0, 0, 0});
  const Vec3 back = child.transform().position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

}  // namespace
