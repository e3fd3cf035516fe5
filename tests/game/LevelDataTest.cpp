#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/DeepCopy.h"
#include "game/data/DeepCopyHelper.h"
#include "game/data/LevelDatabaseFile.h"
#include "tests/support/Levels.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DeepCopy, MarkingTheCopyLeavesTheSourceAloneAndSharesNothing) {
  std::vector<std::shared_ptr<DataLevel>> source{MakeLevel(u"کتاب", {u"کتاب", u"تاب"}, {u"اب"})};
  auto copy = DeepCopyGraph(source);
  ASSERT_EQ(copy.size(), 1u);
  ASSERT_NE(copy[0], source[0]);
  EXPECT_EQ(copy[0]->stagesLetter, source[0]->stagesLetter);
  ASSERT_EQ(copy[0]->wordslevels.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(copy[0]->wordslevels[i], source[0]->wordslevels[i]);
    EXPECT_EQ(copy[0]->wordslevels[i]->word, source[0]->wordslevels[i]->word);
  }
  copy[0]->wordslevels[0]->isShowWord = true;
  copy[0]->PrepositionalWords.clear();
  EXPECT_FALSE(source[0]->wordslevels[0]->isShowWord);
  EXPECT_EQ(source[0]->PrepositionalWords.size(), 1u);
}

TEST(DeepCopy, ARecordReachedTwiceStaysSharedInsideTheCopyOnly) {
  auto shared = MakeWord(u"نان");
  auto a = std::make_shared<DataAdditionalWord>();
  a->additionalWords = shared;
  a->levelNumber = 3;
  auto b = std::make_shared<DataAdditionalWord>();
  b->additionalWords = shared;
  std::vector<std::shared_ptr<DataAdditionalWord>> bank{a, b, a, nullptr};

  auto copy = DeepCopyGraph(bank);
  ASSERT_EQ(copy.size(), 4u);
  EXPECT_EQ(copy[0], copy[2]);              // the same entry twice stays one entry
  EXPECT_EQ(copy[0]->additionalWords, copy[1]->additionalWords);
  EXPECT_NE(copy[0]->additionalWords, shared);
  EXPECT_EQ(copy[3], nullptr);
  EXPECT_EQ(copy[0]->levelNumber, 3);
  copy[1]->additionalWords->isShowWord = true;
  EXPECT_TRUE(copy[0]->additionalWords->isShowWord);
  EXPECT_FALSE(shared->isShowWord);
}

TEST(DeepCopy, AnAdditionalWordGetsItsOwnWord) {
  auto source = std::make_shared<DataAdditionalWord>();
  source->additionalWords = MakeWord(u"سیب");
  auto copy = DeepCopyGraph(source);
  copy->additionalWords->isShowWord = true;
  EXPECT_FALSE(source->additionalWords->isShowWord);
  EXPECT_EQ(copy->additionalWords->word, u"سیب");
  EXPECT_EQ(DeepCopyGraph(std::shared_ptr<Word>()), nullptr);
}

TEST(DeepCopy, HelperRefusesAnEmptyItemNamingIt) {
  try {
    DeepCopyHelper::DeepCopy(std::shared_ptr<DataLevel>());
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Item cannot be null."), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("'item'"), std::string::npos);
  }
  auto level = MakeLevel(u"ابت", {u"تب"});
  auto copy = DeepCopyHelper::DeepCopy(level);
  EXPECT_NE(copy->wordslevels[0], level->wordslevels[0]);
}

InformtionWordsGame SmallDatabase() {
  InformtionWordsGame db;
  db.dataLevels.push_back(MakeLevel(u"باد", {u"باد", u"آب"}, {u"اب"}));
  auto row = std::make_shared<LetterData>();
  row->charLetter = u'ب';
  row->spriteLetter = engine::PictureRef{"letter_0628"};
  db.letterDatas.push_back(row);
  db.letterDatas.push_back(std::make_shared<LetterData>());
  db.letterDatas.back()->charLetter = u'"';
  auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
  g->letterNumber = 3;
  g->MaxWord = 10;
  g->cellSizeSlotBorad = {100.5f, 100};
  g->spacingSlotBorad = {0.1f, 2};
  g->cellSizeWord = {60, 60};
  g->spacingWord = {-4, 0};
  db.dataArrangementOfWordsInTheGames.push_back(g);
  auto s = std::make_shared<DataSeason>();
  s->seasonNumber = 1;
  s->seasonCoin = 25;
  db.dataSeasons.push_back(s);
  db.dataBankWords.push_back(std::make_shared<DataBankWord>());
  db.dataAdditionalWords.push_back(std::make_shared<DataAdditionalWord>());
  db.dataAdditionalWords[0]->additionalWords = nullptr;
  db.dataBaseWords = {u"باد", u"آب"};
  return db;
}

