/*
 * Drives swipes across the letter tray frame by frame and checks what the player would see: the
 * letters taken, the label, the colours and the line. The fixture stores progress, a test then
 * opens its pack, and Drag leaves the finger down so that a swipe can be looked at midway. Release
 * has the word judged, and the frames stepped after it let the reset clear the tray. The last two
 * tests call the curve functions directly, without a scene.
 */
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/play/Curver.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SavedWords.h"
#include "tests/play/PlayFixture.h"

namespace {

// The label's background at rest, 139, 69 and 19 out of 255. A repeated word leaves it unchanged.
constexpr engine::Color kBrown{0.54509807f, 0.27058825f, 0.07450981f, 1};

// Level 1: the tray holds ا ب ر ا (two alefs).
class SwipeTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Has to be stored before Play, since the scene opens the stored level; PackWith puts the
    // level under test at index 1.
    SaveProgress(1, 100);
  }
  // Tray indices are 0 ا, 1 ب, 2 ر, 3 ا, so path {1, 0, 2} spells بار and {2, 0} the bonus word
  // را.
  void PlayAlefs() { Play(PackWith(MakeLevel(u"ابرا", {u"بار", u"ابر", u"ربا"}, {u"را"}))); }
  engine::Color Background() { return Controller().backWordText->color; }
};

TEST_F(SwipeTest, GoingBackOntoThePreviousLetterDropsTheLastOne) {
  PlayAlefs();
  Drag({0});
  // Held on one letter: it is taken once, and the finger keeps a trailing point.
  EXPECT_EQ(Selected(), u"ا");
  EXPECT_EQ(Line().numberOfLetterClicked, 1);
  EXPECT_EQ(Line().points.size(), 2u);
  // There was no Release, so this presses letter 0 while it is already taken; it must not be added
  // twice.
  Drag({0, 1, 2});
  ASSERT_EQ(Selected(), u"ابر");
  EXPECT_EQ(Controller().wordTxet->text, engine::ShapePersian(u"ابر"));
  Hold(TrayLetter(1).transform().position());
  EXPECT_EQ(Selected(), u"اب");
  EXPECT_FALSE(LetterAt(2).IsClicked);
  EXPECT_TRUE(LetterAt(1).IsClicked);
  EXPECT_EQ(Line().numberOfLetterClicked, 2);
  // Shaped text runs backwards, so its first character stands for the last letter. The expected
  // label is the three-letter shaping with ر cut off, not a new shaping of اب.
  EXPECT_EQ(Controller().wordTxet->text, engine::ShapePersian(u"ابر").substr(1));
  Steps(8);
  EXPECT_FLOAT_EQ(TrayLetter(2).transform().localScale.x, 0.2f);  // the dropped letter is back at rest
  EXPECT_FLOAT_EQ(TrayLetter(1).transform().localScale.x, 0.4f);
  // Back onto the dropped letter: taken again.
  Hold(TrayLetter(2).transform().position());
  EXPECT_EQ(Selected(), u"ابر");
  EXPECT_TRUE(LetterAt(2).IsClicked);
  Release();
  // The reset follows 0.1 s after the release, which is 6 frames; the seventh sees label and line
  // cleared. The letters' scales get six more frames to settle.
  Steps(7);
  EXPECT_TRUE(Controller().wordTxet->text.empty());
  EXPECT_EQ(Background(), kBrown);
  EXPECT_FALSE(Controller().verticalLayoutGroup->enabled);
  EXPECT_TRUE(Line().points.empty());
  EXPECT_EQ(LineDrawing().positionCount(), 0);
  Steps(6);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(TrayLetter(i).transform().localScale.x, 0.2f) << i;
    EXPECT_FALSE(LetterAt(i).IsClicked) << i;
  }
}

TEST_F(SwipeTest, WithTwoEqualLettersTheLastSelectedIsDropped) {
  PlayAlefs();
  // Letters 0 and 3 are both ا, so the character alone does not tell which was dropped; the
  // IsClicked flags and the line's points do.
  Drag({0, 1, 3});
  ASSERT_EQ(Selected(), u"ابا");
  Hold(TrayLetter(1).transform().position());
  EXPECT_EQ(Selected(), u"اب");
  EXPECT_TRUE(LetterAt(0).IsClicked);
  EXPECT_FALSE(LetterAt(3).IsClicked);
  ASSERT_EQ(Line().numberOfLetterClicked, 2);
  EXPECT_EQ(Line().points[0], TrayLetter(0).transform().position());
  EXPECT_EQ(Line().points[1], TrayLetter(1).transform().position());
}

