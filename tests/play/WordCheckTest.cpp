#include "engine/gfx/Renderers.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/shell/ButtonSetting.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

// The play starts on level 1 with the given coins.
class LevelOneTest : public PlayFixture {
 protected:
  void StartOnLevelOne(std::shared_ptr<DataLevel> level, int32_t coins = 100,
                       std::vector<std::shared_ptr<DataLevel>> more = {}) {
    SaveProgress(1, coins);
    Play(PackWith(std::move(level), std::move(more)));
  }
  int32_t Check(const std::u16string& word) { return Words().CheckCorrectWord(word, 1, 0); }
  SlotLetter& Cell(int r, int c) { return *Row(r).letters.at(static_cast<size_t>(c)); }
  bool Visible(int r, int c) { return Cell(r, c).gameObject().activeInHierarchy(); }
  std::vector<int32_t> StoredCounts() {
    std::vector<int32_t> counts;
    if (auto stored = SavedWords::LoadWordLevel())
      for (const auto& r : *stored) counts.push_back(r->numberOfWords);
    return counts;
  }
};

// The tray ا ب ر: بار = 1 0 2, ابر = 0 1 2, بر = 1 2, را = 2 0.
std::shared_ptr<DataLevel> ThreeWords() { return MakeLevel(u"ابر", {u"بار", u"ابر", u"بر"}, {u"را"}); }

TEST_F(LevelOneTest, AThreeWordLevelStoresItsFindsAndOpensTheWinPageOnceAfterTheLastLetters) {
  StartOnLevelOne(ThreeWords());
  const int32_t reward = Controller().rewardLevel;
  Swipe({1, 0, 2});
  EXPECT_EQ(StoredCounts(), (std::vector<int32_t>{1}));
  Swipe({0, 1, 2});
  EXPECT_EQ(StoredCounts(), (std::vector<int32_t>{1, 2}));
  Drag({1, 2});
  Release();
  EXPECT_EQ(StoredCounts(), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_TRUE(Words().win);
  EXPECT_FALSE(Visible(2, 0));
  Steps(10);  // 0.167 s after the find
  EXPECT_FALSE(Controller().winPage->activeInHierarchy());
  EXPECT_FALSE(Visible(2, 0));
  Steps(3);
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
  EXPECT_TRUE(Visible(2, 0));
  EXPECT_TRUE(Visible(2, 1));
  EXPECT_EQ(Row(2).slot[0]->sprite.name, "cell_found");
  Steps(30);
  // The win ran once although both cells of the row asked for it.
  EXPECT_EQ(Controller().coin, 100 + reward);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 2);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 100 + reward);
  EXPECT_EQ(Words().count, 0);
}



// Any real word that is not a board word is a bonus word: one inside a board
// word, one that is a board word's start. A board word an older file also
// lists as an extra word stays the board's.
TEST_F(LevelOneTest, AWordInsideABoardWordGoesIntoTheBankOnce) {
  // The tray ک ت ا ب: کتاب = 0 1 2 3, تاب = 1 2 3, کت = 0 1, بت = 3 1.
  StartOnLevelOne(MakeLevel(u"کتاب", {u"کتاب", u"بت"}, {u"تاب", u"کت", u"کتاب"}));
  struct Case {
    std::vector<int> path;
    int32_t outcome;
    const char* what;
  };
  const Case cases[] = {{{1, 2, 3}, 4, "تاب, inside کتاب"},
                        {{0, 1}, 4, "کت, the start of کتاب"},
                        {{1, 2, 3}, 3, "تاب again: a repeat, as a board word found again"},
                        {{3, 1}, 1, "بت, a board word"},
                        {{0, 1, 2, 3}, 1, "کتاب, a board word the file also lists as extra"}};
  for (const Case& c : cases) {
    Swipe(c.path);
    nlohmann::ordered_json state;
    Words().WriteState(state);
    EXPECT_EQ(state["tureWord"].get<int32_t>(), c.outcome) << c.what;
  }
  EXPECT_EQ(Words().listAdditionaWords.size(), 2u);
  const auto stored = SaveDataBankWord::LoadBankWordLevel();
  ASSERT_TRUE(stored);
  int found = 0;
  for (const auto& e : *stored) found += e->additionalWords->isShowWord;
  EXPECT_EQ(found, 2);
}

