/*
 * Opens levels with trays of different sizes and checks where the letters stand, how they are set
 * up and how the move button deals them again. Each test goes through PlayLevelOne, which stores
 * the progress, starts the scene and opens the level. Positions are then read from the letters
 * themselves and, in some tests, compared with the list the level creator recorded.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "game/play/LevelCreator.h"
#include "game/save/SaveDataLevel.h"
#include "tests/play/PlayFixture.h"

namespace {

class TrayTest : public PlayFixture {
 protected:
  // The tray's letters also serve as the only board word, so the tray can spell it whatever
  // letters a test picks.
  void PlayLevelOne(const std::u16string& letters) {
    SaveProgress(1, 100);
    Play(PackWith(MakeLevel(letters, {letters})));
  }
  // Returns the creator's own list, not a copy; a test that needs the positions from before a
  // shuffle has to copy them first.
  std::vector<engine::Vec2>& Recorded() { return Linker().levelCreator->posLetterInTary; }
};

TEST_F(TrayTest, ThreeLettersStandAtTheirThreePointsInOrder) {
  PlayLevelOne(u"کتب");
  ASSERT_EQ(Controller().listOfLetterInScene.size(), 3u);
  // Top, lower right, lower left.
  const engine::Vec2 want[] = {{0, -1.2f}, {1.3f, -2.6f}, {-1.3f, -2.6f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TrayLetter(i).transform().position(), engine::Vec3(want[i])) << i;
    EXPECT_EQ(LetterAt(i).id, i);
    EXPECT_TRUE(LetterAt(i).haveLetter);
    EXPECT_EQ(TrayLetter(i).tag, "Letter");
    EXPECT_EQ(Recorded().at(static_cast<size_t>(i)), want[i]) << i;
  }
  EXPECT_EQ(Recorded().size(), 3u);
  EXPECT_EQ(LetterAt(1).myletter, u'ت');
  // The sprite name ends in the letter's Unicode code point in hex: ت is U+062A.
  EXPECT_EQ(TrayLetter(1).GetComponent<engine::SpriteRenderer>()->sprite.name, "letter_062A");
}

struct ShapeCase {
  std::u16string letters;
  std::vector<engine::Vec2> rounded;  // to four places
};

class TrayShapeTest : public TrayTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TrayShapeTest, LettersStandWhereTheShapePutsThem) {
  PlayLevelOne(GetParam().letters);
  const auto& want = GetParam().rounded;
  ASSERT_EQ(Controller().listOfLetterInScene.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const engine::Vec3 p = TrayLetter(static_cast<int>(i)).transform().position();
    // Rounding to four places can be off by 0.00005; the rest leaves room for float error.
    EXPECT_NEAR(p.x, want[i].x, 0.00006) << i;
    EXPECT_NEAR(p.y, want[i].y, 0.00006) << i;
  }
}

// Five and six letters go round a circle of radius 1.5 in steps of one radian: the second of five
// is at x = 1.5 × cos 1 = 0.8105. The fifth of five stands 0.7 to the right of its place on that
// circle. Seven and eight are spaced evenly on radius 1.55, by 360/7 and 45 degrees. Four form a
// diamond, in the order top, right, left, bottom.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TrayShapeTest,
    ::testing::Values(
        ShapeCase{u"ابتدر", {{1.5f, -2.6f}, {0.8105f, -1.3378f}, {-0.6242f, -1.2361f}, {-1.485f, -2.3883f},
                             {-0.2805f, -3.7352f}}},
        ShapeCase{u"ابتدرس",
                  {{1.5f, -2.35f}, {0.8105f, -1.0878f}, {-0.6242f, -0.9861f}, {-1.485f, -2.1383f},
                   {-0.9805f, -3.4852f}, {0.4255f, -3.7884f}}},
        ShapeCase{u"ابتدرسک",
                  {{1.55f, -2.4f}, {0.9664f, -1.1882f}, {-0.3449f, -0.8889f}, {-1.3965f, -1.7275f},
                   {-1.3965f, -3.0725f}, {-0.3449f, -3.9111f}, {0.9664f, -3.6118f}}},
        ShapeCase{u"ابتدرسکم",
                  {{1.55f, -2.4f}, {1.096f, -1.304f}, {0, -0.85f}, {-1.096f, -1.304f}, {-1.55f, -2.4f},
                   {-1.096f, -3.496f}, {0, -3.95f}, {1.096f, -3.496f}}},
        ShapeCase{u"ابتد", {{0, -1.2f}, {1.35f, -2.4f}, {-1.35f, -2.4f}, {0, -3.6f}}}));

TEST_F(TrayTest, NineLettersBuildNoTray) {
  // A tray holds 3 to 8 letters. This level is the last in its pack, so there is no later one to
  // play instead.
  PlayLevelOne(u"ابتدرسکمن");
  EXPECT_TRUE(Controller().listOfLetterInScene.empty());
  EXPECT_TRUE(scene_->FindWithTag("Letter").empty());
}

TEST_F(TrayTest, AlefMaddaShowsAsAlefAndOnlyTheWorkingCopyChanges) {
  PlayLevelOne(u"آبت");
  EXPECT_EQ(LetterAt(0).myletter, u'ا');
  EXPECT_EQ(Controller().data[1]->stagesLetter[0], u'ا');
  // The level as read from the file keeps its آ; only the controller's copy is rewritten.
  EXPECT_EQ(FileLevel(1)->stagesLetter[0], u'آ');
  EXPECT_EQ(TrayLetter(0).GetComponent<engine::SpriteRenderer>()->sprite.name, "letter_0627");
}

TEST_F(TrayTest, TheMoveButtonDealsEveryPositionOnceAndSpinsEachLetterThreeTurns) {
  // A fixed seed makes the deal the same on every run.
  engine::Random::Seed(7);
  PlayLevelOne(u"ابتدرسکم");
  const std::vector<engine::Vec2> before = Recorded();
  Click("moveButton");
  Steps(3);
  // Gathered on the spot first.
  const engine::Vec3 spot = Controller().point->transform().position();
  for (int i = 0; i < 8; ++i) EXPECT_LT(engine::Vec3::Distance(TrayLetter(i).transform().position(), spot), 1.6f);
  // Enough for the gather and wait of about 12 frames and the spin of 1080 / 2000 = 0.54 s, about
  // 33 frames.
  Steps(60);
  // Each letter must claim a position no earlier letter has claimed, so eight matches over eight
  // positions prove that none is used twice.
  std::vector<bool> used(before.size(), false);
  for (int i = 0; i < 8; ++i) {
    const engine::Vec2 at = TrayLetter(i).transform().position().xy();
    bool matched = false;
    for (size_t k = 0; k < before.size(); ++k)
      if (!used[k] && (at - before[k]).Length() < 1e-4f) used[k] = matched = true;
    EXPECT_TRUE(matched) << "letter " << i << " stands on no free tray position";
    // The angle is not wrapped: three full turns read as 1080, not 0.
    EXPECT_NEAR(TrayLetter(i).transform().localEulerAngles.z, 1080, 1e-3) << i;
  }
}

TEST_F(TrayTest, TheSpinRunsAtTwoThousandDegreesPerSecond) {
  PlayLevelOne(u"ابت");
  Click("moveButton");
  Steps(12 + 18);  // the gather and the wait, then 0.3 s of 0.54 s
  const float midway = TrayLetter(0).transform().localEulerAngles.z;
  // 0.3 s at 2000 degrees per second is 600; at about 33 degrees a frame, the bounds allow a few
  // frames either way.
  EXPECT_GT(midway, 450);
  EXPECT_LT(midway, 800);
  // Now 36 frames, or 0.6 s, into the spin: past its 0.54 s, so the angle must have stopped at
  // 1080.
  Steps(18);
  EXPECT_NEAR(TrayLetter(0).transform().localEulerAngles.z, 1080, 1e-3);
}

}  // namespace
