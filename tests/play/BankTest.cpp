#include <cmath>

#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "tests/play/PlayFixture.h"

namespace {

const std::vector<std::u16string> kExtras{u"اب", u"ات", u"اد", u"اس", u"با", u"بت",
                                          u"بد", u"بس", u"تا", u"تب", u"تد", u"تس"};
// The same words as swipes over the tray ا ب ت د ر س.
const std::vector<std::vector<int>> kExtraSwipes{{0, 1}, {0, 2}, {0, 3}, {0, 5}, {1, 0}, {1, 2},
                                                 {1, 3}, {1, 5}, {2, 0}, {2, 1}, {2, 3}, {2, 5}};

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
  void SwipeExtras(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      Swipe(kExtraSwipes[i]);
      ASSERT_EQ(Words().listAdditionaWords.size(), i + 1) << i;
    }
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
  EXPECT_EQ(Count(), u"۹");
  ASSERT_EQ(Words().CheckCorrectWord(kExtras[9], 1, 0), 4);
  EXPECT_TRUE(Glow().activeSelf());  // at once, by the check itself
  EXPECT_TRUE(Convert().activeSelf());
  const float start = Glow().transform().localEulerAngles.z;
  Steps(60);
  EXPECT_NEAR(Glow().transform().localEulerAngles.z - start, 20, 0.05);
  EXPECT_NEAR(Bar(), 1, 1e-5) << "ten words fill the bar";
}

class ConvertTest : public BankTest, public ::testing::WithParamInterface<size_t> {};

// A conversion takes the ten words it pays for; the words still waiting stay
// waiting over a restart.
TEST_P(ConvertTest, ConvertingTakesTenWordsForFortyCoinsAndStoresThem) {
  const size_t waiting = GetParam();
  const size_t left = waiting - 10;
  PlayBank();
  SwipeExtras(waiting);
  Steps(70);
  Click("buttonAdditionalWord");
  Steps(70);
  EXPECT_EQ(Controller().coin, 140);
  EXPECT_EQ(Controller().textScore->text, u"۱۴۰");
  EXPECT_EQ(Words().listAdditionaWords.size(), left);
  EXPECT_EQ(Count(), engine::ToPersianDigits(static_cast<long long>(left)));
  EXPECT_NEAR(Bar(), static_cast<float>(left) / 10, 1e-5);
  EXPECT_FALSE(Convert().activeSelf());
  // The coins are stored with the bank that paid for them, on this level.
  const auto stored = SaveDataLevel::LoadLevelData();
  EXPECT_EQ(stored->Coin, 140);
  EXPECT_EQ(stored->levelNumber, 1);
  EXPECT_EQ(stored->seasonGame, 0);
  const auto temp = SaveDataBankWord::LoadTempBankWordLevel();
  ASSERT_TRUE(temp.has_value());
  ASSERT_EQ(temp->size(), kExtras.size());
  for (size_t i = 0; i < temp->size(); ++i)
    EXPECT_EQ((*temp)[i]->additionalWords->isShowWord, i >= 10 && i < waiting) << i;

  Restart();
  OpenLevel();
  EXPECT_EQ(Controller().coin, 140);
  EXPECT_EQ(Words().listAdditionaWords.size(), left);
  EXPECT_EQ(Count(), engine::ToPersianDigits(static_cast<long long>(left)));
  for (size_t i = 0; i < left; ++i) EXPECT_EQ(Words().listAdditionaWords[i]->additionalWords->word, kExtras[10 + i]);
  // Every word found before is found for good, converted or waiting.
  Swipe(kExtraSwipes[0]);
  EXPECT_EQ(Words().listAdditionaWords.size(), left);
  Swipe(kExtraSwipes[waiting - 1]);
  EXPECT_EQ(Words().listAdditionaWords.size(), left);
  // A word not found yet still joins the bank.
  if (waiting < kExtras.size()) {
    Swipe(kExtraSwipes[waiting]);
    EXPECT_EQ(Words().listAdditionaWords.size(), left + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Waiting, ConvertTest, ::testing::Values(10, 11, 12));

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
  EXPECT_EQ(Count(), u"۱");
}

// A folder of an older build, whose bank was stored as two whole lists:
// eleven words of level 0 wait for coins. The game opens with them waiting,
// pays for ten, and the one left waits over the next start.
TEST_F(BankTest, AnOlderFoldersBankOpensIntactAndPaysOut) {
  std::string list = "[";
  for (size_t i = 0; i < 11; ++i)
    list += std::string(i ? "," : "") + R"({"additionalWords":{"word":")" + engine::ToUtf8(kExtras[i]) +
            R"(","numberLetterInWord":2,"isShowWord":true},"levelNumber":0})";
  list += "]";
  engine::Prefs::SetString("SaveBankWord", list);
  engine::Prefs::SetString("SaveTempBankWord", list);
  PlayBank();
  EXPECT_EQ(Words().listAdditionaWords.size(), 11u);
  EXPECT_EQ(Count(), u"۱۱");
  Steps(70);
  Click("buttonAdditionalWord");
  Steps(70);
  EXPECT_EQ(Controller().coin, 140);
  Restart();
  OpenLevel();
  EXPECT_EQ(Controller().coin, 140);
  ASSERT_EQ(Words().listAdditionaWords.size(), 1u);
  EXPECT_EQ(Words().listAdditionaWords[0]->additionalWords->word, kExtras[10]);
  EXPECT_EQ(engine::Prefs::GetString("SaveBankWord"), "");
  // Level 1's own words are its own: its اب is new to it.
  Swipe(kExtraSwipes[0]);
  EXPECT_EQ(Words().listAdditionaWords.size(), 2u);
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
  Words().CheckCorrectWord(u"اس", 1, 0);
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
  EXPECT_EQ(Words().listAdditionaWords[0]->additionalWords->word, u"اس");
  EXPECT_EQ(Count(), u"۱");
  // A new hint keeps the earlier run's record.
  Click("hintButton");
  EXPECT_EQ(SaveLetter::LoadLetterLevel()->size(), 2u);
  // Finding the rest wins the level.
  Swipe({5, 4, 3});
  Swipe({2, 0, 1});
  Steps(20);
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
}

