// A word whose every letter hints have shown is found, as a swiped one is:
// counted, stored, shown found, and the win when it was the level's last.
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "tests/play/PlayFixture.h"

namespace {

// Level 1, tray ا ب ر: rows بار (1 0 2), ابر (0 1 2), بر (1 2).
class HintWordTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    SaveProgress(1, 1000);
  }
  void PlayThreeWords() {
    Play(PackWith(MakeLevel(u"ابر", {u"بار", u"ابر", u"بر"}, {u"را"}), {MakeLevel(u"دست", {u"دست"})}));
    price_ = Controller().costOfLetters;
    reward_ = Controller().rewardLevel;
  }
  void Hints(int n) {
    for (int i = 0; i < n; ++i) Click("hintButton");
  }
  std::vector<std::pair<std::u16string, int32_t>> StoredFinds() {
    std::vector<std::pair<std::u16string, int32_t>> out;
    if (auto stored = SavedWords::LoadWordLevel())
      for (const auto& r : *stored)
        if (r && r->levelNumber == 1) out.emplace_back(r->word, r->numberOfWords);
    return out;
  }
  int32_t price_ = 0, reward_ = 0;
};

TEST_F(HintWordTest, AWordHintsShowWhollyIsFoundStoredAndASwipeOfItIsARepeat) {
  PlayThreeWords();
  // One hint a row per press: the sixth shows the last letter of بر.
  Hints(5);
  EXPECT_TRUE(StoredFinds().empty());
  EXPECT_EQ(Words().count, 0);
  Hints(1);
  EXPECT_EQ(Words().count, 1);
  EXPECT_EQ(StoredFinds(), (std::vector<std::pair<std::u16string, int32_t>>{{u"بر", 1}}));
  EXPECT_EQ(Controller().coin, 1000 - 6 * price_) << "hint letters cost their price, the find nothing more";
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 1000 - 6 * price_);
  Steps(15);  // the found word's letters show on the found background
  EXPECT_TRUE(Row(2).isShowWord);
  for (int c = 0; c < 2; ++c) EXPECT_EQ(Row(2).slot[static_cast<size_t>(c)]->sprite.name, "cell_found") << c;
  EXPECT_FALSE(Controller().winPage->activeInHierarchy());

  const auto stored = engine::Prefs::GetString("SaveWord");
  Swipe({1, 2});
  EXPECT_EQ(Words().CheckCorrectWord(u"بر", 1, 0), kWordFoundBefore);
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), stored) << "a repeat stores nothing";
  EXPECT_EQ(Words().count, 1);

  // Kept over a restart: shown found, counted, and still a repeat.
  Restart();
  OpenLevel();
  EXPECT_TRUE(Row(2).isShowWord);
  EXPECT_EQ(Words().count, 1);
  Swipe({1, 2});
  EXPECT_EQ(Words().CheckCorrectWord(u"بر", 1, 0), kWordFoundBefore);
  // The other two words win the level once.
  Swipe({1, 0, 2});
  Swipe({0, 1, 2});
  Steps(20);
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
  EXPECT_EQ(Controller().coin, 1000 - 6 * price_ + reward_);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 2);
}

// The hints show the last hidden letters of the level's last word: the win
// comes as after a swipe, paid once, and the next start is on the next level.
TEST_F(HintWordTest, TheLastWordShownByHintsWinsTheLevel) {
  PlayThreeWords();
  Swipe({1, 0, 2});
  Swipe({0, 1, 2});
  ASSERT_EQ(Words().count, 2);
  const int32_t before = Controller().coin;
  Hints(2);  // both letters of بر
  EXPECT_EQ(StoredFinds(), (std::vector<std::pair<std::u16string, int32_t>>{{u"بار", 1}, {u"ابر", 2}, {u"بر", 0}}));
  EXPECT_TRUE(Words().win);
  EXPECT_EQ(Controller().coin, before - 2 * price_ + reward_);
  const auto record = SaveDataLevel::LoadLevelData();
  EXPECT_EQ(record->levelNumber, 2);
  EXPECT_EQ(record->Coin, before - 2 * price_ + reward_);
  EXPECT_EQ(SaveLetter::LoadLetterLevel()->size(), 2u);
  Steps(15);
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
  Steps(120);
  EXPECT_EQ(Controller().coin, before - 2 * price_ + reward_) << "the win is paid once";

  Restart();
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, before - 2 * price_ + reward_);
}

}  // namespace
