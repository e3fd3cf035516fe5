// A word whose every letter hints have shown is found, as a swiped one is:
// counted, stored, shown found, and the win when it was the level's last.
#include <functional>

#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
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

// The chosen-cell hint: its button, then a press on a hidden cell of the
// board shows that letter for twice a hint letter's price.
class ChosenCellTest : public HintWordTest {
 protected:
  engine::Vec3 CellAt(int row, int cell) {
    return Row(row).slot.at(static_cast<size_t>(cell))->gameObject().transform().position();
  }
  void PressAt(engine::Vec3 world) {
    Hold(world, true);
    Release();
    Steps(2);
  }
  bool Shown(int row, int cell) {
    const SlotLetter& c = *Row(row).letters.at(static_cast<size_t>(cell));
    return c.IsShowLetter && c.gameObject().activeSelf();
  }
  bool Prompting() { return Named("hintCellPrompt").activeSelf(); }
  std::vector<std::pair<int32_t, int32_t>> StoredHints() {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (auto stored = SaveLetter::LoadLetterLevel())
      for (const auto& r : *stored)
        if (r && r->levelNumber == 1) out.emplace_back(r->indexItemWord, r->indexItemLetter);
    return out;
  }
};

TEST_F(ChosenCellTest, ThePressedCellShowsItsLetterForItsPriceAndStaysOverARestart) {
  PlayThreeWords();
  const int32_t chosenPrice = 2 * price_;
  EXPECT_EQ(Named("textCellHintPrice").GetComponent<engine::Text>()->text, engine::ToPersianDigits(chosenPrice));
  Click("hintCellButton");
  EXPECT_TRUE(Prompting());
  EXPECT_EQ(Controller().coin, 1000) << "choosing costs nothing yet";
  // The last cell of ابر, which the plain hint's walk would reach last.
  PressAt(CellAt(1, 2));
  Steps(40);
  EXPECT_TRUE(Shown(1, 2));
  EXPECT_FALSE(Shown(1, 0));
  EXPECT_FALSE(Shown(0, 0));
  EXPECT_FALSE(Prompting());
  EXPECT_EQ(Controller().coin, 1000 - chosenPrice);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 1000 - chosenPrice);
  EXPECT_EQ(StoredHints(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  EXPECT_TRUE(Selected().empty()) << "the press on the board started no swipe";
  // The plain hint's walk is where it was: row 0 first.
  Click("hintButton");
  Steps(40);
  EXPECT_TRUE(Shown(0, 0));
  EXPECT_EQ(Controller().coin, 1000 - chosenPrice - price_);

  Restart();
  OpenLevel();
  Steps(5);
  EXPECT_TRUE(Shown(1, 2));
  EXPECT_FALSE(Shown(1, 1));
}

TEST_F(ChosenCellTest, CellsChosenToTheLastLetterFindTheWord) {
  PlayThreeWords();
  for (int cell = 0; cell < 2; ++cell) {
    Click("hintCellButton");
    PressAt(CellAt(2, cell));
  }
  Steps(40);
  EXPECT_EQ(StoredFinds(), (std::vector<std::pair<std::u16string, int32_t>>{{u"بر", 1}}));
  EXPECT_TRUE(Row(2).isShowWord);
  EXPECT_EQ(Controller().coin, 1000 - 4 * price_);
}

TEST_F(ChosenCellTest, AChoiceGivenUpOrOnAShownCellCostsNothing) {
  PlayThreeWords();
  struct Case {
    const char* what;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"the button again", [this] { Click("hintCellButton"); }},
      {"beside the board", [this] { PressAt(Controller().point->transform().position()); }},
  };
  for (const Case& c : cases) {
    Click("hintCellButton");
    ASSERT_TRUE(Prompting()) << c.what;
    c.press();
    Steps(40);
    EXPECT_FALSE(Prompting()) << c.what;
    EXPECT_EQ(Controller().coin, 1000) << c.what;
    EXPECT_TRUE(StoredHints().empty()) << c.what;
    EXPECT_TRUE(Selected().empty()) << c.what;
  }
  // A cell already shown: no second charge.
  Click("hintCellButton");
  PressAt(CellAt(0, 0));
  Steps(40);
  Click("hintCellButton");
  PressAt(CellAt(0, 0));
  Steps(40);
  EXPECT_EQ(Controller().coin, 1000 - 2 * price_);
  EXPECT_EQ(StoredHints().size(), 1u);
}

TEST_F(ChosenCellTest, TooFewCoinsOpenTheLowCoinPage) {
  SaveProgress(1, 1);
  PlayThreeWords();
  ASSERT_GT(2 * price_, 1);
  Click("hintCellButton");
  EXPECT_FALSE(Prompting());
  EXPECT_TRUE(Named("panleMassegeLowCoin").activeSelf());
  EXPECT_EQ(Controller().coin, 1);
}