// The bank's page and its payout read what they hold: dark ink on the cream
// card, the waiting words out of ten on a bar that is full at ten, and on the
// payout what it pays.
class BankPageTest : public BankTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // The bank level past the first levels, where the bank button shows.
  void PlayBankWithItsButton() {
    SaveProgress(10, 100);
    InformtionWordsGame db;
    for (int i = 0; i < 10; ++i) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
    db.dataLevels.push_back(MakeLevel(u"ابتدرس", {u"درس", u"سرد"}, kExtras));
    db.dataLevels.push_back(MakeLevel(u"دست", {u"دست"}));
    AddLetterPictures(db, u"ابتدرسکمنوهی");
    Play(db);
  }
  engine::Text& TextOf(const std::string& name) { return *Named(name).GetComponent<engine::Text>(); }
  float Scale(const std::string& name) { return Named(name).transform().localScale.x; }
};

TEST_P(BankPageTest, TheBarAndTheLabelsShowTheWaitingWordsOutOfTen) {
  const size_t waiting = GetParam();
  PlayBankWithItsButton();
  SwipeExtras(waiting);
  Steps(70);  // the bars' tweens
  const std::u16string outOfTen = engine::ShapePersian(engine::ToPersianDigits(static_cast<long long>(waiting)) + u" از ۱۰");
  const std::u16string pays = engine::ShapePersian(u"۴۰ سکه");
  EXPECT_NEAR(Bar(), static_cast<float>(waiting) / 10, 1e-5);
  EXPECT_EQ(Convert().activeSelf(), waiting >= 10);
  EXPECT_EQ(TextOf("textPayoutCount").text, outOfTen);
  EXPECT_EQ(TextOf("textPayoutCoins").text, pays);

  Click("ghandon");
  Steps(10);
  ASSERT_TRUE(Controller().panleAdditionalWords->activeInHierarchy());
  EXPECT_EQ(TextOf("textBankPageCount").text, outOfTen);
  EXPECT_NEAR(Scale("bankPageBar"), static_cast<float>(waiting) / 10, 1e-5);
  EXPECT_EQ(TextOf("textBankPayout").text, pays);
  // Every line of the page is dark on its cream card.
  std::vector<engine::Text*> lines;
  Named("pageAdditionalWords").GetComponentsInChildren<engine::Text>(lines);
  ASSERT_GE(lines.size(), 4u);
  for (const engine::Text* t : lines) {
    const engine::Color c = t->color;
    EXPECT_LT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.35f) << t->gameObject().name << " is light on cream";
  }

  if (waiting < 10) {
    EXPECT_FALSE(TapAtRest(Named("buttonBankPayout"))) << "the payout waits for ten words";
    EXPECT_EQ(Controller().coin, 100);
    return;
  }
  Click("buttonBankPayout");
  Steps(70);
  EXPECT_EQ(Controller().coin, 140);
  EXPECT_EQ(TextOf("textBankPageCount").text, engine::ShapePersian(u"۰ از ۱۰"));
  EXPECT_NEAR(Scale("bankPageBar"), 0, 1e-5);
  EXPECT_NEAR(Bar(), 0, 1e-5);
  EXPECT_FALSE(Named("buttonBankPayout").GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(Convert().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Waiting, BankPageTest, ::testing::Values(0, 5, 10));

TEST_F(BankTest, TheBankPageListsThisBoardsFoundBonusWordsAfterARestart) {
  // Past the first levels, where the bank button shows; آب is written with
  // its madda and spelled اب on the tray.
  SaveProgress(10, 100);
  InformtionWordsGame db;
  for (int i = 0; i < 10; ++i) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
  db.dataLevels.push_back(MakeLevel(u"ابتدرس", {u"درس", u"سرد"}, {u"آب", u"تا", u"بد"}));
  db.dataLevels.push_back(MakeLevel(u"دست", {u"دست"}));
  AddLetterPictures(db, u"ابتدرسکمنوهی");
  Play(db);
  auto pageText = [this] { return Named("textBankPageWords").GetComponent<engine::Text>()->text; };
  Click("ghandon");
  Steps(5);
  EXPECT_EQ(pageText(), engine::ShapePersian(u"هنوز هیچ واژهٔ اضافه‌ای نیافته‌اید"));
  Click("buttonClosePanelAdditionalWords");
  Steps(5);
  Swipe({2, 0});  // تا
  Swipe({0, 1});  // اب, written آب
  Swipe({3, 4});  // not a word: the list does not take it
  Restart();
  OpenLevel();
  Click("ghandon");
  Steps(5);
  ASSERT_TRUE(Controller().panleAdditionalWords->activeInHierarchy());
  // As written, in the level's order (not the order found), the first at
  // the right.
  EXPECT_EQ(pageText(), engine::ShapePersian(u"آب، تا"));
  EXPECT_EQ(Named("textBankPageCount").GetComponent<engine::Text>()->text, engine::ShapePersian(u"۲ از ۱۰"));
}

}  // namespace