// A board word written with a ZWNJ is swiped over bare letters; once found,
// the word above the tray shows it as it is written.
TEST_F(LevelOneTest, AFoundWordIsShownAsItIsWritten) {
  // The tray ب ی ک ا ر: بی‌کار = 0 1 2 3 4.
  StartOnLevelOne(MakeLevel(u"بیکار", {u"کار", u"بی\u200Cکار"}));
  Drag({0, 1, 2, 3, 4});
  EXPECT_EQ(Controller().wordTxet->text, engine::ShapePersian(u"بیکار")) << "the tray's bare letters while swiping";
  Release();
  ASSERT_TRUE(Controller().wordOutcomeText);
  EXPECT_EQ(Controller().wordOutcomeText->text, engine::ShapePersian(u"بی\u200Cکار"));
}

TEST_F(LevelOneTest, ARepeatOpensTheNoticeBelowTheCoinCounterAndStoresNothing) {
  StartOnLevelOne(ThreeWords());
  Swipe({0, 1, 2});  // ابر in row 1
  const std::string before = engine::Prefs::GetString("SaveWord");
  engine::GameObject& notice = Words().panleMassege->gameObject();
  EXPECT_EQ(notice.transform().localScale.x, 0) << "closed at rest";
  EXPECT_EQ(Check(u"ابر"), 3);
  float widest = 0;
  for (int f = 0; f < 125; ++f) {
    Steps(1);
    widest = std::max(widest, notice.transform().localScale.x);
    if (f == 40) {
      // Open: wholly on the screen and below the coin counter, not under it.
      const ScreenBox box = ScreenRect(notice);
      const ScreenBox coins = ScreenRect(Controller().textScore->gameObject());
      EXPECT_GE(box.y0, 0);
      EXPECT_LE(box.y1, engine::Camera::kScreenHeight);
      EXPECT_GE(box.x0, 0);
      EXPECT_LE(box.x1, engine::Camera::ScreenWidth());
      EXPECT_LT(box.y1, coins.y0) << "below the counter";
      EXPECT_GT(box.y1, coins.y0 - 200) << "and near it";
    }
  }
  EXPECT_GE(widest, 1) << "opened fully";
  EXPECT_NEAR(notice.transform().localScale.x, 0, 0.01) << "closed again";
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), before);
  EXPECT_EQ(StoredCounts().size(), 1u);
}

TEST_F(LevelOneTest, OtherWordsAreRejected) {
  StartOnLevelOne(ThreeWords(), 100, {MakeLevel(u"دست", {u"دست"}, {u"ست"})});
  EXPECT_EQ(Check(u"ست"), 2);  // an extra word of another level
  EXPECT_EQ(Check(u""), 2);
  EXPECT_EQ(Check(u"را"), 4);
  EXPECT_EQ(Check(u"را"), 3);  // already in the bank: a repeat
  EXPECT_EQ(Check(u"بر"), 1);  // row 2: rows 0 and 1 first turn the label red
  EXPECT_EQ(Controller().backWordText->color, engine::Color(0, 1, 0, 1));
}

TEST_F(LevelOneTest, HintsWalkDownTheRowsFromTheCursorAndWrapAfterTheLastWord) {
  StartOnLevelOne(MakeLevel(u"ابرد", {u"بار", u"ابر", u"دبا", u"راد"}), 1000);
  const int32_t price = Controller().costOfLetters;
  const std::pair<int, int> expected[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}};
  int press = 0;
  for (auto [r, c] : expected) {
    Click("hintButton");
    ++press;
    EXPECT_TRUE(Cell(r, c).IsShowLetter) << press;
    EXPECT_FALSE(Visible(r, c)) << press;  // shows half a second later
    Steps(28);
    EXPECT_FALSE(Visible(r, c)) << press;
    Steps(4);
    EXPECT_TRUE(Visible(r, c)) << press;
    EXPECT_EQ(Row(r).slot[static_cast<size_t>(c)]->sprite.name, "cell") << press;
    EXPECT_EQ(Board().count, press == 4 ? 0 : press == 5 ? 1 : press) << press;
  }
  EXPECT_EQ(Controller().coin, 1000 - 5 * price);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 1000 - 5 * price);
  EXPECT_EQ(SaveLetter::LoadLetterLevel()->size(), 5u);
}

