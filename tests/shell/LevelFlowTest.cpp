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
  EXPECT_EQ(Flow().textBtnStart->text, u"5ﻪﻠﺣﺮﻣ");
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
  EXPECT_EQ(Controller().textScore->text, u"110");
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
  EXPECT_EQ(Flow().textBtnStart->text, u"100ﻪﻠﺣﺮﻣ");
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_EQ(Controller().textScore->text, engine::ToU16(coins));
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
  EXPECT_EQ(Controller().textRewardWin->text, u"+10") << "the win page shows what the level paid";
  EXPECT_EQ(win.textNumberBonusCoin->text, u" 10");
  // Frame by frame: the counter holds the old total until the coin lands,
  // then runs up through the amounts between, never back, to the new total.
  std::vector<int> shown;
  bool landedBeforeCounting = true;
  for (int f = 0; f < 60 * 2; ++f) {
    Steps(1);
    const int value = std::stoi(engine::ToUtf8(Controller().textScore->text));
    if (value != 100 && win.CoinFlib->activeSelf()) landedBeforeCounting = false;
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  EXPECT_TRUE(landedBeforeCounting);
  ASSERT_GE(shown.size(), 4u) << "counted, not jumped";
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 110);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  Seconds(0.05f);
  EXPECT_EQ(Controller().textScore->text, u"110");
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
