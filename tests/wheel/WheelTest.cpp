/*
 * Plays the daily wheel in the real game scene, stepped frame by frame with the clock and, where a
 * result depends on it, the random seed set. Each Start is a new run that reads the level file,
 * the preferences and the profile left in one temporary folder, so a test can spin, start again
 * and see what was remembered. A spin goes from a press of the button through the spin state to
 * the reward state, which pays coins by the resting angle and stores the day of the year. Times
 * are checked by counting frames of a sixtieth of a second. Other tests call the payout, the
 * rounding or the text functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/SaveDataLevel.h"
#include "game/scene/GameScene.h"
#include "game/shell/PlaySettings.h"
#include "game/wheel/MultiKeyDictionary.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/SpinState.h"
#include "game/wheel/WheelOfLuck.h"
#include "game/wheel/WheelPanel.h"
#include "tests/support/WinBoard.h"
#include "tests/support/Levels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Pointer.h"
#include "tests/support/ScreenRect.h"

namespace {

using testsupport::LogCapture;
using testsupport::TempDir;

// The fixed step lets frame counts stand for time: 60 steps are one second.
constexpr float kFrame = 1.f / 60;

// Two small levels, enough for the controller to start.
InformtionWordsGame Pack() {
  InformtionWordsGame db;
  for (auto [letters, words] : {std::pair<std::u16string, std::vector<std::u16string>>{u"کتاب", {u"کتاب", u"تاب"}},
                                {u"باد", {u"باد", u"اب"}}}) {
    auto level = std::make_shared<DataLevel>();
    level->stagesLetter.assign(letters.begin(), letters.end());
    for (const auto& w : words) level->wordslevels.push_back(MakeWord(w));
    db.dataLevels.push_back(level);
  }
  // The five different letters that the two levels use, one row for each.
  for (char16_t c : std::u16string(u"کتابد")) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = engine::PictureRef{"letter"};
    db.letterDatas.push_back(row);
  }
  // One arrangement for each level's number of letters: 3 for the second level, 4 for the first.
  for (int letters : {3, 4}) {
    auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
    g->letterNumber = letters;
    g->MaxWord = 10;
    g->cellSizeSlotBorad = {500, 66};
    g->spacingSlotBorad = {80, 81};
    g->cellSizeWord = {80, 80};
    g->spacingWord = {8, 0};
    db.dataArrangementOfWordsInTheGames.push_back(g);
  }
  return db;
}

// Brings an angle into one turn. fmod keeps the sign of its input, so -10 stays -10 and needs the
// added 360 to become 350.
float Normalized(float z) {
  z = std::fmod(z, 360.f);
  return z < 0 ? z + 360.f : z;
}

// The real game scene on a fresh data folder with the clock set; Start again
// is a new run of the game on the same data.
class WheelTest : public ::testing::Test {
 protected:
  // Written once for each test; every Start in the test reads the same level file.
  void SetUp() override { SaveLevelDatabase(Pack(), dir_ / "levels.json"); }
  void TearDown() override {
    Stop();
    engine::Clock::UseRealTime();
    ProfileSaverBinary::UseDataFolder("");
  }

  // The old run is closed first, so that its store has let go of the preferences file. The clock
  // is set before the scene is built because the wheel compares the day as it starts, and the log
  // is cleared so that a test sees this run's lines alone. A failed ASSERT leaves this helper, not
  // the test that called it.
  void Start(const std::string& iso) {
    Stop();
    auto t = engine::Clock::ParseIso(iso);
    ASSERT_TRUE(t.has_value()) << iso;
    engine::Clock::Set(*t);
    log_.lines.clear();
    store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.sqlite");
    engine::Prefs::Install(store_.get());
    scene_ = std::make_unique<engine::Scene>();
    BuildGameScene(*scene_, GameConfig{dir_ / "levels.json", dir_.str()});
    scene_->Begin();
    scene_->Step(kFrame);
  }
  // The order matters: the scene goes while the store is still installed, and the store is
  // uninstalled before it is deleted, so Prefs does not keep a dangling pointer. Calling it with
  // nothing started does no harm.
  void Stop() {
    scene_.reset();
    engine::Prefs::Install(nullptr);
    store_.reset();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) scene_->Step(kFrame);
  }

  WheelOfLuck& Wheel() { return *scene_->FindComponent<WheelOfLuck>(); }
  // The wheel holds its states by a base type; the cast reaches the members of this one, and a
  // state of another type would give a null pointer here.
  RewardState& Reward() { return *dynamic_cast<RewardState*>(Wheel().stateReward); }
  SpinState& Spin() { return *dynamic_cast<SpinState*>(Wheel().stateSpin); }
  ContorllerLevel& Controller() { return *scene_->FindComponent<ContorllerLevel>(); }
  engine::GameObject& Obj(const char* name) { return *scene_->Find(name); }
  float Angle() { return Wheel().SpinerAngle(); }

  // Opens the panel as the settings component does at start.
  void OpenPanel() { wheel_panel::Open(Obj(wheel_panel::kPanelName), Obj(wheel_panel::kPageName)); }

  // Presses the spin button and steps until the wheel has handed over to the
  // reward state; returns the frames that took.
  int SpinToRest() {
    // The panel slides in when it opens: wait until the button is still.
    engine::GameObject& button = Wheel().spinerButton->gameObject();
    // Compares the button's centre from frame to frame and goes on once it moves less than 0.01,
    // or after two seconds. A press on a moving button could miss it.
    engine::Vec3 was = engine::EventSystem::ScreenCentre(button);
    for (int i = 0; i < 120; ++i) {
      scene_->Step(kFrame);
      const engine::Vec3 now = engine::EventSystem::ScreenCentre(button);
      if (engine::Vec3::Distance(now, was) < 0.01f) break;
      was = now;
    }
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(testsupport::Tap(*scene_, button));
    EXPECT_EQ(Wheel().currentState, Wheel().stateSpin);
    // Counting starts after the tap, which has already run two frames of its own. The limit of
    // 1800 frames, or 30 seconds, keeps a spin that hangs from hanging the test.
    int frames = 0;
    while (Wheel().currentState != Wheel().stateReward && frames < 60 * 30) {
      scene_->Step(kFrame);
      ++frames;
    }
    EXPECT_EQ(Wheel().currentState, Wheel().stateReward) << "the spin never came to rest";
    return frames;
  }

  // Goes back to the file with a new saver, so it shows what was stored and not what the wheel
  // holds in memory.
  std::optional<ProfileItems> StoredProfile() { return ProfileSaverBinary().Load(); }

  // Declared first and so destroyed last, after the store that has a file open in it.
  TempDir dir_;
  LogCapture log_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Scene> scene_;
};

// Nothing seeds the random numbers here, so the expected coins are worked out from the angle the
// disc came to rest at. The payout is then followed through memory, the stored level record and
// the profile file. February 14 is day 31 + 14 = 45.
TEST_F(WheelTest, AFirstRunPaysByTheTableAndRemembersToday) {
  Start("2024-02-14T10:00:00");  // day 45
  EXPECT_TRUE(log_.Has("Save file not found in " + dir_.str() + "/save.data"));
  EXPECT_EQ(Reward().dataItems, (ProfileItems{{"aaa", 111}})) << "the placeholder stays in memory";
  EXPECT_FALSE(Wheel().isSave);
  EXPECT_FALSE(Wheel().startLevel->interactable);
  const int32_t before = Controller().coin;
  EXPECT_EQ(Wheel().textScore->text, engine::ToPersianDigits(before));

  OpenPanel();
  Steps(60);
  SpinToRest();
  EXPECT_TRUE(log_.Has("spiner"));
  const int32_t angle = Reward().finalAngle;
  // The snap leaves the disc on a multiple of 37, or on 10 when it passes the full turn: 370 - 360
  // = 10.
  EXPECT_EQ(angle % 37 == 0 || angle == 10, true) << angle;
  EXPECT_NEAR(Angle(), angle == 10 ? 10.f : static_cast<float>(angle), 0.5f);
  EXPECT_TRUE(log_.Has(std::to_string(angle)));
  const auto coins = RewardState::CoinsForAngle(angle);
  ASSERT_TRUE(coins.has_value());
  EXPECT_EQ(Reward().reward, *coins);
  EXPECT_TRUE(log_.Has("Reward:  " + std::to_string(*coins)));
  EXPECT_TRUE(log_.Has("The wheel pays today's spin (day 45)"));
  EXPECT_EQ(Controller().coin, before + *coins);

  auto record = SaveDataLevel::LoadLevelData();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Coin, before + *coins);
  EXPECT_EQ(record->levelNumber, 0);
  EXPECT_EQ(record->seasonGame, 0);
  // The placeholder is gone from the file: the payout stores today's entry alone.
  EXPECT_EQ(StoredProfile(), (ProfileItems{{"45", 45}}));

  EXPECT_TRUE(Wheel().isSave);
  EXPECT_TRUE(Wheel().spinerButton->interactable);
  EXPECT_TRUE(Wheel().startLevel->interactable);
  EXPECT_TRUE(Obj("partcelWheel").activeSelf());
  // The button is still enabled, so the tap itself may succeed; what must not happen is that it
  // also starts a spin.
  EXPECT_FALSE(testsupport::Tap(*scene_, Wheel().spinerButton->gameObject()) && Wheel().currentState == Wheel().stateSpin)
      << "no second spin in the same run";
}

TEST_F(WheelTest, ASecondStartTheSameDayKeepsTheWheelClosed) {
  Start("2024-02-14T10:00:00");
  OpenPanel();
  SpinToRest();
  const int32_t coins = Controller().coin;

  Start("2024-02-14T21:30:00");
  EXPECT_TRUE(log_.Has("*Have Save Today*"));
  EXPECT_TRUE(Wheel().isSave);
  EXPECT_TRUE(Wheel().startLevel->interactable);
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_EQ(Wheel().textScore->text, engine::ToPersianDigits(coins));

  // The settings component's opening at start leaves the panel closed.
  Wheel().StartRoutine(wheel_panel::OpenAfterStart(&Wheel(), &Obj(wheel_panel::kPanelName), &Obj(wheel_panel::kPageName)));
  // Longer than the 60 frames after which the same routine opens the panel on an unpaid day.
  Steps(90);
  EXPECT_FALSE(Obj(wheel_panel::kPanelName).activeSelf());

  const float angle = Angle();
  log_.lines.clear();
  // Called directly, past the button, to show that the refusal lies in the wheel itself.
  Wheel().StartSpiner();
  Steps(120);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
  EXPECT_EQ(Angle(), angle);
  EXPECT_EQ(Wheel().currentState, Wheel().stateReward);
}

TEST_F(WheelTest, TheOpeningAtStartShowsThePanelOnAnUnpaidDay) {
  Start("2024-02-14T10:00:00");
  engine::GameObject& panel = Obj(wheel_panel::kPanelName);
  engine::GameObject& page = Obj(wheel_panel::kPageName);
  Wheel().StartRoutine(wheel_panel::OpenAfterStart(&Wheel(), &panel, &page));
  // The routine waits one second: after 59 frames the panel is still closed and the 60th opens it.
  // The page then has about a second to slide to y = 0.
  Steps(59);
  EXPECT_FALSE(panel.activeSelf());
  Steps(1);
  EXPECT_TRUE(panel.activeSelf());
  Steps(61);
  EXPECT_NEAR(page.transform().position().y, 0, 1e-4);
}

TEST_F(WheelTest, TheNextDayPaysAgainAndReplacesTheDay) {
  Start("2024-02-14T10:00:00");
  OpenPanel();
  SpinToRest();
  const int32_t first = Controller().coin;

  Start("2024-02-15T08:00:00");
  EXPECT_FALSE(log_.Has("*Have Save Today*"));
  EXPECT_FALSE(Wheel().isSave);
  EXPECT_EQ(Reward().dataItems, (ProfileItems{{"45", 45}}));
  OpenPanel();
  SpinToRest();
  EXPECT_TRUE(log_.Has("The wheel pays today's spin (day 46)"));
  // The reward is that of the second run, added to the total that the first run left in the store.
  EXPECT_EQ(Controller().coin, first + Reward().reward);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, first + Reward().reward);
  EXPECT_EQ(StoredProfile(), (ProfileItems{{"46", 46}}));
}

TEST_F(WheelTest, OnlyTheDayOfTheYearIsCompared) {
  struct Case {
    int32_t stored;
    const char* now;
    bool paid;
  };
  // The year plays no part: a 45 stored in any year blocks February 14 of every other. December 31
  // is day 366 in the leap year 2024, so a stored 365 does not block it.
  for (const Case c : {Case{45, "2025-02-14T09:00:00", true}, Case{45, "2031-02-14T23:59:00", true},
                       Case{45, "2025-02-15T09:00:00", false}, Case{366, "2024-12-31T12:00:00", true},
                       Case{365, "2024-12-31T12:00:00", false}, Case{1, "2030-01-01T00:00:00", true}}) {
    // The folder is set here because the profile must be on disk before Start builds the scene
    // that reads it.
    ProfileSaverBinary::UseDataFolder(dir_.str());
    ProfileSaverBinary().Save({{std::to_string(c.stored), c.stored}});
    Start(c.now);
    EXPECT_EQ(Wheel().isSave, c.paid) << c.stored << " at " << c.now;
    EXPECT_EQ(log_.Has("*Have Save Today*"), c.paid) << c.stored << " at " << c.now;
  }
}

// Where a spin stops is drawn as it always was: a push of 50 to 99 steps
// from the disc's angle, then the snap on to the next multiple of 37. So the
// places keep their odds; only the way there is new.
TEST_F(WheelTest, TheDiscRestsWhereItsPushSnapsOnTo) {
  struct Case {
    float beforeSnap;
    float rest;
    int32_t finalAngle;
    int32_t coins;
  };
  // The angle is rounded first and then moved on to the next multiple of 37. 359.6 becomes 360 and
  // goes on to 370, which is 10. 74 is a multiple already and takes a full 37 to 111. 221.5 rounds
  // to the even 222, which is 6 x 37, and so rests at 259.
  for (const Case c : {Case{359.6f, 10, 10, 35}, Case{74.f, 111, 111, 25}, Case{0.4f, 37, 37, 35},
                       Case{221.5f, 259, 259, 35}, Case{184.6f, 222, 222, 120}, Case{332.6f, 10, 10, 35}}) {
    // The case before has stored this same day, which would keep the wheel from paying. The coins
    // stay in the preferences from case to case, so the check below compares with the total before
    // the spin.
    std::filesystem::remove(dir_ / "save.data");
    Start("2024-03-01T10:00:00");
    OpenPanel();
    // Learn the push the spin will draw, then start the disc so that the
    // push brings it to `beforeSnap`.
    engine::Random::Seed(99);
    // The upper bound is excluded, so the draw is 50 to 99.
    const int32_t n = engine::Random::Range(50, 100);
    float z = 0;
    for (int32_t i = 0; i < n; ++i) z = Normalized(z + SpinState::StepAngle(i, n));
    // Runs the push backwards: the whole turn of the n steps is taken off the angle wanted before
    // the snap.
    const float start = Normalized(c.beforeSnap - z);
    // Replays the push from that start, since adding many floats could drift enough to round to
    // another degree.
    float check = start;
    for (int32_t i = 0; i < n; ++i) check = Normalized(check + SpinState::StepAngle(i, n));
    ASSERT_NEAR(check, c.beforeSnap, 0.01f);
    Wheel().SetSpinerAngle(start);
    // The same seed again, so that the spin draws the n found above. A random draw by anything
    // else before the press would shift it, which the check of randomValue would show.
    engine::Random::Seed(99);
    const int32_t coins = Controller().coin;
    SpinToRest();
    EXPECT_EQ(Spin().randomValue, n);
    EXPECT_NEAR(Angle(), c.rest, 1e-3) << c.beforeSnap;
    EXPECT_EQ(Reward().finalAngle, c.finalAngle) << c.beforeSnap;
    EXPECT_EQ(Controller().coin, coins + c.coins) << c.beforeSnap;
  }
  // The push rises from 5 degrees a step to about 37 in the middle.
  EXPECT_EQ(SpinState::StepAngle(0, 70), 5) << "a push starts gently";
  EXPECT_GT(SpinState::StepAngle(35, 70), 36.9f) << "and is strongest halfway";
}

TEST_F(WheelTest, ASpinTurnsSmoothlyAndComesToRestWithinSixSeconds) {
  Start("2024-03-01T10:00:00");
  OpenPanel();
  Wheel().SetSpinerAngle(100);
  engine::Random::Seed(5);
  ASSERT_TRUE(testsupport::Tap(*scene_, Wheel().spinerButton->gameObject()));
  ASSERT_EQ(Wheel().currentState, Wheel().stateSpin);
  EXPECT_FALSE(Wheel().spinerButton->interactable);
  EXPECT_GE(Spin().randomValue, 50);
  EXPECT_LE(Spin().randomValue, 99);
  const float total = Spin().totalTurn;
  EXPECT_GE(total, 360.f * SpinState::kFullTurns);
  EXPECT_LT(total, 360.f * (SpinState::kFullTurns + 1));
  // The tap still runs its two frames although the button is disabled, so the disc turns on during
  // them; the sum below allows for that.
  EXPECT_FALSE(testsupport::Tap(*scene_, Wheel().spinerButton->gameObject())) << "a running spin cannot be started again";
  EXPECT_EQ(Spin().totalTurn, total);

  // The turn of every frame until rest, and the amounts at each.
  std::vector<float> turns;
  const float before = Angle();
  float last = before;
  // Counts the frames in which a click began. The disc has ten parts of 36 degrees, so about total
  // / 36 are expected.
  int ticks = 0;
  bool upright = true;
  while (Wheel().currentState != Wheel().stateReward && turns.size() < 60 * 30) {
    // Silenced before each step, so that a sound playing after it must have been started in that
    // frame.
    Wheel().audioSpiner->Stop();
    scene_->Step(kFrame);
    ticks += Wheel().audioSpiner->isPlaying();
    // The remainder gives the shorter signed way round, so passing from 359 to 3 counts as 4 and
    // not as -356. This holds while a frame turns less than half a circle, and the loop below
    // allows no more than 20 degrees.
    turns.push_back(std::remainder(Angle() - last, 360.f));
    last = Angle();
    for (engine::GameObject* amount : Wheel().amounts)
      upright = upright && std::fabs(std::remainder(amount->transform().eulerAngles().z, 360.f)) < 0.01f;
  }
  const double seconds = turns.size() * kFrame;
  EXPECT_LE(seconds, 6.0);
  EXPECT_GE(seconds, 4.0);
  EXPECT_TRUE(upright) << "the amounts stay upright as the disc turns";

  // Never a jump: each frame turns a little more than the one before while
  // it is pushed, then a little less, down to almost nothing.
  double sum = std::remainder(before - 100, 360.f);  // turned by the frames of the presses
  size_t peak = 0;
  for (size_t i = 0; i < turns.size(); ++i) {
    // Adding up the turns of the frames recovers the full turns, which the angle alone cannot
    // show.
    sum += turns[i];
    if (turns[i] > turns[peak]) peak = i;
    EXPECT_LT(turns[i], 20.f) << "frame " << i;
  }
  EXPECT_LT(peak * kFrame, 0.5) << "the push is short";
  // Compares each frame with the one before it, leaving out the last two. The rise gets no
  // tolerance and the fall a thousandth of a degree for rounding.
  for (size_t i = 1; i < turns.size() - 2; ++i) {
    if (i <= peak) EXPECT_GE(turns[i], turns[i - 1]) << "frame " << i;
    else EXPECT_LE(turns[i], turns[i - 1] + 1e-3f) << "frame " << i;
  }
  EXPECT_LT(turns[turns.size() - 3], 0.2f) << "it slows to a standstill";
  EXPECT_NEAR(sum, total, 0.5);
  EXPECT_NEAR(Angle(), Spin().restAngle, 1e-3);
  // The pointer clicks as it passes into each part of the disc.
  EXPECT_NEAR(ticks, total / 36, 3);
}

TEST_F(WheelTest, ThePayoutTableByRestingAngle) {
  struct Row {
    int32_t angle;
    int32_t coins;
  };
  // The first and last angle of each part of the table, with some resting places between, so a
  // bound that is off by one shows up: 45 pays 35 and 46 pays 95.
  for (const Row r : {Row{0, 35}, Row{10, 35}, Row{45, 35}, Row{46, 95}, Row{82, 95}, Row{83, 25}, Row{119, 25},
                      Row{120, 45}, Row{156, 45}, Row{157, 10}, Row{193, 10}, Row{194, 120}, Row{222, 120},
                      Row{230, 120}, Row{231, 35}, Row{263, 35}, Row{264, 70}, Row{298, 70}, Row{299, 25},
                      Row{335, 25}, Row{336, 10}, Row{360, 10}})
    EXPECT_EQ(RewardState::CoinsForAngle(r.angle), r.coins) << r.angle;
  EXPECT_FALSE(RewardState::CoinsForAngle(-1));
  EXPECT_FALSE(RewardState::CoinsForAngle(361));

  // Outside the table a payout repeats the previous amount.
  Start("2024-03-01T10:00:00");
  const int32_t coins = Controller().coin;
  Reward().ClaimReward(222);
  // 400 lies outside the table, so the 120 coins of the call before are paid again and the total
  // grows by 240. The repeat writes no line of its own, hence the count of 1.
  Reward().ClaimReward(400);
  EXPECT_EQ(Controller().coin, coins + 240);
  EXPECT_EQ(log_.Count("Reward:  120"), 1);
}

// Halves go to the even neighbour, so 73.5 and 74.5 both give 74. 359.6 gives 360 and is not
// wrapped to 0. The snap works on the rounded angle: 36.49 becomes 36 and needs 1 more degree.
TEST_F(WheelTest, RoundingTakesHalvesToTheEvenDegree) {
  EXPECT_EQ(RewardState::RoundAngle(73.5f), 74);
  EXPECT_EQ(RewardState::RoundAngle(74.5f), 74);
  EXPECT_EQ(RewardState::RoundAngle(74.51f), 75);
  EXPECT_EQ(RewardState::RoundAngle(359.6f), 360);
  EXPECT_EQ(SpinState::SnapTurn(359.6f), 10);
  EXPECT_EQ(SpinState::SnapTurn(74.f), 37) << "a multiple of 37 moves on a full sector";
  EXPECT_EQ(SpinState::SnapTurn(0.f), 37);
  EXPECT_EQ(SpinState::SnapTurn(36.49f), 1);
}

TEST_F(WheelTest, ThePayoutLabelFliesToTheTotalAndThePanelClosesAfterFourSeconds) {
  Start("2024-03-01T10:00:00");
  OpenPanel();
  Steps(70);
  engine::GameObject& label = Wheel().textScoreReward->gameObject();
  engine::GameObject& panel = Obj(wheel_panel::kPanelName);
  engine::GameObject& page = Obj(wheel_panel::kPageName);
  const int32_t before = Controller().coin;
  // Claimed directly, without a spin, so that the frames counted from here are those of the payout
  // alone.
  Reward().ClaimReward(222);
  EXPECT_EQ(Wheel().textScoreReward->text, u"۱۲۰");
  EXPECT_EQ(Wheel().textScore->text, engine::ToPersianDigits(before)) << "the total changes when the label arrives";
  // The steps add up from the claim: 47, 77, 109, 140, 238, 241 and 272 frames. At 60 a second,
  // 109 frames are 1.82 s.
  Steps(47);
  EXPECT_EQ(label.transform().localScale.x, 0) << "0.8 s of stillness";
  Steps(30);
  EXPECT_GT(label.transform().localScale.x, 0.1f);
  EXPECT_LT(label.transform().localScale.x, 1);
  Steps(32);  // 1.82 s
  EXPECT_EQ(Wheel().textScore->text, engine::ToPersianDigits(before + 120));
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(before + 120)) << "the level page's counter too";
  const engine::Vec3 at = label.transform().position(), target = Wheel().posTextScore->transform().position();
  EXPECT_NEAR(at.x, target.x, 1e-3);
  EXPECT_NEAR(at.y, target.y, 1e-3);
  Steps(31);  // 2.33 s
  EXPECT_EQ(label.transform().localScale.x, 0) << "shrunk away over 0.5 s";
  // Written as the frame to reach less the 140 already run.
  Steps(238 - 140);  // 3.97 s
  EXPECT_TRUE(panel.activeSelf());
  Steps(3);  // 4.02 s
  EXPECT_FALSE(panel.activeSelf());
  // The panel is already closed; about half a second later the page has to be back at y = 2000,
  // from where it slides in at the next opening.
  Steps(31);
  EXPECT_NEAR(page.transform().position().y, 2000, 1e-3);
}

TEST_F(WheelTest, TheRimLightsBlinkOnceASecond) {
  Start("2024-03-01T10:00:00");
  ASSERT_EQ(Wheel().lightsOn.size(), 20u);
  // Counts the lights that are switched on, so 20 or 0 shows that they change together.
  auto shown = [&] {
    int n = 0;
    for (auto* l : Wheel().lightsOn) n += l->activeSelf();
    return n;
  };
  EXPECT_EQ(shown(), 20);
  Steps(59);
  EXPECT_EQ(shown(), 20);
  Steps(1);
  EXPECT_EQ(shown(), 0);
  Steps(60);
  EXPECT_EQ(shown(), 20);
  // Ten seconds are ten changes, an even number, so the lights must be on again; a blink that had
  // stopped would pass here, but the one after this catches it.
  Steps(60 * 10);
  EXPECT_EQ(shown(), 20) << "still blinking ten seconds later";
  Steps(60);
  EXPECT_EQ(shown(), 0);
}

TEST_F(WheelTest, ADamagedProfileIsSetAsideAndTheWheelStartsAsOnAFirstRun) {
  dir_.Write("save.data", "garbage, not a profile");
  Start("2024-02-14T10:00:00");
  // One warning has to carry both the fault and the new place of the file, so the lines are
  // matched by two parts and counted.
  int warnings = 0;
  for (const auto& line : log_.lines)
    if (line.find("save.data") != std::string::npos && line.find("moved to") != std::string::npos) {
      ++warnings;
      EXPECT_NE(line.find("not a profile file"), std::string::npos) << line;
      EXPECT_NE(line.find(dir_.str() + "/save.data.damaged"), std::string::npos) << line;
    }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(dir_.Read("save.data.damaged"), "garbage, not a profile");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.data"));
  EXPECT_EQ(Reward().dataItems, (ProfileItems{{"aaa", 111}}));
  // The lights go off after a second as in an undamaged run, so the start went on past the bad
  // file.
  Steps(60);
  EXPECT_FALSE(Wheel().lightsOn.front()->activeSelf()) << "the lights run";
  OpenPanel();
  const int32_t coins = Controller().coin;
  SpinToRest();
  EXPECT_EQ(Controller().coin, coins + Reward().reward);
  EXPECT_EQ(StoredProfile(), (ProfileItems{{"45", 45}}));
}

TEST_F(WheelTest, AProfileThatCannotBeWrittenStillPaysTheCoins) {
  Start("2024-03-01T10:00:00");
  // Made after Start, so that loading meets no trouble and just the later write fails: a file
  // cannot take the place of a folder.
  std::filesystem::create_directory(dir_ / "save.data");  // in the way of the file
  const int32_t coins = Controller().coin;
  Reward().ClaimReward(148);
  EXPECT_TRUE(log_.Mentions("Could not write the profile file"));
  EXPECT_EQ(Controller().coin, coins + 45);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, coins + 45);
  // The day counts as spent in this run even though it could not be stored.
  EXPECT_TRUE(Wheel().isSave);
}

TEST_F(WheelTest, ThePayoutStoresTheLevelThePlayerResumesAt) {
  // One pass with the level still in play and one with it won. In both the payout writes the level
  // record itself, so it must not put back level 0 after a win.
  for (bool won : {false, true}) {
    std::filesystem::remove(dir_ / "save.data");
    Start("2024-03-01T10:00:00");
    ASSERT_EQ(Controller().levelNumber, 0);
    if (won)  // every word found: the win stores level 1
      FindEveryBoardWord(Controller());
    Reward().ClaimReward(37);
    EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, won ? 1 : 0) << (won ? "won" : "in play");
    // The store is closed before its file is deleted; without the deletion a second pass would not
    // start from an empty record.
    Stop();
    engine::Prefs::Install(nullptr);
    std::filesystem::remove(dir_ / "prefs.sqlite");
  }
}

// The stored day is compared twice: at the start, where 44 differs from 45 and the wheel opens,
// and at the end of the spin, where the clock has moved on to day 45 and the payout is refused.
TEST_F(WheelTest, ASpinEndingOnTheStoredDayPaysNothing) {
  ProfileSaverBinary::UseDataFolder(dir_.str());
  ProfileSaverBinary().Save({{"45", 45}});
  Start("2024-02-13T23:58:00");  // day 44: open
  EXPECT_FALSE(Wheel().isSave);
  OpenPanel();
  engine::Clock::Set(*engine::Clock::ParseIso("2024-02-14T00:00:30"));  // midnight passes
  const int32_t coins = Controller().coin;
  SpinToRest();
  EXPECT_TRUE(log_.Has("*IsSave*"));
  EXPECT_TRUE(Wheel().isSave);
  EXPECT_FALSE(log_.Mentions("Reward:"));
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_EQ(StoredProfile(), (ProfileItems{{"45", 45}}));
  // Nothing to spin for any more, but the panel can be closed.
  Steps(60);
  // A refused payout leaves the panel open, so the button has to be enabled for the player to get
  // out.
  EXPECT_TRUE(Obj(wheel_panel::kPanelName).activeSelf());
  EXPECT_TRUE(testsupport::Tap(*scene_, Obj("startLevel")));
  EXPECT_FALSE(Obj(wheel_panel::kPanelName).activeSelf());
}

TEST(MultiKeyDictionaryTest, ReadingAFirstKeyAddsItsInnerDictionary) {
  MultiKeyDictionary<std::string, int, float> d;
  EXPECT_FALSE(d.ContainsKey("a", 1));
  // Reading with [] inserts an empty inner dictionary for a missing first key, so the size is 1
  // although no value has been set.
  EXPECT_TRUE(d["a"].empty());
  EXPECT_EQ(d.size(), 1u);
  d["a"][1] = 2.5f;
  d["b"][7] = 1;
  EXPECT_TRUE(d.ContainsKey("a", 1));
  EXPECT_FALSE(d.ContainsKey("a", 7));
  EXPECT_FALSE(d.ContainsKey("c", 1));
  EXPECT_EQ(d.size(), 2u) << "ContainsKey adds nothing";
}

// With less motion (the player's setting) the disc does not turn: it fades
// out and back in at the very place a full spin from the same push rests
// at, in a fraction of a second, and pays by that place as ever.
TEST_F(WheelTest, WithLessMotionTheDiscFadesToTheSameRestingPlaceAndPaysByIt) {
  // Both runs need the same seed and the same starting angle, or their resting places could not be
  // compared. They are set after the panel has opened, just before the press.
  auto spinFrom100 = [this](const std::string& day) {
    Start(day);
    OpenPanel();
    Steps(90);
    Wheel().SetSpinerAngle(100);
    engine::Random::Seed(5);
    return SpinToRest();
  };
  const int turning = spinFrom100("2024-03-01T10:00:00");
  // Copied now, because the next Start destroys this scene and its spin state.
  const float rest = Spin().restAngle;
  ASSERT_GT(turning, 4 * 60);

  // Written through the store of the run still open; the new Start opens the same file and finds
  // the setting there. It starts on the next day because this one has been paid.
  engine::Prefs::SetString(PlaySettings::kReducedMotionKey, "1");
  Start("2024-03-02T10:00:00");
  OpenPanel();
  Steps(90);
  Wheel().SetSpinerAngle(100);
  engine::Random::Seed(5);
  engine::GameObject& button = Wheel().spinerButton->gameObject();
  ASSERT_TRUE(testsupport::Tap(*scene_, button));
  const engine::Image& disc = *Wheel().spiner->GetComponent<engine::Image>();
  int frames = 0, moves = 0;
  float faintest = 1, last = Angle();
  // Steps by hand instead of through SpinToRest, to watch the disc's opacity and count the frames
  // in which its angle changed.
  while (Wheel().currentState != Wheel().stateReward && frames < 60 * 30) {
    scene_->Step(kFrame);
    ++frames;
    faintest = std::min(faintest, disc.color.a);
    if (std::fabs(std::remainder(Angle() - last, 360.f)) > 1e-3f) ++moves;
    last = Angle();
  }
  // Against the more than four seconds that the turning spin took above.
  EXPECT_LE(frames * kFrame, 0.5f);
  EXPECT_EQ(Spin().restAngle, rest) << "the same push rests at the same place";
  EXPECT_NEAR(Angle(), rest, 1e-3);
  EXPECT_EQ(moves, 1) << "one step to its place, unseen";
  EXPECT_LT(faintest, 0.05f);
  EXPECT_FLOAT_EQ(disc.color.a, 1.f);
  Steps(10);
  const auto coins = RewardState::CoinsForAngle(Reward().finalAngle);
  ASSERT_TRUE(coins.has_value());
  EXPECT_EQ(Reward().reward, *coins);
}

}  // namespace

// Each amount drawn on the disc is the one paid when the disc rests with it
// under the pointer, and the close button looks pressable only once it is.
TEST_F(WheelTest, TheAmountUnderThePointerIsTheAmountPaid) {
  Start("2024-02-14T10:00:00");
  engine::GameObject& disc = *Wheel().spiner;
  const engine::Vec3 pointer = Obj("wheelPointer").transform().position();
  std::vector<engine::Text*> amounts;
  // Collects the amounts by their numbered names and stops at the first number that has no object.
  for (int i = 0; engine::GameObject* a = disc.FindChild("wheelAmount" + std::to_string(i)); ++i)
    amounts.push_back(a->GetComponent<engine::Text>());
  const auto sectors = RewardState::Sectors();
  ASSERT_EQ(amounts.size(), 10u) << "one for each resting place";
  for (const RewardState::Sector& s : sectors) {
    // No frame runs before the checks below, so SetSpinerAngle itself has to turn the amounts
    // upright.
    Wheel().SetSpinerAngle(s.angle);
    const engine::Text* nearest = nullptr;
    float best = 1e9f;
    for (engine::Text* t : amounts) {
      // Distance in the world, after the disc's rotation, so the nearest amount is the one a
      // player sees at the pointer.
      const float d = engine::Vec3::Distance(t->gameObject().transform().position(), pointer);
      if (d < best) best = d, nearest = t;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->text, engine::ToPersianDigits(*RewardState::CoinsForAngle(static_cast<int32_t>(s.angle)))) << s.angle;
    EXPECT_NEAR(nearest->gameObject().transform().position().x, pointer.x, 1e-3) << "right under it";
    EXPECT_NEAR(std::fmod(nearest->gameObject().transform().eulerAngles().z + 360, 360), 0, 0.5f) << "upright there";
  }
  // Upright between the places too, once a frame has passed.
  disc.transform().localEulerAngles.z = 123.4f;
  Steps(1);
  for (engine::Text* t : amounts)
    EXPECT_NEAR(std::remainder(t->gameObject().transform().eulerAngles().z, 360.f), 0, 1e-3) << engine::ToUtf8(t->text);
  // Puts the disc back to 0 after the trial angles, before the real spin.
  Wheel().SetSpinerAngle(0);

  engine::Image& close = *Wheel().startLevel->gameObject().GetComponent<engine::Image>();
  OpenPanel();
  Steps(2);
  EXPECT_LT(close.color.a, 0.5f) << "dimmed while it does nothing";
  SpinToRest();
  Steps(2);
  EXPECT_TRUE(Wheel().startLevel->interactable);
  EXPECT_EQ(close.color.a, 1);
  ASSERT_NE(Wheel().wheelWon, nullptr);
  EXPECT_TRUE(Wheel().wheelWon->activeInHierarchy());
  EXPECT_EQ(Wheel().textWheelWon->text, u"+" + engine::ToPersianDigits(Reward().reward)) << "the amount won is shown";
}

// The card's picture leaves a margin: what is laid on the page must stay on
// the card, and the coin total must read on its cream.
TEST_F(WheelTest, TheCoinTotalAndTheButtonsLieInsideTheCard) {
  Start("2024-02-14T10:00:00");
  OpenPanel();
  // Lets the page finish sliding in; measured earlier, it would not yet be in its place.
  Steps(70);
  engine::GameObject& page = Obj(wheel_panel::kPageName);
  ScreenBox card = ScreenRect(page);
  // The picture's border: 60 of its 1000 units at the sides, 68 of 1500 at
  // top and bottom (the teal rim and the shadow around the cream).
  const float sx = card.Width() / 1000, sy = card.Height() / 1500;
  card.x0 += 60 * sx, card.x1 -= 60 * sx, card.y0 += 68 * sy, card.y1 -= 68 * sy;
  engine::GameObject& total = Wheel().textScore->gameObject();  // the level page has a "textScore" too
  // ScreenRect works from size and transform alone, so the "nextSpin" line can be measured
  // although it is still hidden.
  for (engine::GameObject* obj : {&total, &Obj("coinIconWheel"), &Obj("startLevel"), &Obj("spinerButton"),
                                  &Obj("wheelPointer"), &Obj("nextSpin")}) {
    const ScreenBox box = ScreenRect(*obj);
    EXPECT_TRUE(box.Inside(card)) << obj->name << " " << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1;
  }
  EXPECT_FALSE(ScreenRect(total).Overlaps(ScreenRect(Obj("wheelPointer"))));
  EXPECT_FALSE(ScreenRect(Obj("coinIconWheel")).Overlaps(ScreenRect(Obj("wheelPointer"))));
  EXPECT_FALSE(ScreenRect(Obj("nextSpin")).Overlaps(ScreenRect(Obj("spinerButton"))));
  // Dark ink on the light card.
  const engine::Color ink = Wheel().textScore->color;
  // A weighted sum of the channels that gives brightness, from 0 for black to 1 for white; green
  // counts most.
  EXPECT_LT(0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b, 0.4f);
}

TEST_F(WheelTest, TheNextSpinIsToldInHoursInPersianDigits) {
  struct Case {
    int hour, minute, second;
    std::u16string when;
  };
  // The time left until midnight is rounded up to whole hours: 13.5 hours at 10:30 read as 14, and
  // 1 hour and 1 second as 2. Exactly one hour still reads as 1, and anything shorter gets its own
  // wording.
  for (const Case& c : {Case{10, 0, 0, u"۱۴ ساعت دیگر"}, Case{10, 30, 0, u"۱۴ ساعت دیگر"},
                        Case{0, 0, 1, u"۲۴ ساعت دیگر"}, Case{22, 59, 59, u"۲ ساعت دیگر"},
                        Case{23, 0, 0, u"۱ ساعت دیگر"}, Case{23, 0, 1, u"کمتر از یک ساعت دیگر"},
                        Case{23, 59, 59, u"کمتر از یک ساعت دیگر"}})
    EXPECT_EQ(WheelOfLuck::NextSpinText(c.hour, c.minute, c.second), u"گردونهٔ بعدی: " + c.when)
        << c.hour << ":" << c.minute << ":" << c.second;
}

// The menu's wheel button opens the panel again after today's spin: the spin
// button does nothing, and the page says when the next spin comes.
TEST_F(WheelTest, ReopenedAfterTodaysSpinThePageSaysWhenTheNextComes) {
  Start("2024-02-14T10:00:00");
  OpenPanel();
  EXPECT_FALSE(Obj("nextSpin").activeInHierarchy()) << "not before the spin";
  SpinToRest();
  Steps(60 * 5);  // the panel closes 4 s after the payout
  ASSERT_FALSE(Obj(wheel_panel::kPanelName).activeSelf());
  const float angle = Angle();
  const int32_t coins = Controller().coin;

  ASSERT_TRUE(testsupport::Tap(*scene_, Obj("buttonCoinFree")));
  Steps(70);
  ASSERT_TRUE(Obj(wheel_panel::kPanelName).activeSelf());
  // The text on the page has been shaped for display, so the expected sentence goes through
  // ShapePersian before the two are compared.
  ASSERT_TRUE(Obj("nextSpin").activeInHierarchy());
  // About 10:00:12 by now.
  EXPECT_EQ(Obj("textNextSpin").GetComponent<engine::Text>()->text,
            engine::ShapePersian(u"گردونهٔ بعدی: ۱۴ ساعت دیگر"));
  engine::Image& spinImage = *Wheel().spinerButton->gameObject().GetComponent<engine::Image>();
  EXPECT_LT(spinImage.color.a, 0.5f) << "the spin button looks spent";

  log_.lines.clear();
  // The result of the tap is ignored: what counts is that it starts no spin and makes the line
  // grow.
  testsupport::Tap(*scene_, Wheel().spinerButton->gameObject());
  EXPECT_GT(Obj("nextSpin").transform().localScale.x, 1.05f) << "the line is pointed out";
  // Six seconds are enough for a whole spin, so one started by mistake would have changed the
  // angle, the coins or the log.
  Steps(60 * 6);
  EXPECT_EQ(Wheel().currentState, Wheel().stateReward);
  EXPECT_EQ(Angle(), angle);
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
  // The growth is a passing pulse, and the line must return to its own size.
  EXPECT_NEAR(Obj("nextSpin").transform().localScale.x, 1, 1e-3);

  // A start the same day shows it at once.
  Start("2024-02-14T23:30:00");
  ASSERT_TRUE(Wheel().isSave);
  OpenPanel();
  Steps(70);
  EXPECT_EQ(Obj("textNextSpin").GetComponent<engine::Text>()->text,
            engine::ShapePersian(u"گردونهٔ بعدی: کمتر از یک ساعت دیگر"));
}

// A game left running into the next day offers that day's spin, as a start
// on that day does.
TEST_F(WheelTest, ARunThatGoesOnIntoTheNextDayOpensTheWheelAgain) {
  Start("2024-02-14T23:59:00");
  OpenPanel();
  SpinToRest();
  const int32_t first = Controller().coin;
  // The panel closes four seconds after the payout, and has to be out of the way before the menu
  // button can be pressed.
  Steps(60 * 5);
  // Midnight passes while the panel is closed.
  engine::Clock::Set(*engine::Clock::ParseIso("2024-02-15T00:00:30"));
  // No frame has run since the clock moved, so the flag still stands for yesterday's spin. Opening
  // the panel from the menu has to notice the new day and clear it.
  ASSERT_TRUE(Wheel().isSave);
  ASSERT_TRUE(testsupport::Tap(*scene_, Obj("buttonCoinFree")));
  Steps(70);
  EXPECT_FALSE(Wheel().isSave);
  EXPECT_FALSE(Obj("nextSpin").activeInHierarchy());
  EXPECT_TRUE(log_.Has("A new day: the wheel can be spun again"));
  SpinToRest();
  EXPECT_EQ(Controller().coin, first + Reward().reward);
  // Day 46 has replaced day 45, as it does when the game is started anew on the next day.
  EXPECT_EQ(StoredProfile(), (ProfileItems{{"46", 46}}));
  EXPECT_TRUE(Wheel().isSave);
}
