// Playing on from level to level with the next-level button, and quitting at
// awkward moments on the way: what each level accepts, what a restart finds.
#include <limits>

#include "engine/ui/Button.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SavedWords.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/OutsideLock.h"

namespace {

// Level 1, tray ا ب ر: ابر = 0 1 2; extra words با = 1 0, را = 2 0.
// Level 2, tray د س ت: دست = 0 1 2, سد = 1 0 extra; ست = 1 2 lies inside
//   دست, so it is no extra word of the level although the file lists it.
// Level 3, tray آ ب ت as an older file holds it: آب = 0 1 and تاب = 2 0 1,
//   extra word بت = 1 2.
InformtionWordsGame ThreeLevels() {
  return PackWith(MakeLevel(u"ابر", {u"ابر"}, {u"با", u"را"}),
                  {MakeLevel(u"دست", {u"دست"}, {u"سد", u"ست"}), MakeLevel(u"آبت", {u"آب", u"تاب"}, {u"بت"}),
                   MakeLevel(u"باد", {u"باد"})});
}

class LevelToLevelTest : public PlayFixture {
 protected:
  int32_t LastOutcome() {
    nlohmann::ordered_json state;
    Words().WriteState(state);
    return state["tureWord"].get<int32_t>();
  }
  int32_t SwipeOutcome(const std::vector<int>& path) {
    Swipe(path);
    return LastOutcome();
  }
  void Next() {
    Steps(40);  // the win page has grown into place
    Click("buttonNextLevel");
    Steps(70);  // the clouds, then the next level behind them
  }
  size_t BankEntriesOf(int32_t level) {
    size_t n = 0;
    for (const auto& e : Controller().bankWord) n += e && e->levelNumber == level;
    return n;
  }
  bool WinPageOpen() { return Controller().winPage->activeInHierarchy(); }
};

TEST_F(LevelToLevelTest, EveryLevelReachedWithTheNextLevelButtonTakesItsExtraWords) {
  SaveProgress(1, 100);
  Play(ThreeLevels());
  EXPECT_EQ(SwipeOutcome({1, 0}), 4);  // با
  EXPECT_EQ(SwipeOutcome({2, 0}), 4);  // را
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);
  Next();
  ASSERT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(BankEntriesOf(2), 2u);  // سد, and ست although it is inside دست
  EXPECT_EQ(SwipeOutcome({1, 0}), 4);
  EXPECT_EQ(SwipeOutcome({1, 2}), 4);
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);
  Next();
  ASSERT_EQ(Controller().levelNumber, 3);
  // The board words of a level reached later are folded to plain alef too,
  // so آب is swiped over the tray's ا.
  EXPECT_EQ(Row(0).word, u"اب");
  EXPECT_EQ(SwipeOutcome({1, 2}), 4);  // بت
  EXPECT_EQ(SwipeOutcome({0, 1}), 1);
  EXPECT_EQ(SwipeOutcome({2, 0, 1}), 1);
  Steps(20);
  EXPECT_TRUE(WinPageOpen());
  EXPECT_EQ(Words().listAdditionaWords.size(), 5u);
  EXPECT_EQ(Controller().textAdditionalWords->text, u"۵");
  // Each level entered the bank once, and all of it was stored.
  EXPECT_EQ(BankEntriesOf(1), 2u);
  EXPECT_EQ(BankEntriesOf(2), 2u);
  EXPECT_EQ(BankEntriesOf(3), 1u);
  EXPECT_EQ(SaveDataBankWord::LoadBankWordLevel()->size(), 5u);

  Restart();
  EXPECT_EQ(Controller().levelNumber, 4);
  EXPECT_EQ(Words().listAdditionaWords.size(), 5u);
  EXPECT_EQ(Controller().bankWord.size(), 5u);
}

TEST_F(LevelToLevelTest, ALevelReopenedFromTheMenuStillTakesItsExtraWords) {
  SaveProgress(1, 100);
  Play(ThreeLevels());
  Swipe({0, 1, 2});
  Next();
  ASSERT_EQ(Controller().levelNumber, 2);
  Click("settingButton");
  Steps(45);
  Click("buttonExitLevel");
  Steps(30);
  Click("buttonYesExitLevel");
  Steps(30);
  OpenLevel();
  EXPECT_EQ(SwipeOutcome({1, 0}), 4);
  EXPECT_EQ(BankEntriesOf(2), 2u);  // سد and ست, once each
}