TEST(LevelFile, WritesFieldNamesInOrderWithPersianUnescaped) {
  const std::string expected =
      R"({"dataLevels":[{"stagesLetter":["ب","ا","د"],"wordslevels":[{"word":"باد","numberLetterInWord":3,"isShowWord":false},)"
      R"({"word":"آب","numberLetterInWord":2,"isShowWord":false}],"PrepositionalWords":[{"word":"اب","numberLetterInWord":2,"isShowWord":false}]}],)"
      R"("letterDatas":[{"charLetter":"ب","spriteLetter":"letter_0628","isShowLetter":false},{"charLetter":"\"","spriteLetter":null,"isShowLetter":false}],)"
      R"("dataArrangementOfWordsInTheGames":[{"letterNumber":3,"MaxWord":10,"cellSizeSlotBorad":{"x":100.5,"y":100.0},)"
      R"("spacingSlotBorad":{"x":0.1,"y":2.0},"cellSizeWord":{"x":60.0,"y":60.0},"spacingWord":{"x":-4.0,"y":0.0}}],)"
      R"("dataSeasons":[{"seasonNumber":1,"seasonCoin":25,"seasonHint":0,"MaxLevelNumber":0,"seasonGiftCoinBankWord":0,"seasonBankWordNumber":0}],)"
      R"("dataBankWords":[{"words":{"word":"","numberLetterInWord":0,"isShowWord":false}}],)"
      R"("dataAdditionalWords":[{"additionalWords":null,"levelNumber":0}],"dataBaseWords":["باد","آب"]})";
  EXPECT_EQ(LevelDatabaseToJson(SmallDatabase()), expected);
}

TEST(LevelFile, ReadsBackWhatItWrote) {
  const auto original = SmallDatabase();
  const auto text = LevelDatabaseToJson(original, 2);
  const auto back = LevelDatabaseFromJson(text, "x.json");
  EXPECT_EQ(LevelDatabaseToJson(back), LevelDatabaseToJson(original));
  ASSERT_EQ(back.dataLevels.size(), 1u);
  EXPECT_EQ(back.dataLevels[0]->wordslevels[1]->word, u"آب");
  EXPECT_EQ(back.letterDatas[0]->spriteLetter.name, "letter_0628");
  EXPECT_TRUE(back.letterDatas[1]->spriteLetter.IsNull());
  EXPECT_FLOAT_EQ(back.dataArrangementOfWordsInTheGames[0]->spacingSlotBorad.x, 0.1f);
  EXPECT_EQ(back.dataAdditionalWords[0]->additionalWords, nullptr);
}

TEST(LevelFile, FileRoundTripReplacesTheFile) {
  const testsupport::TempDir dir;
  const auto path = dir / "levels.json";
  SaveLevelDatabase(SmallDatabase(), path);
  SaveLevelDatabase(SmallDatabase(), path, 1);
  const auto back = LoadLevelDatabase(path);
  EXPECT_EQ(back.dataBaseWords.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(LevelFile, AHandWrittenLevelNeedsOnlyLettersAndWords) {
  const auto db = LevelDatabaseFromJson(R"({"dataLevels":[{"stagesLetter":["س","ی","ب"],"wordslevels":[{"word":"سیب"}]}]})",
                                        "hand.json");
  ASSERT_EQ(db.dataLevels.size(), 1u);
  EXPECT_EQ(db.dataLevels[0]->wordslevels[0]->numberLetterInWord, 3);
  EXPECT_TRUE(db.dataLevels[0]->PrepositionalWords.empty());
  EXPECT_TRUE(db.letterDatas.empty());
}

struct BadFile {
  const char* text;
  const char* message;
};

class LevelFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(LevelFileErrors, NameTheFileAndTheFirstProblem) {
  try {
    LevelDatabaseFromJson(GetParam().text, "pack.json");
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().message).size()), GetParam().message)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileErrors,
    ::testing::Values(
        BadFile{"", "pack.json: not valid JSON at line 1, column 1: "},
        BadFile{"{\"dataLevels\":[\n  {\"stagesLetter\": [\"ا\",]}", "pack.json: not valid JSON at line 2, column 25: "},
        BadFile{"[]", "pack.json: top level: expected an object, found an array"},
        BadFile{"{}", "pack.json: dataLevels: missing"},
        BadFile{R"({"dataLevels":{}})", "pack.json: dataLevels: expected an array, found an object"},
        BadFile{R"({"dataLevels":[{"stagesLetter":["ا"],"wordslevels":[]},{"stagesLetter":["ا"],"wordslevels":[{"word":5}]}]})",
                "pack.json: dataLevels[1].wordslevels[0].word: expected a string, found a number"},
        BadFile{R"({"dataLevels":[{"stagesLetter":["اب"],"wordslevels":[]}]})",
                "pack.json: dataLevels[0].stagesLetter[0]: expected a one-character string, found \"اب\""},
        BadFile{R"({"dataLevels":[{"stagesLetter":[]}]})", "pack.json: dataLevels[0].wordslevels: missing"},
        BadFile{R"({"dataLevels":[],"dataArrangementOfWordsInTheGames":[{"letterNumber":3,"MaxWord":4000000000}]})",
                "pack.json: dataArrangementOfWordsInTheGames[0].MaxWord: number out of the 32-bit range"},
        BadFile{R"({"dataLevels":[],"letterDatas":[{"charLetter":"ا","spriteLetter":3}]})",
                "pack.json: letterDatas[0].spriteLetter: expected a picture name or null, found a number"}));

TEST(LevelFile, AMissingFileIsNamed) {
  try {
    LoadLevelDatabase("/nonexistent/levels.json");
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/levels.json: cannot open: No such file or directory");
  }
  const auto folder = std::filesystem::temp_directory_path().string();
  try {
    LoadLevelDatabase(folder);
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), folder + ": cannot open: it is a folder");
  }
}

}  // namespace
