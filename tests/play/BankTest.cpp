#include <cmath>

#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "tests/play/PlayFixture.h"

namespace {

const std::vector<std::u16string> kExtras{u"اب", u"ات", u"اد", u"اس", u"با", u"بت",
                                          u"بد", u"بس", u"تا", u"تب", u"تد", u"تس"};

class BankTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    SaveProgress(1, 100);
  }
  // Level 1 has the board words درس and سرد and twelve extra words.
  void PlayBank() { Play(PackWith(MakeLevel(u"ابتدرس", {u"درس", u"سرد"}, kExtras), {MakeLevel(u"دست", {u"دست"})})); }
  void FindExtras(size_t n) {
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(Words().CheckCorrectWord(kExtras[i], 1, 0), 4) << i;
  }
  engine::GameObject& Glow() { return *Controller().lightAdditionalWord; }
  engine::GameObject& Convert() { return *Controller().buttonAdditionalWord; }
  float Bar() { return Controller().lineAdditionalWords->transform().localScale.x; }
  std::u16string Count() { return Controller().textAdditionalWords->text; }
};

TEST_F(BankTest, TheTenthWaitingWordLightsTheBankAndOffersTheConversion) {
  PlayBank();
  FindExtras(9);
  Steps(1);
  EXPECT_FALSE(Glow().activeSelf());
  EXPECT_FALSE(Convert().activeSelf());
  EXPECT_EQ(Count(), u"9");
  ASSERT_EQ(Words().CheckCorrectWord(kExtras[9], 1, 0), 4);
  EXPECT_TRUE(Glow().activeSelf());  // at once, by the check itself
  EXPECT_TRUE(Convert().activeSelf());
  const float start = Glow().transform().localEulerAngles.z;
  Steps(60);
  EXPECT_NEAR(Glow().transform().localEulerAngles.z - start, 20, 0.05);
  EXPECT_NEAR(Bar(), 0.1f, 1e-5);
}

struct ConvertCase {
  size_t waiting;
  std::u16string left;
};

class ConvertTest : public BankTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertTest, ConvertingTakesTenWordsForFortyCoinsAndStoresThem) {
  PlayBank();
  FindExtras(GetParam().waiting);
  Steps(70);
  Click("buttonAdditionalWord");
  Steps(70);
  const size_t left = GetParam().waiting - 10;
  EXPECT_EQ(Controller().coin, 140);
  EXPECT_EQ(Controller().textScore->text, u"140");
  EXPECT_EQ(Words().listAdditionaWords.size(), left);
  EXPECT_EQ(Count(), GetParam().left);
  EXPECT_NEAR(Bar(), static_cast<float>(left) / 100, 1e-5);
  EXPECT_FALSE(Convert().activeSelf());
  // The coins are stored with the bank that paid for them, on this level.
  const auto stored = SaveDataLevel::LoadLevelData();
  EXPECT_EQ(stored->Coin, 140);
  EXPECT_EQ(stored->levelNumber, 1);
  EXPECT_EQ(stored->seasonGame, 0);
  const auto temp = SaveDataBankWord::LoadTempBankWordLevel();
  ASSERT_TRUE(temp.has_value());
  for (const auto& entry : *temp) EXPECT_FALSE(entry->additionalWords->isShowWord);

  Restart();
  OpenLevel();
  EXPECT_EQ(Controller().coin, 140);
  // Rebuilt from the cleared copy: the words found before the conversion are gone.
  EXPECT_TRUE(Words().listAdditionaWords.empty());
  EXPECT_EQ(Count(), u"0");
  EXPECT_EQ(Words().CheckCorrectWord(kExtras[0], 1, 0), 2);  // found once, for good
}

INSTANTIATE_TEST_SUITE_P(Waiting, ConvertTest,
                         ::testing::Values(ConvertCase{10, u"0"}, ConvertCase{12, u"2"}));

TEST_F(BankTest, NineWaitingWordsConvertNothing) {
  PlayBank();
  FindExtras(9);
  Controller().TurnExtraWordsIntoCoins();
  EXPECT_EQ(Controller().coin, 100);
  EXPECT_EQ(Words().listAdditionaWords.size(), 9u);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, 100);
}