// A level stored on start with a board word holding "آ" and an extra word
// inside a board word: the board word is folded for that level, not only
// level 0, and the word inside it is a bonus word like any other.
TEST_F(LevelToLevelTest, TheLevelAGameStartsOnIsFoldedAndKeepsTheWordsInsideItsBoardWords) {
  SaveProgress(2, 100);
  // An older build entered the level's extra words into the bank, ست among
  // them, and stored them there.
  std::vector<std::shared_ptr<DataAdditionalWord>> stored;
  for (const char16_t* w : {u"سد", u"ست"}) {
    stored.push_back(std::make_shared<DataAdditionalWord>());
    stored.back()->additionalWords = MakeWord(w);
    stored.back()->levelNumber = 2;
  }
  SaveDataBankWord::SaveBankWordLevel(stored);
  SaveDataBankWord::SaveTempBankWordLevel(stored);
  Play(ThreeLevels());
  EXPECT_EQ(SwipeOutcome({1, 2}), 4);  // ست, inside دست
  EXPECT_EQ(Words().listAdditionaWords.size(), 1u);
  EXPECT_EQ(SwipeOutcome({1, 0}), 4);  // سد
  SaveProgress(3, 100);
  Restart();
  OpenLevel();
  EXPECT_EQ(SwipeOutcome({0, 1}), 1);  // اب
  EXPECT_EQ(Controller().data[3]->wordslevels[0]->word, u"اب");
  EXPECT_EQ(FileLevel(3)->wordslevels[0]->word, u"آب");  // the file is left as it is
}

// A pack built with spelled board words: the tray has only ا, the file keeps
// آب and آرام as they are spelled. The board draws آ, the swipe over ا finds
// the word, and the cells keep the folded letter a hint or a restart needs.
TEST_F(LevelToLevelTest, ABoardWordWithMaddaIsShownSpelledAndSwipedWithAlef) {
  SaveProgress(1, 100);
  InformtionWordsGame db = PackWith(MakeLevel(u"ابم", {u"آب"}),
                                    {MakeLevel(u"ارما", {u"آرام", u"ارم"}, {u"ام"})});
  AddLetterPictures(db, u"\u0622");
  Play(db);
  auto picture = [&](int row, int cell) {
    const engine::Image* image = Row(row).letters[static_cast<size_t>(cell)]->LetterImage();
    return image ? image->sprite.name : std::string();
  };
  EXPECT_EQ(Row(0).word, u"اب");
  EXPECT_EQ(picture(0, 0), "glyph_0622");
  EXPECT_EQ(picture(0, 1), "glyph_0628");
  EXPECT_EQ(Row(0).letters[0]->letter, u'ا');
  EXPECT_EQ(SwipeOutcome({0, 1}), 1);
  Next();
  ASSERT_EQ(Controller().levelNumber, 2);
  // A level reached by the next-level button: آرام is found as ارام; ارم
  // has a plain ا and is drawn so.
  const int aram = Row(0).word == u"ارام" ? 0 : 1;
  EXPECT_EQ(Row(aram).word, u"ارام");
  EXPECT_EQ(Row(1 - aram).word, u"ارم");
  EXPECT_EQ(picture(1 - aram, 0), "glyph_0627");
  EXPECT_EQ(picture(aram, 0), "glyph_0622");
  EXPECT_EQ(picture(aram, 2), "glyph_0627");
  EXPECT_EQ(SwipeOutcome({0, 1, 3, 2}), 1);  // ا ر ا م
  Restart();
  OpenLevel();
  EXPECT_EQ(picture(aram, 0), "glyph_0622") << "shown spelled after a restart too";
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);  // ارم
  Steps(20);
  EXPECT_TRUE(WinPageOpen());
}

// The last word is stored with the win in one transaction: a quit at any
// moment after the last swipe finds the next level, paid once.
class QuitAfterTheLastWordTest : public LevelToLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitAfterTheLastWordTest, TheNextStartIsOnTheNextLevelWithTheRewardPaidOnce) {
  SaveProgress(1, 100);
  Play(ThreeLevels());
  const int32_t reward = Controller().rewardLevel;
  Drag({0, 1, 2});
  Release();
  Steps(GetParam());
  Restart();
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 100 + reward);
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(100 + reward));
  OpenLevel();
  EXPECT_FALSE(WinPageOpen());
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);  // دست
  Steps(20);
  EXPECT_TRUE(WinPageOpen());
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 3);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 100 + 2 * reward);
}

// Frames between the release and the quit: at once, before the letters show
// (0.2 s), as they show, and with the win page up.
INSTANTIATE_TEST_SUITE_P(FramesAfterTheSwipe, QuitAfterTheLastWordTest, ::testing::Values(0, 1, 11, 13, 40));