TEST_F(SwipeTest, EachOutcomeColoursTheLineAndTheLabel) {
  PlayAlefs();
  struct Step {
    std::vector<int> path;
    engine::Color line;
    engine::Color background;
  };
  // The rows share one game and depend on their order: the second repeats the بار found by the
  // first, and the last repeats the را found by the third.
  const Step steps[] = {
      {{1, 0, 2}, {0, 1, 0, 1}, {0, 1, 0, 1}},  // a new level word
      {{1, 0, 2}, {1, 1, 1, 1}, kBrown},        // found before: row 0 holds it, nothing turns red
      {{2, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}},     // a new extra word
      {{0, 2}, {1, 0, 0, 1}, {1, 0, 0, 1}},     // nothing of this level
      {{2, 0}, {1, 1, 1, 1}, kBrown},           // the extra word again: a repeat, not a non-word
  };
  int n = 0;
  for (const Step& s : steps) {
    Drag(s.path);
    EXPECT_EQ(LineDrawing().startColor(), engine::Color(1, 1, 1, 1)) << n;  // white while held
    Release();
    EXPECT_EQ(LineDrawing().startColor(), s.line) << n;
    EXPECT_EQ(LineDrawing().endColor(), s.line) << n;
    EXPECT_EQ(Background(), s.background) << n;
    Steps(12);
    ++n;
  }
}

TEST_F(SwipeTest, ATapOnEmptySpaceChecksTheEmptyWordAndDrawsNothing) {
  PlayAlefs();
  // This point lies above the tray, so no letter is taken, yet the release still judges the empty
  // word and turns the label red.
  Hold({0, 2, 0}, true);
  EXPECT_TRUE(Line().points.empty());
  Release();
  EXPECT_EQ(Background(), engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(Line().points.empty());
  EXPECT_EQ(LineDrawing().positionCount(), 0);
  EXPECT_FALSE(SavedWords::LoadWordLevel().has_value());
}

TEST_F(SwipeTest, TheLineFollowsASmoothCurveThroughTheLetters) {
  PlayAlefs();
  Drag({0, 1, 2});
  // Three letter points and the finger's: (4 + 2) × 10 curve points.
  ASSERT_EQ(Line().points.size(), 4u);
  EXPECT_EQ(LineDrawing().positionCount(), 60);
  const engine::Vec3 end = LineDrawing().GetPosition(59);
  EXPECT_LT(engine::Vec3::Distance(end, Line().points.back()), 1e-4f);
}

TEST_F(SwipeTest, OnTheFirstLevelTheTrayTakesTouchOnlyWhileTheTutorialAllows) {
  // Replaces the level 1 progress from SetUp with a default record, so play starts on level 0,
  // PackWith's own باد, and not on the level passed in here.
  SaveDataLevel::SaveLevelData(DataLevelModel{});
  Play(PackWith(MakeLevel(u"ابر", {u"بار"})));
  ASSERT_EQ(Controller().levelNumber, 0);
  Tutorial().showTutorial = false;
  Drag({0, 1, 2});
  EXPECT_EQ(Selected(), u"");
  Release();
  Steps(12);
  Tutorial().showTutorial = true;
  // In the tray of باد letter 1 is ا and letter 0 is ب, hence اب.
  Drag({1, 0});
  EXPECT_EQ(Selected(), u"اب");
}

TEST(CurverTest, TwoControlPointsGiveFortyPointsEndingOnTheSecond) {
  const std::vector<engine::Vec3> two{{0, 0, 0}, {2, 1, 0}};
  const auto curve = Curver::MakeSmoothCurve(two, 10);
  ASSERT_EQ(curve.size(), 40u);
  EXPECT_EQ(curve.back(), two[1]);
  // A straight pair gives a straight curve that starts past the first point.
  for (const auto& p : curve) EXPECT_NEAR(p.y, p.x / 2, 1e-5);
  EXPECT_GT(curve.front().x, 0);
  // The count is (points + 2) × 10: two points give 40, three give 50. A single point comes back
  // unchanged.
  EXPECT_EQ(Curver::MakeSmoothCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 10).size(), 50u);
  const std::vector<engine::Vec3> single{{3, 4, 0}};
  EXPECT_EQ(Curver::MakeSmoothCurve(single, 10), single);
}

TEST(CurverTest, AClosedPathWrapsItsEnds) {
  const std::vector<engine::Vec3> loop{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
  // One control point is added at each end. When the first and last points coincide, the added
  // ones are the neighbours across the join, so the curve passes smoothly through it.
  const auto e = Curver::PathControlPointGenerator(loop);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0], loop[2]);
  EXPECT_EQ(e[5], loop[1]);
  const auto open = Curver::PathControlPointGenerator({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // An open path is extended by mirroring its end segments: (0,0) - (1,0) gives (-1,0), and (1,1)
  // + (0,1) gives (1,2).
  EXPECT_EQ(open[0], engine::Vec3(-1, 0, 0));
  EXPECT_EQ(open[4], engine::Vec3(1, 2, 0));
}

}  // namespace
