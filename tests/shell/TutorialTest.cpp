#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/Physics2D.h"
#include "game/shell/ButtonSetting.h"
#include "tests/shell/ShellFixture.h"

namespace {

const char* const kGuides[] = {"pageWelcomeOne", "tutorialWord", "tutorialBankWord", "diplayeButtonHelpeTutorialHint",
                               "diplayeButtonHelpeTutorialMove"};

class TutorialTest : public ShellFixture {
 protected:
  std::set<std::string> GuidesShown() {
    std::set<std::string> shown;
    for (const char* name : kGuides)
      if (Active(name)) shown.insert(name);
    return shown;
  }
  bool TrayTakesTouch() {
    for (engine::GameObject* letter : Controller().listOfLetterInScene)
      if (auto* area = letter->GetComponent<engine::BoxCollider2D>(); area && !area->enabled) return false;
    return true;
  }
  ButtonSetting& Settings() { return *Linker().buttonSetting; }
};

TEST_F(TutorialTest, EachGuideShowsOnItsLevelAndNoneElsewhere) {
  for (int level = 0; level <= 10; ++level) {
    SCOPED_TRACE(level);
    StartOn(level, 11);
    Click("buttonLevel");
    Seconds(3.5f);
    std::set<std::string> want;
    if (level == 0) want = {"pageWelcomeOne"};
    if (level == 4) want = {"diplayeButtonHelpeTutorialHint"};
    if (level == 5) want = {"diplayeButtonHelpeTutorialMove"};
    if (level == 9) want = {"tutorialBankWord"};
    EXPECT_EQ(GuidesShown(), want);
    EXPECT_EQ(Active("panleTutorial"), !want.empty());
    EXPECT_EQ(Tutorial().showHint, level == 4);
    EXPECT_EQ(Tutorial().showMove, level == 5);
    EXPECT_EQ(Tutorial().showTutorial, level != 9);
    EXPECT_EQ(TrayTakesTouch(), level != 4 && level != 5);
  }
}

TEST_F(TutorialTest, ReachedAsTheNextLevelTheHelpsShowButTheWelcomeOnlyOnNine) {
  struct Case {
    int from;
    const char* guide;  // nullptr: none
  };
  for (const Case& c : {Case{0, nullptr}, Case{3, "diplayeButtonHelpeTutorialHint"},
                        Case{4, "diplayeButtonHelpeTutorialMove"}, Case{8, "tutorialBankWord"}}) {
    SCOPED_TRACE(c.from);
    StartOn(c.from, 11);
    Click("buttonLevel");
    Seconds(3.5f);
    Tutorial().ClosePageTutorial();  // whatever the opened level showed
    Seconds(1.5f);
    WinCurrent();
    Click("buttonNextLevel");
    Seconds(1.1f + 3.5f);
    ASSERT_EQ(Controller().levelNumber, c.from + 1);
    std::set<std::string> want;
    if (c.guide) want = {c.guide};
    EXPECT_EQ(GuidesShown(), want);
  }
}

// Level 0 played as a new player plays it: the welcome, page two with the
// demonstration, the first word, its page closed, the last word and the win.
TEST_F(TutorialTest, TheFirstLevelGoesFromTheWelcomeToTheWin) {
  StartOn(0, 4);
  Click("buttonLevel");
  Seconds(2.5f);
  EXPECT_TRUE(Active("pageWelcomeOne"));
  EXPECT_TRUE(Active("ashighCharcter"));
  Steps(1);
  EXPECT_FALSE(Named("ashghe").activeSelf()) << "one owl at a time";
  EXPECT_FALSE(Named("buttonNextOne").activeSelf());
  EXPECT_FALSE(TrayLetter(2).activeSelf());  // the third letter waits
  EXPECT_FALSE(Settings().settingButton->activeSelf());
  EXPECT_TRUE(Tutorial().showTutorial);
  Seconds(1);
  ASSERT_TRUE(Active("buttonNextOne"));

  Click("buttonNextOne");
  Seconds(0.6f);
  EXPECT_TRUE(Tutorial().ShowingPageTwo());
  EXPECT_TRUE(Active("pageWelcomeTwo"));
  EXPECT_FALSE(Active("ashighCharcter"));
  EXPECT_FALSE(Named("pageWelcomeOne").activeSelf());
  // The hand's fingertip traces the first word ("اب": tray letters 1, then
  // 0) across its letters, in the order it is spelled, over and over.
  engine::GameObject& hand = Named("Hand");
  std::vector<int> touched;
  for (int f = 0; f < 60 * 4; ++f) {
    Steps(1);
    const engine::Vec3 tip = hand.transform().TransformPoint({-8, 70, 0});
    for (int i = 0; i < 2; ++i) {
      const engine::Vec3 d = TrayLetter(i).transform().position() - tip;
      if (d.x * d.x + d.y * d.y < 0.15f * 0.15f && (touched.empty() || touched.back() != i)) touched.push_back(i);
    }
  }
  ASSERT_GE(touched.size(), 3u) << "the hand moves across the letters";
  EXPECT_EQ(touched[0], 1);
  EXPECT_EQ(touched[1], 0);
  EXPECT_EQ(touched[2], 1);

  Swipe({1, 0});  // "اب", with the two letters on show
  EXPECT_EQ(Words().count, 1);
  EXPECT_TRUE(Active("tutorialWord"));
  EXPECT_FALSE(Named("Hand").activeSelf());
  EXPECT_FALSE(Named("pageWelcomeTwo").activeSelf());
  EXPECT_TRUE(TrayLetter(2).activeSelf());
  EXPECT_FALSE(Tutorial().showTutorial);
  EXPECT_FALSE(Tutorial().ShowingPageTwo());

  Swipe({0, 1, 2});  // no touch while the page is up
  EXPECT_EQ(Words().count, 1);

  Click("buttonCloseTutorialWord");
  EXPECT_TRUE(Tutorial().showTutorial);
  EXPECT_TRUE(Settings().settingButton->activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(Active("panleTutorial"));

  Swipe({0, 1, 2});  // "باد"
  Seconds(2);
  EXPECT_TRUE(Active("winPage"));
  EXPECT_EQ(Controller().coin, 110);
}

TEST_F(TutorialTest, PageTwoTurnedAfterAWordShowsTheThirdLetterAtOnce) {
  StartOn(0, 4);
  Click("buttonLevel");
  Seconds(0.5f);
  Swipe({1, 0});  // found before the welcome arrives
  Seconds(2.5f);
  EXPECT_TRUE(Active("pageWelcomeOne"));
  EXPECT_FALSE(TrayLetter(2).activeSelf());
  Seconds(1);
  // The found-word page came first and lies over the welcome: the player
  // closes it, then turns the welcome page.
  Click("buttonCloseTutorialWord");
  Click("buttonNextOne");
  EXPECT_TRUE(TrayLetter(2).activeSelf());
}

// A player who found "اب" and quit comes back: welcome page one hides the
// third letter again, and the hint button (with coins or without) closes the
// page. The letter must come back: the word left needs it.
class TutorialRestartTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialRestartTest, AHintOnPageOneGivesBackTheThirdLetter) {
  const int coins = GetParam();
  StartOn(0, 4, coins);
  Click("buttonLevel");
  Seconds(0.5f);
  Swipe({1, 0});
  ASSERT_EQ(Words().count, 1);
  Restart();
  Click("buttonLevel");
  Seconds(2.5f);
  ASSERT_TRUE(Active("pageWelcomeOne"));
  EXPECT_FALSE(TrayLetter(2).activeSelf());
  Click("hintButton");
  if (coins < 45) Click("buttonCloseLowCoin");
  EXPECT_TRUE(TrayLetter(2).activeSelf());
  EXPECT_TRUE(Tutorial().showTutorial);
  Seconds(0.6f);
  EXPECT_TRUE(GuidesShown().empty());
  EXPECT_TRUE(TrayLetter(2).activeSelf());
  Swipe({0, 1, 2});  // "باد"
  Seconds(1);
  EXPECT_TRUE(Active("winPage"));
}

INSTANTIATE_TEST_SUITE_P(Coins, TutorialRestartTest, ::testing::Values(100, 20));

// The same return, the welcome turned: page two and its hand go with the
// last word, and nothing of the tutorial lies over the win page or the next
// level.
TEST_F(TutorialTest, AfterARestartPageTwoGoesWithTheLastWord) {
  StartOn(0, 4);
  Click("buttonLevel");
  Seconds(0.5f);
  Swipe({1, 0});
  Restart();
  Click("buttonLevel");
  Seconds(3.5f);
  Click("buttonNextOne");
  Seconds(1);
  ASSERT_TRUE(Active("pageWelcomeTwo"));
  EXPECT_TRUE(TrayLetter(2).activeSelf());
  EXPECT_TRUE(Active("Hand"));
  Swipe({0, 1, 2});
  EXPECT_FALSE(Active("pageWelcomeTwo"));
  EXPECT_FALSE(Active("Hand"));
  EXPECT_FALSE(Active("panleTutorial"));
  EXPECT_TRUE(Settings().settingButton->activeSelf());
  Seconds(1);
  ASSERT_TRUE(Active("winPage"));
  Click("buttonNextLevel");
  Seconds(1.1f + 3);
  ASSERT_EQ(Controller().levelNumber, 1);
  EXPECT_TRUE(GuidesShown().empty());
  EXPECT_FALSE(Active("panleTutorial"));
  EXPECT_FALSE(Active("Hand"));
}

// "باد" found before the welcome arrives; the welcome then hides the third
// letter and the found-word page is closed over it. "اب" wins under page
// one: the page goes with the win.
TEST_F(TutorialTest, TheLastWordFoundUnderPageOneClosesIt) {
  StartOn(0, 4);
  Click("buttonLevel");
  Seconds(0.5f);
  Swipe({0, 1, 2});
  Seconds(3.5f);
  ASSERT_TRUE(Active("pageWelcomeOne"));
  Click("buttonCloseTutorialWord");
  EXPECT_TRUE(Active("pageWelcomeOne"));
  Swipe({1, 0});
  EXPECT_TRUE(GuidesShown().empty());
  EXPECT_FALSE(Active("panleTutorial"));
  EXPECT_TRUE(TrayLetter(2).activeSelf());
  EXPECT_TRUE(Settings().settingButton->activeSelf());
  Seconds(1);
  Click("buttonNextLevel");
}

// The helps' buttons used within the second before the help opens: the help
// does not open after all, and hides nothing.
TEST_F(TutorialTest, AHelpButtonUsedBeforeItsHelpOpensKeepsTheHelpAway) {
  struct Case {
    int level;
    const char* button;
  };
  for (const Case& c : {Case{4, "hintButton"}, Case{5, "moveButton"}}) {
    SCOPED_TRACE(c.level);
    StartOn(c.level, 11, 200);
    Click("buttonLevel");
    Seconds(0.3f);
    Click(c.button);
    Seconds(3);
    EXPECT_TRUE(GuidesShown().empty());
    EXPECT_FALSE(Active("panleTutorial"));
    EXPECT_FALSE(Tutorial().showHint);
    EXPECT_FALSE(Tutorial().showMove);
    EXPECT_TRUE(Active("hintButton"));
    EXPECT_TRUE(Active("moveButton"));
    EXPECT_TRUE(Active("settingButton"));
    EXPECT_TRUE(TrayTakesTouch());
    Click("settingButton");
    EXPECT_TRUE(Settings().onButton);
  }
}

// Back to the menu before a guide has opened: none opens over the menu, and
// opening the level again shows its guide as the first time.
TEST_F(TutorialTest, LeavingTheLevelBeforeItsGuideOpensKeepsTheMenuClear) {
  struct Case {
    int level;
    const char* guide;
  };
  for (const Case& c : {Case{0, "pageWelcomeOne"}, Case{4, "diplayeButtonHelpeTutorialHint"},
                        Case{5, "diplayeButtonHelpeTutorialMove"}, Case{9, "tutorialBankWord"}}) {
    SCOPED_TRACE(c.level);
    StartOn(c.level, 11);
    Click("buttonLevel");
    Steps(2);
    Settings().ExitLevel();  // the dialog, as its button in the toolbar opens it
    Click("buttonYesExitLevel");
    Seconds(3);
    EXPECT_TRUE(Active("pageSelectLevel"));
    EXPECT_TRUE(GuidesShown().empty());
    EXPECT_FALSE(Named("panleTutorial").activeSelf());
    Click("buttonLevel");
    Seconds(3);
    EXPECT_EQ(GuidesShown(), std::set<std::string>{c.guide});
  }
}

TEST_F(TutorialTest, FindingAWordElsewhereOnlyClearsTheFlags) {
  StartOn(1, 4);
  Click("buttonLevel");
  Seconds(3);
  Tutorial().ShowTutorialWord(1);
  EXPECT_FALSE(Tutorial().showTutorial);
  EXPECT_TRUE(GuidesShown().empty());
  EXPECT_FALSE(Active("panleTutorial"));
}

TEST_F(TutorialTest, TheHintHelpWaitsForTheHintButton) {
  StartOn(4, 11, 100);
  Click("buttonLevel");
  Seconds(2);
  EXPECT_FALSE(TrayTakesTouch());
  EXPECT_FALSE(Settings().moveButton->activeSelf());
  EXPECT_TRUE(Active("handTwo"));
  const float y = Named("handTwo").transform().position().y;
  Seconds(0.5f);
  EXPECT_NE(Named("handTwo").transform().position().y, y);  // bouncing

  Click("hintButton");
  EXPECT_FALSE(Tutorial().showHint);
  EXPECT_TRUE(Tutorial().showTutorial);
  EXPECT_TRUE(TrayTakesTouch());
  Seconds(0.6f);
  EXPECT_FALSE(Active("panleTutorial"));
  EXPECT_FALSE(Active("handTwo"));
}

TEST_F(TutorialTest, TheMoveHelpWaitsForTheMoveButton) {
  StartOn(5, 11);
  Click("buttonLevel");
  Seconds(2);
  EXPECT_FALSE(TrayTakesTouch());
  EXPECT_FALSE(Settings().hintButton->activeSelf());
  EXPECT_TRUE(Active("handOne"));

  Click("moveButton");
  EXPECT_FALSE(Tutorial().showMove);
  EXPECT_TRUE(TrayTakesTouch());
  EXPECT_FALSE(Named("handOne").activeSelf());
  EXPECT_TRUE(Settings().hintButton->activeSelf());
  Seconds(2);
  EXPECT_FALSE(Active("panleTutorial"));
}

TEST_F(TutorialTest, TheBankPageClosesThroughItsButton) {
  StartOn(9, 11);
  Click("buttonLevel");
  Seconds(3);
  ASSERT_TRUE(Active("tutorialBankWord"));
  EXPECT_FALSE(Tutorial().showTutorial);
  Click("buttonCloseTutorialBankWord");
  EXPECT_TRUE(Tutorial().showTutorial);
  Seconds(1.1f);
  EXPECT_FALSE(Active("panleTutorial"));
  EXPECT_LT(Named("tutorialBankWord").transform().localPosition.y, -1000);
}

}  // namespace
