#include "engine/gfx/Renderers.h"
#include "engine/ui/EventSystem.h"
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SavedWords.h"
#include "game/shell/AnimtionWin.h"
#include "game/shell/AudioGame.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

class LevelFlowTest : public ShellFixture {
 protected:
  AudioGame& Audio() { return *Linker().audioGame; }
  float FinalMessageScale() { return Named("massegeFinalLevel").transform().localScale.x; }
};

TEST_F(LevelFlowTest, TheMenuComesFirstAndItsButtonOpensTheStoredLevel) {
  StartOn(4, 10);
  EXPECT_TRUE(Active("pageSelectLevel"));
  EXPECT_FALSE(Active("pageGameLevel"));
  EXPECT_EQ(Flow().textBtnStart->text, u"۵ ﻪﻠﺣﺮﻣ");
  EXPECT_TRUE(Audio().audioSourceMainMeun->isPlaying());

  Click("buttonLevel");
  // The board's place as the opening sets it.
  EXPECT_FLOAT_EQ(Flow().boradWords->transform().localPosition.y, 120);
  Steps(1);
  EXPECT_TRUE(Active("pageGameLevel"));
  EXPECT_FALSE(Active("pageSelectLevel"));
  EXPECT_FALSE(Named("buttonLevel").activeSelf());
  EXPECT_FALSE(Named("buttonCoinFree").activeSelf());
  EXPECT_TRUE(Active("canvesButton"));
  EXPECT_TRUE(Active("canvesScroe"));
  EXPECT_TRUE(Controller().trayGame->activeSelf());
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 3u);
  EXPECT_EQ(Flow().level, 4);
  EXPECT_FALSE(Audio().audioSourceMainMeun->isPlaying());
  EXPECT_TRUE(Audio().audioGamePlay->isPlaying());
}

TEST_F(LevelFlowTest, OnlyAnOpeningAfterTheMenuRebuildsTheBoard) {
  auto found = std::make_shared<DataWords>();
  found->word = u"باد";
  found->showWord = true;
  found->levelNumber = 0;
  found->numberOfWords = 1;
  SavedWords::SaveWordLevel({found});
  StartOn(0, 4);
  ASSERT_TRUE(Row(0).isShowWord);  // restored when the scene started

  // The first opening uses the board built at start: a change made to it
  // since is still there.
  Row(0).isShowWord = false;
  Click("buttonLevel");
  Steps(1);
  EXPECT_FALSE(Row(0).isShowWord);

  // Back to the menu through the exit dialog, which clears the board. The
  // next opening builds the board again with what was found.
  Click("settingButton");
  Click("buttonExitLevel");
  Click("buttonYesExitLevel");
  Seconds(1);
  ASSERT_TRUE(Active("pageSelectLevel"));
  EXPECT_TRUE(Controller().cilckButtonClose);
  Click("buttonLevel");
  Steps(1);
  EXPECT_TRUE(Row(0).isShowWord);
  EXPECT_TRUE(Row(0).letters[0]->IsShowLetter);
  EXPECT_FALSE(Row(1).isShowWord);
  EXPECT_FALSE(Active("pageSelectLevel"));
  EXPECT_TRUE(Active("boradGame"));
}

TEST_F(LevelFlowTest, TheNextLevelIsBuiltOneSecondAfterTheButtonBehindTheClouds) {
  StartOn(0, 4);
  Click("buttonLevel");
  Steps(1);
  WinCurrent();
  Steps(30);
  ASSERT_TRUE(Active("winPage"));
  engine::GameObject& cloud = Named("cloud_0");
  const float cloudHome = cloud.transform().position().x;

  Click("buttonNextLevel");
  Seconds(0.95f);
  EXPECT_EQ(Controller().levelNumber, 0);
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 3u);
  EXPECT_TRUE(Active("canvasWinPage"));
  EXPECT_NEAR(cloud.transform().position().x, 0, 1e-3);  // the clouds cover the swap

  Seconds(0.1f);
  EXPECT_EQ(Controller().levelNumber, 1);
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 4u);
  EXPECT_EQ(Row(0).word, u"کتاب");
  EXPECT_FALSE(Row(0).isShowWord);
  EXPECT_FALSE(Active("canvasWinPage"));
  EXPECT_TRUE(Named("buttonCoinFree").activeSelf());
  EXPECT_EQ(Controller().textScore->text, u"۱۱۰");
  EXPECT_TRUE(Audio().audioGamePlay->isPlaying());

  Seconds(2);
  EXPECT_NEAR(cloud.transform().position().x, cloudHome, 1e-3);
}