TEST_F(BankTest, AConversionAfterTheWinKeepsTheStoredNextLevel) {
  PlayBank();
  FindExtras(10);
  Swipe({3, 4, 5});  // درس
  ASSERT_EQ(Row(0).isShowWord, true);
  Words().CheckCorrectWord(u"سرد", 1, 0);
  Steps(20);
  ASSERT_TRUE(Controller().winPage->activeInHierarchy());
  const int32_t coins = Controller().coin;
  Controller().TurnExtraWordsIntoCoins();
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->levelNumber, 2);
  EXPECT_EQ(SaveDataLevel::LoadLevelData()->Coin, coins + 40);
  EXPECT_EQ(Controller().ResumeLevelIndex(), 2);
}

TEST_F(BankTest, ALevelEntersTheBankOnceOverRestarts) {
  PlayBank();
  EXPECT_EQ(Controller().bankWord.size(), kExtras.size());
  EXPECT_EQ(Controller().tempBankWord.size(), kExtras.size());
  // The bank entry holds the working copy's own word; the second copy does not.
  EXPECT_EQ(Controller().bankWord[0]->additionalWords, Controller().data[1]->PrepositionalWords[0]);
  EXPECT_NE(Controller().tempBankWord[0]->additionalWords, Controller().bankWord[0]->additionalWords);
  FindExtras(1);
  Restart();
  EXPECT_EQ(LogCount("is AdditionlWords my level"), 1u);
  EXPECT_EQ(Controller().bankWord.size(), kExtras.size());
  EXPECT_EQ(Controller().tempBankWord.size(), kExtras.size());
  EXPECT_EQ(Count(), u"1");
}

TEST_F(BankTest, TheBankButtonShowsFromLevelIndexEight) {
  PlayBank();
  Controller().ghandon->SetActive(false);
  Controller().ShowBankButton(7);
  EXPECT_FALSE(Controller().ghandon->activeSelf());
  Controller().ShowBankButton(8);
  EXPECT_TRUE(Controller().ghandon->activeSelf());
  Controller().ShowPageAdditionalWords();
  EXPECT_TRUE(Controller().panleAdditionalWords->activeSelf());
}

TEST_F(BankTest, ARestartRestoresFoundWordsHintLettersAndTheBank) {
  Play(PackWith(MakeLevel(u"ابتدرس", {u"درس", u"سرد", u"تاب"}, kExtras)));
  Swipe({3, 4, 5});  // درس
  ASSERT_TRUE(Row(0).isShowWord);
  Words().CheckCorrectWord(u"اب", 1, 0);
  Click("hintButton");  // the first hidden letter of row 1
  Steps(40);
  const int32_t coins = Controller().coin;
  ASSERT_TRUE(Row(1).letters[0]->IsShowLetter);

  Restart();
  OpenLevel();
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_TRUE(Row(0).isShowWord);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(Row(0).letters[static_cast<size_t>(c)]->gameObject().activeSelf()) << c;
    EXPECT_EQ(Row(0).slot[static_cast<size_t>(c)]->sprite.name, "cell_found") << c;
  }
  EXPECT_EQ(Words().count, 1);
  EXPECT_TRUE(Row(1).letters[0]->IsShowLetter);
  EXPECT_TRUE(Row(1).letters[0]->gameObject().activeSelf());
  EXPECT_FALSE(Row(1).letters[1]->gameObject().activeSelf());
  ASSERT_EQ(Words().listAdditionaWords.size(), 1u);
  EXPECT_EQ(Words().listAdditionaWords[0]->additionalWords->word, u"اب");
  EXPECT_EQ(Count(), u"1");
  // A new hint keeps the earlier run's record.
  Click("hintButton");
  EXPECT_EQ(SaveLetter::LoadLetterLevel()->size(), 2u);
  // Finding the rest wins the level.
  Swipe({5, 4, 3});
  Swipe({2, 0, 1});
  Steps(20);
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
}

}  // namespace
