/*
 * Checks the authoring tools that fill the game's tables: pasted text cut into dictionary words,
 * letter rows with their pictures, and layout rows. Each tool is pointed at an InformtionWordsGame
 * owned by the test, given its inputs through public fields, and run by one call. The table is
 * then inspected, and the letter tests compare the captured log as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tools/authoring/ArrangementOfWordsInTheGameTable.h"
#include "tools/authoring/CreatDataBaseWordsGame.h"
#include "tools/authoring/CreatorLetter.h"

namespace authoring {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testsupport::LogCapture;

// Runs a fresh tool over the table, so words known from an earlier call can come only from db. The
// input text must be left as it was; the result is a copy of the whole list, older words included.
std::vector<std::u16string> AddWords(InformtionWordsGame& db, std::u16string text) {
  CreatDataBaseWordsGame tool;
  tool.informtionWordsGame = &db;
  tool.inputWords = text;
  tool.CreatDataBase();
  EXPECT_EQ(tool.inputWords, text);
  return db.dataBaseWords;
}

TEST(CreatDataBaseWordsGame, PastedTextAddsEachNewWordOnce) {
  InformtionWordsGame db;
  // The digits vanish and leave an empty piece, the Persian comma parts the two کتاب, the second
  // of which is dropped, and the brackets free دفتر.
  EXPECT_THAT(AddWords(db, u"۱۲ کتاب،کتاب (دفتر)"), ElementsAre(u"کتاب", u"دفتر"));
}

TEST(CreatDataBaseWordsGame, DigitsOfEveryScriptAreDeletedAndJoinTheHalves) {
  InformtionWordsGame db;
  // Persian, Arabic-Indic, ASCII and Devanagari digits.
  EXPECT_THAT(AddWords(db, u"کت۳۴اب دف٣٤تر سا12ل مد\u096Aاد"), ElementsAre(u"کتاب", u"دفتر", u"سال", u"مداد"));
  EXPECT_TRUE(IsDecimalDigit(u'\u06F0'));
  EXPECT_TRUE(IsDecimalDigit(u'\uFF19'));  // fullwidth nine
  EXPECT_FALSE(IsDecimalDigit(u'\u00B2'));  // superscript two is no decimal digit
  EXPECT_FALSE(IsDecimalDigit(u'\u2167'));  // roman numeral eight neither
  EXPECT_FALSE(IsDecimalDigit(static_cast<char16_t>(0xD835)));  // half of a surrogate pair
}

TEST(CreatDataBaseWordsGame, ShortKnownAndSeparatorOnlyInputsAddNothing) {
  InformtionWordsGame db;
  db.dataBaseWords = {u"کتاب"};
  // Length is judged after digits are deleted: ۵ب has two characters but shrinks to the single
  // letter ب and is refused like the first piece.
  EXPECT_THAT(AddWords(db, u"ب کتاب ۵ب"), ElementsAre(u"کتاب"));
  EXPECT_THAT(AddWords(db, u" \t.\n\r\u060C+-/|\u2190~\"<>%\u00AB\u00BB:;()"), ElementsAre(u"کتاب"));
}

TEST(CreatDataBaseWordsGame, EveryDictionarySeparatorCutsAndNothingIsFolded) {
  InformtionWordsGame db;
  // آب must keep its آ; folding it to ا would store اب instead.
  AddWords(db, u"آب\u2190ما(تو)او|من~شب");
  EXPECT_THAT(db.dataBaseWords, ElementsAre(u"آب", u"ما", u"تو", u"او", u"من", u"شب"));
  // A digit-only piece stays in the list as an empty piece.
  EXPECT_THAT(CreatDataBaseWordsGame::CreateWordList(u"۱۲ اب"), ElementsAre(u"", u"اب"));
}

class CreatorLetterTest : public ::testing::Test {
 protected:
  void SetUp() override { tool.informtionWordsGame = &db; }
  // One tool serves every call in a test, so whatever it remembers of earlier letters carries over
  // to the next Add.
  void Add(char16_t letter, const char* picture) {
    tool.letter = letter;
    tool.spriteletter = engine::PictureRef(picture);
    tool.CreateLetter();
  }
  std::u16string TableLetters() const {
    std::u16string s;
    for (const auto& row : db.letterDatas) s += row->charLetter;
    return s;
  }
  InformtionWordsGame db;
  CreatorLetter tool;
  LogCapture log;
};

TEST_F(CreatorLetterTest, EachNewLetterGetsARowAtTheEnd) {
  Add(u'ب', "letter_0628");
  Add(u'پ', "letter_067E");
  EXPECT_EQ(TableLetters(), u"بپ");
  EXPECT_EQ(db.letterDatas[1]->spriteLetter.name, "letter_067E");
  EXPECT_FALSE(db.letterDatas[1]->isShowLetter);
  EXPECT_THAT(log.lines, ElementsAre("////////////", "**************", "1", "////////////", "**************", "1"));
}

TEST_F(CreatorLetterTest, ALetterTheTableHoldsAtAnyRowAddsNoRowAndKeepsItsPicture) {
  // These rows bypass the tool, so the letter has to be found in the table itself; ب sits in the
  // middle to show that neither end is special.
  for (char16_t c : {u'ا', u'ب', u'ت'}) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = engine::PictureRef("old");
    db.letterDatas.push_back(row);
  }
  Add(u'ب', "new");
  EXPECT_EQ(TableLetters(), u"ابت");
  EXPECT_EQ(db.letterDatas[1]->spriteLetter.name, "old");
  EXPECT_THAT(log.lines, ElementsAre("////////////", "1"));
}

TEST_F(CreatorLetterTest, ALetterAddedBeforeIsNotAddedAgainAfterItsRowWasDeleted) {
  Add(u'ب', "letter_0628");
  // Only the table is emptied; the tool still has its own record of ب, and that alone blocks the
  // second Add.
  db.letterDatas.clear();
  Add(u'ب', "letter_0628");
  EXPECT_THAT(db.letterDatas, IsEmpty());
}

TEST_F(CreatorLetterTest, WithoutAPictureNothingIsAdded) {
  Add(u'ب', nullptr);
  EXPECT_THAT(db.letterDatas, IsEmpty());
  EXPECT_THAT(log.lines, ElementsAre("<color=red> null filds </color>", "0"));
  // An empty picture list is handled the same way, without reading past it.
  tool.FillDataLetterInScripteTable({u'ب'}, {});
  EXPECT_THAT(db.letterDatas, IsEmpty());
}

TEST(ArrangementOfWordsInTheGameTable, AppendsARowWithTheSixValues) {
  InformtionWordsGame db;
  // A row already there shows that the new one goes behind it, at index 1, and does not replace
  // it.
  db.dataArrangementOfWordsInTheGames.push_back(std::make_shared<DataArrangementOfWordsInTheGameTable>());
  ArrangementOfWordsInTheGameTable tool;
  tool.InformtionWordsGame = &db;
  tool.letterNumber = 5;
  tool.MaxWord = 10;
  tool.cellSizeSlotBorad = {520, 96};
  tool.spacingSlotBorad = {20, 8};
  tool.cellSizeWord = {60, 60};
  tool.spacingWord = {4, 4};
  tool.ArrangementOfWordsInScean();
  ASSERT_EQ(db.dataArrangementOfWordsInTheGames.size(), 2u);
  const auto& row = *db.dataArrangementOfWordsInTheGames[1];
  EXPECT_EQ(row.letterNumber, 5);
  EXPECT_EQ(row.MaxWord, 10);
  EXPECT_EQ(row.cellSizeSlotBorad, engine::Vec2(520, 96));
  EXPECT_EQ(row.spacingSlotBorad, engine::Vec2(20, 8));
  EXPECT_EQ(row.cellSizeWord, engine::Vec2(60, 60));
  EXPECT_EQ(row.spacingWord, engine::Vec2(4, 4));
}

}  // namespace
}  // namespace authoring