TEST_F(LevelFlowTest, PastTheLastOfAHundredLevelsTheFinalMessageShows) {
  StartOn(98, 100);
  Click("buttonLevel");
  Steps(1);
  WinCurrent();
  Click("buttonNextLevel");
  Seconds(1.1f);
  ASSERT_EQ(Controller().levelNumber, 99);
  EXPECT_EQ(Row(0).word, u"کتاب");

  WinCurrent();
  Click("buttonNextLevel");
  Seconds(1.1f);
  EXPECT_EQ(Controller().levelNumber, 99);
  EXPECT_FLOAT_EQ(FinalMessageScale(), 1);
  // The finished level stays as it was behind the message.
  EXPECT_TRUE(Active("canvasWinPage"));
  EXPECT_EQ(Controller().listOfLetterInScene.size(), 4u);
  EXPECT_TRUE(Row(0).fillItem);
  EXPECT_TRUE(Named("buttonCoinFree").activeSelf());

  Click("buttonCloseFinalLevel");
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(FinalMessageScale(), 0);

  // The stored progress points past the last level: after a restart the
  // start button names the last stage and leads to the same message, more
  // slowly, and builds nothing; the coins won are on show.
  const int32_t coins = Controller().coin;
  Restart();
  EXPECT_EQ(Controller().levelNumber, 100);
  EXPECT_EQ(Flow().textBtnStart->text, u"۱۰۰ ﻪﻠﺣﺮﻣ");
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(coins));
  Click("buttonLevel");
  Seconds(0.5f);
  EXPECT_GT(FinalMessageScale(), 0.1f);
  EXPECT_LT(FinalMessageScale(), 1);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(FinalMessageScale(), 1);
  EXPECT_TRUE(Controller().listOfLetterInScene.empty());
  EXPECT_TRUE(Active("pageSelectLevel"));
}

TEST_F(LevelFlowTest, TheWinPaysTheBonusCoinAndTheCounterCountsUpWhenItLands) {
  StartOn(0, 4, 100);
  Click("buttonLevel");
  Steps(1);
  AnimtionWin& win = *Linker().animtionWin;
  WinCurrent();
  EXPECT_EQ(Controller().textRewardWin->text, u"+۱۰") << "the win page shows what the level paid";
  Seconds(1.15f);  // the finished board shows, then the card opens and the flight starts
  EXPECT_EQ(win.textNumberBonusCoin->text, u" ۱۰");
  // Frame by frame: the counter holds the old total until the coin lands,
  // then runs up through the amounts between, never back, to the new total.
  std::vector<int> shown;
  bool landedBeforeCounting = true;
  for (int f = 0; f < 60 * 2; ++f) {
    Steps(1);
    int value = 0;
    for (char16_t d : Controller().textScore->text) {
      ASSERT_TRUE(d >= 0x06F0 && d <= 0x06F9) << "Persian digits only";
      value = value * 10 + (d - 0x06F0);
    }
    if (value != 100 && win.CoinFlib->activeSelf()) landedBeforeCounting = false;
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  EXPECT_TRUE(landedBeforeCounting);
  ASSERT_GE(shown.size(), 4u) << "counted, not jumped";
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 110);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  Seconds(0.05f);
  EXPECT_EQ(Controller().textScore->text, u"۱۱۰");
  EXPECT_TRUE(win.textNumberBonusCoin->text.empty());
  EXPECT_FALSE(win.bonusCoinin->activeSelf());
  Seconds(0.1f);
  const engine::Vec3 start = win.posCoinStart->transform().position();
  EXPECT_FLOAT_EQ(win.bonusCoinin->transform().localPosition.x, start.x);
  EXPECT_FLOAT_EQ(win.bonusCoinin->transform().localPosition.y, start.y);
  // Put back on its marker, at the scale of the flight for the next win.
  EXPECT_NEAR(win.bonusCoinin->transform().position().x, start.x, 1e-4);
  EXPECT_FLOAT_EQ(win.bonusCoinin->transform().localScale.x, 0.8f);
}

}  // namespace