class HintPriceTest : public LevelOneTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(HintPriceTest, AHintNeedsFortyFiveCoins) {
  const int32_t coins = GetParam();
  StartOnLevelOne(ThreeWords(), coins);
  ButtonSetting& settings = *Linker().buttonSetting;
  Click("hintButton");
  Steps(40);
  const bool refused = coins < 45;
  const int32_t left = refused ? coins : coins - Controller().costOfLetters;
  EXPECT_EQ(settings.panleMassegeLowCoin->activeInHierarchy(), refused);
  EXPECT_FLOAT_EQ(settings.pageMassegeLowCoin->transform().localScale.y, refused ? 1.f : 0.f);
  EXPECT_EQ(Controller().coin, left);
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(left));
  EXPECT_EQ(Cell(0, 0).IsShowLetter, !refused);
  EXPECT_EQ(SaveLetter::LoadLetterLevel().has_value(), !refused);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, left);
}

INSTANTIATE_TEST_SUITE_P(Coins, HintPriceTest, ::testing::Values(44, 45));

// Two hints bring the cursor to row 2; the player then finds that row's word.
// The next press goes back up to the letters still hidden above.
TEST_F(LevelOneTest, AHintWrapsToTheRowsAboveOnceTheRowsBelowAreFound) {
  StartOnLevelOne(ThreeWords(), 500);
  const int32_t price = Controller().costOfLetters;
  Click("hintButton");
  Click("hintButton");
  EXPECT_EQ(Board().count, 2);
  Swipe({1, 2});  // بر, row 2
  Steps(20);
  ASSERT_TRUE(Row(2).isShowWord);
  Click("hintButton");
  EXPECT_TRUE(Cell(0, 1).IsShowLetter);
  EXPECT_FALSE(Cell(1, 1).IsShowLetter);
  EXPECT_EQ(Controller().coin, 500 - 3 * price);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 500 - 3 * price);
  const auto stored = SaveLetter::LoadLetterLevel();
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(stored->size(), 3u);
  EXPECT_EQ(stored->back()->indexItemWord, 0);
  EXPECT_EQ(stored->back()->indexItemLetter, 1);
  Steps(32);
  EXPECT_TRUE(Visible(0, 1));
}

// Every letter revealed by hints: the button stops taking presses (and no
// press costs anything) until the next level brings hidden letters again.
// The hints found every word, so the last of them won the level.
TEST_F(LevelOneTest, TheHintButtonIsDisabledWhileNothingIsHidden) {
  StartOnLevelOne(ThreeWords(), 1000, {MakeLevel(u"دست", {u"دست"})});
  const int32_t price = Controller().costOfLetters;
  const int32_t reward = Controller().rewardLevel;
  engine::GameObject& hint = Named("hintButton");
  auto& button = *hint.GetComponent<engine::Button>();
  for (int press = 1; press <= 8; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(button.interactable);
    Click("hintButton");
  }
  Steps(1);
  EXPECT_FALSE(button.interactable);
  EXPECT_NE(hint.GetComponent<engine::Image>()->color, engine::Color::White()) << "looks disabled";
  EXPECT_FALSE(TapAtRest(hint));
  EXPECT_EQ(Controller().coin, 1000 - 8 * price + reward);
  EXPECT_EQ(SaveLetter::LoadLetterLevel()->size(), 8u);
  Steps(20);
  ASSERT_TRUE(Controller().winPage->activeInHierarchy());
  Click("buttonNextLevel");
  Steps(70);
  ASSERT_EQ(Controller().levelNumber, 2);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(hint.GetComponent<engine::Image>()->color, engine::Color::White());
  Click("hintButton");
  EXPECT_TRUE(Cell(0, 0).IsShowLetter);
}

