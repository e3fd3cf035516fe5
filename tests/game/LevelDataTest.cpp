/*
 * Checks that level data survives being copied, written as JSON and read back, and that a bad file
 * is refused with a predictable message. A small database built in memory feeds the writing tests;
 * its text is read and written again, and the two texts are compared, since the records are held
 * by pointer and cannot be compared directly. Two tables of cases then drive the reading: one of
 * faulty files with the start of the expected message, one of unusual layouts with a plain
 * equivalent. Each row goes through both the whole-file reader and LevelFile::Open, so the two
 * have to agree. Files that a test writes go into a TempDir made inside that test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/DeepCopy.h"
#include "game/data/DeepCopyHelper.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFile.h"
#include "tests/support/Levels.h"
#include "tests/support/TempDir.h"

namespace {

// Compares pointers to prove that the records are different, and fields to prove that they say the
// same. Both are needed: a copy that shares its words passes the field checks, and one that loses
// them passes the pointer checks.
TEST(DeepCopy, MarkingTheCopyLeavesTheSourceAloneAndSharesNothing) {
  std::vector<std::shared_ptr<DataLevel>> source{MakeLevel(u"کتاب", {u"کتاب", u"تاب"}, {u"اب"})};
  auto copy = DeepCopyGraph(source);
  ASSERT_EQ(copy.size(), 1u);
  ASSERT_NE(copy[0], source[0]);
  EXPECT_EQ(copy[0]->stagesLetter, source[0]->stagesLetter);
  // ASSERT rather than EXPECT, because the loop below indexes both words and a shorter copy would
  // be read out of bounds.
  ASSERT_EQ(copy[0]->wordslevels.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(copy[0]->wordslevels[i], source[0]->wordslevels[i]);
    EXPECT_EQ(copy[0]->wordslevels[i]->word, source[0]->wordslevels[i]->word);
  }
  // One change inside a nested record and one to a list of the level itself. Had the copy kept the
  // source's pointers, the source's flag would turn true or its single prepositional word would be
  // gone.
  copy[0]->wordslevels[0]->isShowWord = true;
  copy[0]->PrepositionalWords.clear();
  EXPECT_FALSE(source[0]->wordslevels[0]->isShowWord);
  EXPECT_EQ(source[0]->PrepositionalWords.size(), 1u);
}

// The copy has to keep the shape of the graph: two paths that met in one record in the source meet
// in one new record in the copy. Copying each pointer on its own would give the right values but
// turn one shared word into several.
TEST(DeepCopy, ARecordReachedTwiceStaysSharedInsideTheCopyOnly) {
  auto shared = MakeWord(u"نان");
  auto a = std::make_shared<DataAdditionalWord>();
  a->additionalWords = shared;
  a->levelNumber = 3;
  auto b = std::make_shared<DataAdditionalWord>();
  b->additionalWords = shared;
  // Three kinds of entry at once: a stands at 0 and 2, a and b are different entries that hold the
  // same word, and the last one is null and has to keep its place, so the copy also has four
  // entries.
  std::vector<std::shared_ptr<DataAdditionalWord>> bank{a, b, a, nullptr};

  auto copy = DeepCopyGraph(bank);
  ASSERT_EQ(copy.size(), 4u);
  EXPECT_EQ(copy[0], copy[2]);              // the same entry twice stays one entry
  EXPECT_EQ(copy[0]->additionalWords, copy[1]->additionalWords);
  EXPECT_NE(copy[0]->additionalWords, shared);
  EXPECT_EQ(copy[3], nullptr);
  EXPECT_EQ(copy[0]->levelNumber, 3);
  // A change through entry 1 shows in entry 0, because they share the copied word, while the word
  // of the source stays hidden.
  copy[1]->additionalWords->isShowWord = true;
  EXPECT_TRUE(copy[0]->additionalWords->isShowWord);
  EXPECT_FALSE(shared->isShowWord);
}

// Here the root is a single record instead of a list, so the copying has to follow the pointer
// inside it as well.
TEST(DeepCopy, AnAdditionalWordGetsItsOwnWord) {
  auto source = std::make_shared<DataAdditionalWord>();
  source->additionalWords = MakeWord(u"سیب");
  auto copy = DeepCopyGraph(source);
  copy->additionalWords->isShowWord = true;
  EXPECT_FALSE(source->additionalWords->isShowWord);
  EXPECT_EQ(copy->additionalWords->word, u"سیب");
  // A null root is a valid input for DeepCopyGraph and gives null back, unlike
  // DeepCopyHelper::DeepCopy, which throws for it.
  EXPECT_EQ(DeepCopyGraph(std::shared_ptr<Word>()), nullptr);
}

// The message is searched for two parts, the reason and the quoted argument name, so the wording
// around them may change. An exception of another type is not caught here and fails the test.
TEST(DeepCopy, HelperRefusesAnEmptyItemNamingIt) {
  try {
    DeepCopyHelper::DeepCopy(std::shared_ptr<DataLevel>());
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Item cannot be null."), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("'item'"), std::string::npos);
  }
  // The refusal is for null only: a real level goes through the same call and comes back with
  // words of its own.
  auto level = MakeLevel(u"ابت", {u"تب"});
  auto copy = DeepCopyHelper::DeepCopy(level);
  EXPECT_NE(copy->wordslevels[0], level->wordslevels[0]);
}

// Holds at least one record for each table, with values picked for the edges of the writer: a
// letter that JSON must escape, a letter without a picture, fractional, whole and negative sizes,
// and a null word beside an empty one. The expected text in the next test spells out every value,
// so a change here has to be made there too.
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
  // 0.1f has no exact binary form; widened to a double it is about 0.10000000149. The expected
  // text has 0.1, so the writer has to print the short form that belongs to a float. The 2 beside
  // it is written as 2.0.
  g->spacingSlotBorad = {0.1f, 2};
  g->cellSizeWord = {60, 60};
  g->spacingWord = {-4, 0};
  db.dataArrangementOfWordsInTheGames.push_back(g);
  auto s = std::make_shared<DataSeason>();
  s->seasonNumber = 1;
  s->seasonCoin = 25;
  db.dataSeasons.push_back(s);
  // A new bank word already holds an empty Word, which is written as an object with "word":"" and
  // length 0. The additional word below has its Word taken away, so it is written as null. The two
  // must stay distinct in the file.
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
  // The text that is read back is written with an argument of 2, while both sides of the
  // comparison below use the default. The reader therefore may not depend on the form that the
  // exact-text test pins down.
  const auto text = LevelDatabaseToJson(original, 2);
  const auto back = LevelDatabaseFromJson(text, "x.json");
  // Equal texts show that nothing was lost on the way, but not that the reader filled the right
  // fields, so the lines below look at single values too, among them the two nulls: a missing
  // picture and a missing word.
  EXPECT_EQ(LevelDatabaseToJson(back), LevelDatabaseToJson(original));
  ASSERT_EQ(back.dataLevels.size(), 1u);
  EXPECT_EQ(back.dataLevels[0]->wordslevels[1]->word, u"آب");
  EXPECT_EQ(back.letterDatas[0]->spriteLetter.name, "letter_0628");
  EXPECT_TRUE(back.letterDatas[1]->spriteLetter.IsNull());
  EXPECT_FLOAT_EQ(back.dataArrangementOfWordsInTheGames[0]->spacingSlotBorad.x, 0.1f);
  EXPECT_EQ(back.dataAdditionalWords[0]->additionalWords, nullptr);
}

// Saving twice to one path covers both cases, with no file there yet and with an old one to
// replace. Afterwards the file must load and no ".tmp" neighbour may be left behind.
TEST(LevelFile, FileRoundTripReplacesTheFile) {
  const testsupport::TempDir dir;
  const auto path = dir / "levels.json";
  SaveLevelDatabase(SmallDatabase(), path);
  SaveLevelDatabase(SmallDatabase(), path, 1);
  const auto back = LoadLevelDatabase(path);
  EXPECT_EQ(back.dataBaseWords.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The smallest level that is accepted: letters and words. The count of letters is worked out from
// the word, here three for سیب, and the lists and tables left out come back empty instead of being
// an error.
TEST(LevelFile, AHandWrittenLevelNeedsOnlyLettersAndWords) {
  const auto db = LevelDatabaseFromJson(R"({"dataLevels":[{"stagesLetter":["س","ی","ب"],"wordslevels":[{"word":"سیب"}]}]})",
                                        "hand.json");
  ASSERT_EQ(db.dataLevels.size(), 1u);
  EXPECT_EQ(db.dataLevels[0]->wordslevels[0]->numberLetterInWord, 3);
  EXPECT_TRUE(db.dataLevels[0]->PrepositionalWords.empty());
  EXPECT_TRUE(db.letterDatas.empty());
}

// One faulty file and the start of the message it must cause. The message column is only a
// beginning, because what follows the position in a syntax error is the parser's own wording.
struct BadFile {
  const char* text;
  const char* message;
};

class LevelFileErrors : public ::testing::TestWithParam<BadFile> {};

// Cuts the real message to the length of the expected one before comparing. A message that is too
// short is not a problem for substr from 0; it just compares unequal, and the whole text is then
// printed.
TEST_P(LevelFileErrors, NameTheFileAndTheFirstProblem) {
  try {
    LevelDatabaseFromJson(GetParam().text, "pack.json");
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().message).size()), GetParam().message)
        << e.what();
  }
}

// The game opens the file its own way, reading the levels one by one: a bad
// file is refused with the very same message.
TEST_P(LevelFileErrors, AreTheSameWhenTheGameOpensTheFile) {
  testsupport::TempDir dir;
  dir.Write("pack.json", GetParam().text);
  // This reader is given a full path, and the path is what its message starts with. Taking the
  // folder off leaves "pack.json: ...", so the same table serves both tests.
  const std::string prefix = dir.str() + "/";
  try {
    LevelFile::Open(dir / "pack.json", dir / "index");
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    const std::string what = e.what();
    // Has to stop the test when it fails: the next line cuts the text at prefix.size(), and substr
    // throws if the message is shorter than that.
    ASSERT_EQ(what.substr(0, prefix.size()), prefix) << what;
    EXPECT_EQ(what.substr(prefix.size(), std::string(GetParam().message).size()), GetParam().message) << what;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "index")) << "no index of a bad file";
}

// Broken syntax is reported by line and column, both from 1, and the column counts characters, not
// bytes: in the second row the stray ] is the 25th character of its line but the 26th byte, since
// ا takes two bytes in UTF-8. Sound JSON with wrong content is reported by the path to the value,
// with indexes from 0. Limits follow the field: 4000000000 is above 2147483647, 2.0 is no whole
// number even though its value is, 6e100 is beyond a float (about 3.4e38), and 1e400 is beyond
// even a double.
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
                "pack.json: letterDatas[0].spriteLetter: expected a picture name or null, found a number"},
        // Faults inside members the game does not read still make the file bad.
        BadFile{R"({"dataLevels":[]} x)", "pack.json: not valid JSON at line 1, column 19: "},
        BadFile{R"({"dataLevels":[],})", "pack.json: not valid JSON at line 1, column 18: "},
        BadFile{R"({"dataLevels":[],"note":[01]})", "pack.json: not valid JSON at line 1, column 27: "},
        BadFile{R"({"dataLevels":[],"note":[1.]})", "pack.json: not valid JSON at line 1, column 28: "},
        BadFile{R"({"dataLevels":[],"note":tru})", "pack.json: not valid JSON at line 1, column 28: "},
        BadFile{"{\"dataLevels\":[],\"note\":\"a\tb\"}", "pack.json: not valid JSON at line 1, column 27: "},
        BadFile{"{\"dataLevels\":[],\"note\":\"\xC0\xAF\"}", "pack.json: not valid JSON at line 1, column 26: "},
        BadFile{R"({"dataLevels":[],"note":"\udc00"})", "pack.json: not valid JSON at line 1, column 31: "},
        BadFile{R"({"dataLevels":[],"note":1e400})", "pack.json: not valid JSON: number overflow parsing '1e400'"},
        BadFile{R"({"dataLevels":[{"stagesLetter":[],"wordslevels":[{"word":"اب","numberLetterInWord":2.0}]}]})",
                "pack.json: dataLevels[0].wordslevels[0].numberLetterInWord: expected a whole number, found a fractional number"},
        BadFile{R"({"dataLevels":[{"stagesLetter":[],"wordslevels":[],"PrepositionalWords":null}]})",
                "pack.json: dataLevels[0].PrepositionalWords: expected an array, found null"},
        BadFile{R"({"dataLevels":[{"stagesLetter":[],"wordslevels":[null]}]})",
                "pack.json: dataLevels[0].wordslevels[0]: expected an object, found null"},
        BadFile{R"({"dataLevels":[],"dataArrangementOfWordsInTheGames":[{"letterNumber":3,"MaxWord":4,)"
                R"("cellSizeSlotBorad":{"x":1,"y":1},"spacingSlotBorad":{"x":1},"cellSizeWord":{"x":1,"y":1},"spacingWord":{"x":1,"y":1}}]})",
                "pack.json: dataArrangementOfWordsInTheGames[0].spacingSlotBorad.y: missing"},
        BadFile{R"({"dataLevels":[],"dataBaseWords":["اب",null]})",
                "pack.json: dataBaseWords[1]: expected a string, found null"},
        // A size beyond a float once read as infinity and was written back as
        // null, a file the reader then refused (found by fuzzing).
        BadFile{R"({"dataLevels":[],"dataArrangementOfWordsInTheGames":[{"letterNumber":3,"MaxWord":4,)"
                R"("cellSizeSlotBorad":{"x":1,"y":1},"spacingSlotBorad":{"x":1,"y":1},"cellSizeWord":{"x":1,"y":6e100},"spacingWord":{"x":1,"y":1}}]})",
                "pack.json: dataArrangementOfWordsInTheGames[0].cellSizeWord.y: number 6e+100 is too large"}));

// The same pack written in two ways must read the same.
struct SamePack {
  // Strings that own their text, because the last row of the table is joined together at run time
  // from 300 opening and 300 closing brackets.
  std::string written;
  std::string plain;
};

class LevelFileLayouts : public ::testing::TestWithParam<SamePack> {};

// Reads both forms and writes them out the same way, so differences of layout vanish and only a
// difference in the data can make the texts unequal.
TEST_P(LevelFileLayouts, ReadTheSameAsThePlainForm) {
  const auto written = LevelDatabaseFromJson(GetParam().written, "a.json");
  const auto plain = LevelDatabaseFromJson(GetParam().plain, "b.json");
  EXPECT_EQ(LevelDatabaseToJson(written), LevelDatabaseToJson(plain));
}

// Everything of a file as the game sees it: its tables and every level read
// on its own, the dictionary left out.
std::string AsTheGameReadsIt(const LevelFile& file) {
  // Works on a copy of the tables, so the levels added below do not end up in the LevelFile. The
  // tables come without levels, which is why each one is read by its index and put back in order.
  InformtionWordsGame db = file.tables();
  for (size_t i = 0; i < file.LevelCount(); ++i) db.dataLevels.push_back(file.ReadLevel(i));
  return LevelDatabaseToJson(db);
}

TEST_P(LevelFileLayouts, AreTheSameWhenTheGameOpensTheFile) {
  testsupport::TempDir dir;
  dir.Write("pack.json", GetParam().written);
  auto plain = LevelDatabaseFromJson(GetParam().plain, "b.json");
  // The game's reader leaves the dictionary out, so it is emptied here as well; otherwise a row
  // with base words would differ for that reason alone.
  plain.dataBaseWords.clear();
  for (int run = 0; run < 2; ++run) {  // indexed, then from the kept index
    const auto file = LevelFile::Open(dir / "pack.json", dir / "index");
    EXPECT_EQ(AsTheGameReadsIt(*file), LevelDatabaseToJson(plain)) << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileLayouts,
    ::testing::Values(
        // Byte-order mark and every kind of white space.
        SamePack{"\xEF\xBB\xBF {\n\t\"dataLevels\" :\r\n [ ] }", R"({"dataLevels":[]})"},
        // Members in any order; unknown ones, however nested, are ignored.
        SamePack{R"({"note":{"a":[true,false,null,-0,1.5e300,-12345678901234,"\ud83d\ude00",{}]},)"
                 R"("dataLevels":[{"wordslevels":[{"isShowWord":true,"extra":[[[]]],"word":"سیب"}],"stagesLetter":["س"],"x":1}],)"
                 R"("letterDatas":[{"isShowLetter":true,"spriteLetter":"p","charLetter":"س","y":null}]})",
                 R"({"dataLevels":[{"stagesLetter":["س"],"wordslevels":[{"word":"سیب","isShowWord":true}]}],)"
                 R"("letterDatas":[{"charLetter":"س","spriteLetter":"p","isShowLetter":true}]})"},
        // Escapes in names and texts.
        SamePack{R"({"data\u004cevels":[{"stagesLetter":["\u0633","\/"],"wordslevels":[{"word":"\u0633\u06cc\u0628"}]}]})",
                 R"({"dataLevels":[{"stagesLetter":["س","/"],"wordslevels":[{"word":"سیب"}]}]})"},
        // A repeated member: the last one counts.
        SamePack{R"({"dataLevels":[{"stagesLetter":["ا"],"wordslevels":[{"word":"اب","word":"ابر"}]}],"dataSeasons":[{"seasonCoin":1,"seasonCoin":2}]})",
                 R"({"dataLevels":[{"stagesLetter":["ا"],"wordslevels":[{"word":"ابر"}]}],"dataSeasons":[{"seasonCoin":2}]})"},
        SamePack{R"({"dataLevels":[{"stagesLetter":["ا"],"wordslevels":[]}],"dataLevels":[]})", R"({"dataLevels":[]})"},
        // Numbers of every form where a fractional one is allowed; "-0" is a
        // whole number and so plain zero.
        SamePack{R"({"dataLevels":[],"dataArrangementOfWordsInTheGames":[{"letterNumber":-0,"MaxWord":2147483647,)"
                 R"("cellSizeSlotBorad":{"x":-0,"y":1E1},"spacingSlotBorad":{"x":2.5e-1,"y":-0.0},)"
                 R"("cellSizeWord":{"x":10000000000000000000000,"y":0.1},"spacingWord":{"y":-2147483648,"x":1e-50}}]})",
                 R"({"dataLevels":[],"dataArrangementOfWordsInTheGames":[{"letterNumber":0,"MaxWord":2147483647,)"
                 R"("cellSizeSlotBorad":{"x":0,"y":10},"spacingSlotBorad":{"x":0.25,"y":-0.0},)"
                 R"("cellSizeWord":{"x":1e22,"y":0.1},"spacingWord":{"x":0,"y":-2147483648}}]})"},
        // Deeper than any pack needs, in a member the game does not read.
        SamePack{"{\"dataLevels\":[],\"deep\":" + std::string(300, '[') + std::string(300, ']') + "}",
                 R"({"dataLevels":[]})"}));

// A member left out, a null and an empty text are three different inputs. A null text reads as an
// empty one, but for a record the difference counts: left out gives an empty Word, null gives no
// Word.
TEST(LevelFile, TextsKeepEveryCharacterAndNullsKeepTheirMeaning) {
  const auto db = LevelDatabaseFromJson(
      R"({"dataLevels":[{"stagesLetter":["\"","\u06cc"],"wordslevels":[{"word":"a\"b\\c\n\u06cc\ud83d\ude00"},{"word":null}]}],)"
      R"("dataBankWords":[{},{"words":null},{"words":{"word":"اب"}}],"dataAdditionalWords":[{"levelNumber":4},{"additionalWords":null}],)"
      R"("dataBaseWords":["a\u0000b"]})",
      "t.json");
  ASSERT_EQ(db.dataLevels.size(), 1u);
  const auto& level = *db.dataLevels[0];
  EXPECT_EQ(level.stagesLetter, (std::vector<char16_t>{u'"', u'ی'}));
  ASSERT_EQ(level.wordslevels.size(), 2u);
  EXPECT_EQ(level.wordslevels[0]->word, u"a\"b\\c\nی\U0001F600");
  EXPECT_EQ(level.wordslevels[0]->numberLetterInWord, 9);  // the emoji is two characters
  EXPECT_EQ(level.wordslevels[1]->word, u"");
  EXPECT_EQ(level.wordslevels[1]->numberLetterInWord, 0);
  ASSERT_EQ(db.dataBankWords.size(), 3u);
  ASSERT_NE(db.dataBankWords[0]->words, nullptr);  // left out: an empty word
  EXPECT_EQ(db.dataBankWords[0]->words->word, u"");
  EXPECT_EQ(db.dataBankWords[1]->words, nullptr);
  EXPECT_EQ(db.dataBankWords[2]->words->word, u"اب");
  ASSERT_EQ(db.dataAdditionalWords.size(), 2u);
  ASSERT_NE(db.dataAdditionalWords[0]->additionalWords, nullptr);
  EXPECT_EQ(db.dataAdditionalWords[0]->levelNumber, 4);
  EXPECT_EQ(db.dataAdditionalWords[1]->additionalWords, nullptr);
  // The length 3 is given because a string made from a bare literal would end at the zero
  // character. The reader has to keep that character and the b behind it.
  EXPECT_EQ(db.dataBaseWords, (std::vector<std::u16string>{std::u16string(u"a\0b", 3)}));
}

// Both messages are compared in full: the path first, then the reason. For the missing file the
// reason is the system's own text for the error.
TEST(LevelFile, AMissingFileIsNamed) {
  try {
    LoadLevelDatabase("/nonexistent/levels.json");
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/levels.json: cannot open: No such file or directory");
  }
  // On Linux a folder can be opened for reading and fails only at the first read, so it needs a
  // message of its own and cannot count on the open to fail.
  const auto folder = std::filesystem::temp_directory_path().string();
  try {
    LoadLevelDatabase(folder);
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), folder + ": cannot open: it is a folder");
  }
}

}  // namespace