// Between the last word and its reveal the board hides no letter any more:
// the hint takes nothing, and the next start neither goes back to the won
// level nor pays its reward again.
TEST_F(LevelToLevelTest, AHintJustAfterTheLastWordKeepsTheWinStoredOnce) {
  SaveProgress(1, 100);
  Play(ThreeLevels());
  const int32_t reward = Controller().rewardLevel;
  Drag({0, 1, 2});
  Release();
  Steps(1);
  EXPECT_FALSE(Named("hintButton").GetComponent<engine::Button>()->interactable);
  Controller().RevealHintLetter();  // were it pressed all the same
  ASSERT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 2);
  Restart();
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 100 + reward);
  OpenLevel();
  EXPECT_FALSE(WinPageOpen());
}

// A long history costs nothing on the next word: what is stored with each
// word, extra word or hint letter is the level in play (and, in the bank,
// the found words still waiting for coins), in the same shapes as ever.
TEST_F(LevelToLevelTest, FinishedLevelsAreNotStoredAgainWithEachWord) {
  SaveProgress(1, 100);
  // As an older build left them: level 0's found words, its extra words (one
  // found and waiting, one never found) and a hint letter.
  engine::Prefs::SetString("SaveWord",
                           R"([{"word":"اب","showWord":true,"levelNumber":0,"numberOfWords":1},)"
                           R"({"word":"باد","showWord":true,"levelNumber":0,"numberOfWords":0}])");
  const std::string bank = R"([{"additionalWords":{"word":"دا","numberLetterInWord":2,"isShowWord":true},"levelNumber":0},)"
                           R"({"additionalWords":{"word":"بد","numberLetterInWord":2,"isShowWord":false},"levelNumber":0}])";
  engine::Prefs::SetString("SaveBankWord", bank);
  engine::Prefs::SetString("SaveTempBankWord", bank);
  engine::Prefs::SetString("SaveLetter", R"([{"letter":"ب","showLetter":true,"levelNumber":0,"indexItemWord":0,"indexItemLetter":0}])");
  Play(ThreeLevels());
  EXPECT_EQ(Words().listAdditionaWords.size(), 1u);  // دا waits
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);  // ابر wins level 1
  Next();
  ASSERT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(SwipeOutcome({1, 0}), 4);  // سد
  Click("hintButton");
  EXPECT_EQ(engine::Prefs::GetString("SaveLetter"),
            R"([{"letter":"د","showLetter":true,"levelNumber":2,"indexItemWord":0,"indexItemLetter":0}])");
  EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);  // دست wins level 2
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"),
            R"([{"word":"دست","showWord":true,"levelNumber":2,"numberOfWords":0}])");
  // Level 0's waiting word and level 2's entries; the rest of levels 0 and 1 is gone.
  EXPECT_EQ(engine::Prefs::GetString("SaveBankLevels"), "[0,2]");
  EXPECT_EQ(ToJson(*SaveDataBankWord::LoadBankWordLevel()),
            R"([{"additionalWords":{"word":"دا","numberLetterInWord":2,"isShowWord":true},"levelNumber":0},)"
            R"({"additionalWords":{"word":"سد","numberLetterInWord":2,"isShowWord":true},"levelNumber":2},)"
            R"({"additionalWords":{"word":"ست","numberLetterInWord":2,"isShowWord":false},"levelNumber":2}])");
  EXPECT_EQ(engine::Prefs::GetString("SaveBankWord"), "") << "the older whole list is read once";

  Restart();
  EXPECT_EQ(Controller().levelNumber, 3);
  EXPECT_EQ(Words().listAdditionaWords.size(), 2u);  // both still wait for coins
  OpenLevel();
  EXPECT_EQ(SwipeOutcome({0, 1}), 1);  // اب on level 3
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), R"([{"word":"اب","showWord":true,"levelNumber":3,"numberOfWords":1}])");
}

// Another program holding the store locked never ends the level: the word
// found meanwhile is kept, the game goes on, and it is stored once the lock
// goes.
TEST_F(LevelToLevelTest, AWordFoundWhileTheStoreIsLockedIsStoredOnceTheLockGoes) {
  SaveProgress(1, 100);
  Play(ThreeLevels());
  engine::Prefs::SetCloseWait(50);
  {
    testsupport::OutsideLock lock((dir_ / "prefs.db").string());
    EXPECT_EQ(SwipeOutcome({0, 1, 2}), 1);  // ابر, the level's last word
    Steps(20);
    EXPECT_TRUE(WinPageOpen());
    EXPECT_FALSE(engine::Prefs::Waiting().empty());
    EXPECT_TRUE(LogHas("keeping"));
    EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 2) << "read back as saved";
    lock.Release();
  }
  Steps(40);
  EXPECT_TRUE(engine::Prefs::StoreWaiting()) << "the frame loop's retry";
  Restart();
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 100 + Controller().rewardLevel);
  engine::Prefs::SetCloseWait(2000);
}