namespace {

// Every label on show whose text holds an ASCII digit, by object name.
std::vector<std::string> LatinDigitsOnShow(engine::Scene& scene) {
  std::vector<std::string> found;
  std::vector<engine::Text*> texts;
  for (const auto& root : scene.roots()) root->GetComponentsInChildren<engine::Text>(texts);
  for (engine::Text* t : texts) {
    if (!t->isActiveAndEnabled() || t->text.empty()) continue;
    if (std::any_of(t->text.begin(), t->text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      found.push_back(t->gameObject().name + ": " + engine::ToUtf8(t->text));
  }
  return found;
}

}  // namespace

TEST_F(LevelFlowTest, EveryNumberOnShowHasPersianDigits) {
  StartOn(9, 30, 1234);  // the bank button shows from level 9
  auto check = [&](const char* when) {
    const auto latin = LatinDigitsOnShow(*scene_);
    EXPECT_TRUE(latin.empty()) << when << ": " << ::testing::PrintToString(latin);
  };
  check("menu");
  EXPECT_EQ(Controller().textBtnStart->text, u"۱۰ ﻪﻠﺣﺮﻣ");
  Click("buttonLevel");
  Steps(2);
  check("level");
  EXPECT_EQ(Controller().textScore->text, u"۱۲۳۴");
  WinCurrent();
  for (int f = 0; f < 150; ++f) {
    Steps(1);
    if (f % 10 == 0) check("win");
  }
  Click("buttonNextLevel");
  for (int f = 0; f < 120; ++f) {
    Steps(1);
    if (f % 10 == 0) check("next level");
  }
  EXPECT_EQ(Controller().levelNumber, 10) << "stored values keep their numbers";
}

// In a level, whatever is on show lies wholly on the screen: nothing is cut
// by an edge (a picture parked out of sight, wholly off the screen, is fine).
TEST_F(LevelFlowTest, NothingOnShowInALevelIsCutByTheScreenEdge) {
  StartOn(9, 30, 100);
  Click("buttonLevel");
  Seconds(3);
  std::vector<engine::Image*> images;
  for (const auto& root : scene_->roots()) root->GetComponentsInChildren<engine::Image>(images);
  std::vector<std::string> cut;
  for (engine::Image* im : images) {
    const engine::GameObject& g = im->gameObject();
    if (!im->isActiveAndEnabled() || im->color.a <= 0 || im->sprite.IsNull()) continue;
    const engine::Vec3 s = g.transform().lossyScale();
    if (std::abs(s.x) < 1e-3f || std::abs(s.y) < 1e-3f) continue;
    const auto [x0, y0, x1, y1] = ScreenRect(g);
    const float W = engine::Camera::ScreenWidth(), H = engine::Camera::kScreenHeight;
    const bool offScreen = x1 <= 0 || x0 >= W || y1 <= 0 || y0 >= H;
    const bool covers = x0 <= 0 && x1 >= W && y0 <= 0 && y1 >= H;  // a full-screen shade or backdrop
    if (offScreen || covers) continue;
    if (x0 < -1 || y0 < -1 || x1 > W + 1 || y1 > H + 1) cut.push_back(g.name + " (" + im->sprite.name + ")");
  }
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}
