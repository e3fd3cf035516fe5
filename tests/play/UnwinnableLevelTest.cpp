// Levels a pack may hold that can never be won (a board word the tray
// cannot spell, no board word at all, a tray far too big, an empty board
// word): the player never lands on one. The game names it in the
// log and plays the next level that can be won, from the next-level button
// and at a start alike.
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/play/StageLabel.h"
#include "game/save/SaveDataLevel.h"
#include "tests/play/PlayFixture.h"

namespace {

// Past the tutorial's levels, twelve plain ones: level 11 is won with باد
// (0 1 2). Levels 12 to 14 cannot be won; level 15, tray د س ت, is won with
// دست (0 1 2); level 16's second board word is empty.
InformtionWordsGame PackWithUnwinnableLevels() {
  InformtionWordsGame db;
  for (int i = 0; i < 12; ++i) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
  db.dataLevels.push_back(MakeLevel(u"ابر", {u"ابر", u"بد"}));
  db.dataLevels.push_back(MakeLevel(u"دست", {}, {u"سد"}));
  db.dataLevels.push_back(MakeLevel(std::u16string(5000, u'ب'), {u"بب"}));
  db.dataLevels.push_back(MakeLevel(u"دست", {u"دست"}));
  db.dataLevels.push_back(MakeLevel(u"دست", {u"دست", u""}));
  AddLetterPictures(db, u"ابتدرس");
  return db;
}

class UnwinnableLevelTest : public PlayFixture {
 protected:
  void Next() {
    Steps(40);  // the win page has grown into place
    Click("buttonNextLevel");
    Steps(70);  // the clouds, then the next level behind them
  }
  bool WinPageOpen() { return Controller().winPage->activeInHierarchy(); }
  float FinalMessageScale() { return Named("massegeFinalLevel").transform().localScale.x; }
};

const char* const kPassedOver[] = {
    "level 12 cannot be played: the tray cannot spell the board word \"بد\": it needs \"د\" 1 time(s), the tray has "
    "it 0 time(s); it is passed over",
    "level 13 cannot be played: it has no board word; it is passed over",
    "level 14 cannot be played: the tray has 5000 letters; a tray holds 3 to 8; it is passed over",
};

TEST_F(UnwinnableLevelTest, TheNextLevelButtonPassesOverLevelsThatCannotBeWon) {
  SaveProgress(11, 100);
  Play(PackWithUnwinnableLevels());
  Swipe({0, 1, 2});
  Steps(20);
  ASSERT_TRUE(WinPageOpen());
  Next();
  EXPECT_EQ(Controller().levelNumber, 15);
  for (const char* line : kPassedOver) EXPECT_EQ(LogCount(line), 1u) << line;
  EXPECT_TRUE(LogHas("moving on from level 12 to level 15"));
  // Level 15 is there to play: its tray, its board, its stage.
  ASSERT_EQ(Controller().listOfLetterInScene.size(), 3u);
  EXPECT_EQ(Row(0).word, u"دست");
  EXPECT_EQ(Controller().textLevelInPlay->text, engine::ToPersianDigits(16) + u" ﻪﻠﺣﺮﻣ");
  EXPECT_FALSE(WinPageOpen());
  Swipe({0, 1, 2});
  Steps(20);
  EXPECT_TRUE(WinPageOpen());
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 16);
  // Past it only a level that cannot be won either: every level is done.
  Next();
  EXPECT_TRUE(LogHas("level 16 cannot be played: board word 2 is empty; it is passed over"));
  EXPECT_FLOAT_EQ(FinalMessageScale(), 1.f);
  EXPECT_EQ(Controller().levelNumber, 15);
}

TEST_F(UnwinnableLevelTest, AStartOnALevelThatCannotBeWonPlaysTheNextThatCan) {
  SaveProgress(12, 100);
  Play(PackWithUnwinnableLevels());
  EXPECT_EQ(Controller().levelNumber, 15);
  EXPECT_EQ(Controller().textBtnStart->text, StageLabel(15));
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 12) << "what is stored stays until the player plays";
  for (const char* line : kPassedOver) EXPECT_EQ(LogCount(line), 1u) << line;
  ASSERT_EQ(Controller().listOfLetterInScene.size(), 3u);
  Swipe({0, 1, 2});
  Steps(20);
  EXPECT_TRUE(WinPageOpen());
  EXPECT_EQ(Controller().coin, 100 + Controller().rewardLevel);

  // A start after the last level that can be won: every level is done.
  Restart();
  EXPECT_EQ(Controller().levelNumber, 17);
  OpenLevel();
  Steps(60);
  EXPECT_FLOAT_EQ(FinalMessageScale(), 1.f);
  EXPECT_TRUE(Controller().listOfLetterInScene.empty());
}

}  // namespace