// Stored found words of level 3 as an older build left them after a quit
// between the last word and the win: every word found, the last one counted 0.
void StoreLevelThreeAllFound() {
  auto record = [](const std::u16string& word, int32_t count) {
    auto r = std::make_shared<DataWords>();
    r->word = word;
    r->showWord = true;
    r->levelNumber = 3;
    r->numberOfWords = count;
    return r;
  };
  SavedWords::SaveWordLevel({record(u"اب", 1), record(u"تاب", 0)});
}

// Stored data that holds every word of a level found while the progress still
// points at that level (an older build, or a save of the level between its
// last word and its win): the level opens its win page and pays once.
TEST_F(LevelToLevelTest, ALevelStoredWithEveryWordFoundOpensItsWinPageAndPaysOnce) {
  SaveProgress(3, 100);
  StoreLevelThreeAllFound();
  StartScene(ThreeLevels());
  const int32_t reward = Controller().rewardLevel;
  // Paid and stored at start, before anything else can be lost.
  EXPECT_EQ(Controller().coin, 100 + reward);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 4);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 100 + reward);
  EXPECT_FALSE(WinPageOpen());  // not over the menu
  OpenLevel();
  EXPECT_TRUE(WinPageOpen());
  EXPECT_TRUE(Row(0).isShowWord);
  EXPECT_TRUE(Row(1).isShowWord);
  Next();
  EXPECT_EQ(Controller().levelNumber, 4);
  EXPECT_FALSE(WinPageOpen());
  EXPECT_EQ(Controller().coin, 100 + reward);
  Restart();
  EXPECT_EQ(Controller().levelNumber, 4);
  EXPECT_EQ(Controller().coin, 100 + reward);
}

// The same level reached with the next-level button opens its win page over
// the new board.
TEST_F(LevelToLevelTest, ALevelReachedWithEveryWordStoredFoundOpensItsWinPage) {
  SaveProgress(2, 100);
  StoreLevelThreeAllFound();
  Play(ThreeLevels());
  const int32_t reward = Controller().rewardLevel;
  Swipe({0, 1, 2});
  Next();
  ASSERT_EQ(Controller().levelNumber, 3);
  EXPECT_TRUE(WinPageOpen());
  Steps(70);  // the board shows a moment, then the card opens over 0.3 s
  EXPECT_FLOAT_EQ(Controller().winPage->transform().localScale.x, 1);
  EXPECT_EQ(Controller().coin, 100 + 2 * reward);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 4);
  Next();
  EXPECT_EQ(Controller().levelNumber, 4);
  EXPECT_EQ(Controller().coin, 100 + 2 * reward);
}

// Coins are a 32-bit count: the win pays up to its largest value and no further.
TEST_F(LevelToLevelTest, AWinNearTheLargestCoinCountStopsThere) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  SaveProgress(1, kMost - 3);
  Play(ThreeLevels());
  Swipe({0, 1, 2});
  Steps(20);
  ASSERT_TRUE(WinPageOpen());
  EXPECT_EQ(Controller().coin, kMost);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, kMost);
  Steps(150);  // the coin counter is written after the coin's flight
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(kMost));
}

// A stored number too large for a double cannot stop the game: the value is
// set aside like any unreadable one and the game starts without it.
TEST_F(LevelToLevelTest, AStoredNumberBeyondADoubleIsSetAsideAndTheGameStarts) {
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {{"SaveData", R"({"Coin":1e400,"levelNumber":2,"seasonGame":0})"},
                        {"SaveWord", R"([{"word":"ابر","showWord":true,"levelNumber":1,"numberOfWords":1e400}])"},
                        {"SaveBankWord", R"([{"additionalWords":{"word":"با"},"levelNumber":-1e400}])"}};
  for (const auto& c : cases) engine::Prefs::SetString(c.key, c.text);
  Play(ThreeLevels());
  EXPECT_EQ(Controller().levelNumber, 0);  // as on a first run
  EXPECT_EQ(Controller().coin, 100);
  const auto damaged = store_->Damaged();
  ASSERT_EQ(damaged.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(damaged[i].key, cases[i].key);
    EXPECT_EQ(damaged[i].text, cases[i].text);
  }
  EXPECT_TRUE(LogHas("kept in the damaged table"));
}

}  // namespace