TEST_F(LevelOneTest, TheBoardResetClearsRowsButLeavesTheMarks) {
  StartOnLevelOne(ThreeWords(), 500);
  Click("hintButton");
  Steps(40);
  Board().DiebleShowLetter();
  EXPECT_FALSE(Row(0).fillItem);
  EXPECT_TRUE(Row(0).word.empty());
  EXPECT_EQ(Cell(0, 0).letter, 0);
  EXPECT_FALSE(Visible(0, 0));
  EXPECT_FALSE(Row(0).slot[0]->enabled);
  EXPECT_TRUE(Cell(0, 0).IsShowLetter);
  EXPECT_TRUE(Cell(0, 0).haveLetter);
  EXPECT_EQ(Words().count, 0);
}

}  // namespace

namespace {

// What the outcome label did in the frames after a release.
struct OutcomeSeen {
  engine::Color colour{};
  float widestSwing = 0;      // furthest from its place along x
  float nearestToBank = 1e9f;  // closest to the bank badge
  float biggestRowScale = 1;   // of the row the word is in
  bool badgeShown = false;
  bool hiddenAfter = false;
};

}  // namespace

TEST_F(LevelOneTest, EachOutcomeOfAReleasedWordLooksItsOwn) {
  StartOnLevelOne(ThreeWords());
  ContorllerLevel& c = Controller();
  ASSERT_NE(c.wordOutcome, nullptr);
  ASSERT_FALSE(c.ghandon->activeSelf()) << "the first levels have no bank button";
  engine::GameObject& label = *c.wordOutcome;
  const engine::Vec3 home = label.transform().localPosition;
  auto release = [&](const std::vector<int>& path, int row) {
    Drag(path);
    Release();
    OutcomeSeen seen;
    seen.colour = c.wordOutcomeBack->color;
    for (int f = 0; f < 90; ++f) {
      if (label.activeSelf()) {
        const engine::Vec3 at = label.transform().localPosition;
        seen.widestSwing = std::max(seen.widestSwing, std::abs(at.x - home.x));
        const engine::Vec3 badge = c.bankBadge->transform().localPosition;
        seen.nearestToBank = std::min(seen.nearestToBank, engine::Vec3::Distance(at, badge));
      }
      if (row >= 0) seen.biggestRowScale = std::max(seen.biggestRowScale, Row(row).transform().localScale.x);
      seen.badgeShown = seen.badgeShown || c.bankBadge->activeSelf();
      Steps(1);
    }
    seen.hiddenAfter = !label.activeSelf();
    if (row >= 0) {
      EXPECT_FLOAT_EQ(Row(row).transform().localScale.x, 1) << "the row is back at its size";
    }
    Steps(120);
    return seen;
  };

  const OutcomeSeen notAWord = release({0, 1}, -1);   // "اب"
  const OutcomeSeen boardWord = release({0, 1, 2}, 1);  // "ابر", row 1
  const OutcomeSeen repeat = release({0, 1, 2}, 1);
  const OutcomeSeen extra = release({2, 0}, -1);        // "را", into the bank

  EXPECT_EQ(Words().listAdditionaWords.size(), 1u);
  EXPECT_GT(notAWord.colour.r, 0.7f);
  EXPECT_LT(notAWord.colour.g, 0.3f);
  EXPECT_GT(notAWord.widestSwing, 20) << "a non-word shakes";
  EXPECT_LT(boardWord.widestSwing, 1);
  EXPECT_LT(repeat.widestSwing, 1);
  EXPECT_GT(repeat.biggestRowScale, 1.1f) << "a repeat pulses the row found before";
  EXPECT_LT(boardWord.biggestRowScale, 1.01f);
  EXPECT_LT(extra.nearestToBank, 30) << "an extra word flies into the bank badge";
  EXPECT_TRUE(extra.badgeShown);
  EXPECT_FALSE(notAWord.badgeShown || boardWord.badgeShown || repeat.badgeShown);
  EXPECT_FALSE(c.bankBadge->activeSelf()) << "the badge goes again";
  for (const OutcomeSeen* s : {&notAWord, &boardWord, &repeat, &extra}) EXPECT_TRUE(s->hiddenAfter);
  const engine::Color colours[] = {notAWord.colour, boardWord.colour, repeat.colour, extra.colour};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(colours[i], colours[j]) << i << " and " << j;
}
