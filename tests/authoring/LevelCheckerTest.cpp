/*
 * Damages a sound level database in one place at a time and looks for the problem that names the
 * damage. GoodDatabase builds a fresh database for each test that needs one, and it must pass
 * CheckLevelDatabase without problems, so what a broken case reports comes from its own change.
 * The later tests call narrower functions directly: the choice of a geometry row, the search for
 * picture files in a directory, and the scan of raw JSON for missing extra-word lists. Problems
 * are mostly compared through the text of Describe, so rewording a message breaks tests here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <fstream>

#include "tests/support/TempDir.h"
#include "tools/authoring/LevelChecker.h"

namespace authoring {
namespace {

// Makes a word whose stored length agrees with its text; a case that wants a mismatch must
// overwrite numberLetterInWord afterwards.
std::shared_ptr<Word> W(std::u16string text) {
  auto w = std::make_shared<Word>();
  // The size is read before the move below, since a moved-from string has no guaranteed content.
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  w->word = std::move(text);
  return w;
}

// Two good levels, their letters and one geometry row for each.
InformtionWordsGame GoodDatabase() {
  InformtionWordsGame db;
  auto a = std::make_shared<DataLevel>();
  a->stagesLetter = {u'ب', u'ا', u'د'};
  a->wordslevels = {W(u"اب"), W(u"باد")};
  a->PrepositionalWords = {W(u"بد")};
  auto b = std::make_shared<DataLevel>();
  b->stagesLetter = {u'ا', u'ب', u'ا', u'ب'};
  b->wordslevels = {W(u"بابا")};
  db.dataLevels = {a, b};
  // These letters cover both trays. The cases rely on their order: letterDatas[1] is ب and
  // letterDatas[2] is د, which only level 0 uses.
  for (char16_t c : {u'ا', u'ب', u'د'}) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = engine::PictureRef("letter");
    db.letterDatas.push_back(row);
  }
  // Level 0's longest word has 3 letters and level 1's has 4, so each level needs its own row. A
  // MaxWord of 10 has room for their 2 words and 1 word.
  for (int longest : {3, 4}) {
    auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
    g->letterNumber = longest;
    g->MaxWord = 10;
    db.dataArrangementOfWordsInTheGames.push_back(g);
  }
  return db;
}

TEST(LevelChecker, AGoodDatabasePasses) { EXPECT_THAT(CheckLevelDatabase(GoodDatabase()), ::testing::IsEmpty()); }

struct BrokenCase {
  const char* name;
  std::function<void(InformtionWordsGame&)> breakIt;
  // Zero-based index of the level the problem must carry, or -1 when it concerns the whole
  // database, as with an oversized geometry table.
  int level;
  const char* message;  // a part of the message
};

class BrokenDatabase : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDatabase, IsNamedWithItsLevel) {
  InformtionWordsGame db = GoodDatabase();
  GetParam().breakIt(db);
  const auto problems = CheckLevelDatabase(db);
  // Ends the test when nothing was reported, because the failure message at the end calls front(),
  // which is undefined on an empty vector.
  ASSERT_FALSE(problems.empty());
  bool found = false;
  // Level and text must match in the same problem. Further problems are tolerated, since one
  // change can break several rules: the nine-letter tray of WordLongerThanARow is also too long,
  // as LongTray shows.
  for (const auto& p : problems)
    if (p.level == GetParam().level && Describe(p).find(GetParam().message) != std::string::npos) found = true;
  EXPECT_TRUE(found) << Describe(problems.front());
}

// In LetterMissing, بابا needs ا twice and the changed tray holds it once. In
// GeometryForMoreWordsOnly the row has room for 20 words, yet it does not serve a level of 2
// words. The name becomes part of the test's name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDatabase,
    ::testing::Values(
        BrokenCase{"ShortTray", [](auto& db) { db.dataLevels[0]->stagesLetter = {u'ب', u'ا'}; }, 0,
                   "level 0: the tray has 2 letters"},
        BrokenCase{"LongTray", [](auto& db) { db.dataLevels[1]->stagesLetter.assign(9, u'ا'); }, 1,
                   "the tray has 9 letters"},
        BrokenCase{"LetterMissing", [](auto& db) { db.dataLevels[1]->stagesLetter = {u'ا', u'ب', u'ب'}; }, 1,
                   "needs \"ا\" 2 time(s) but the tray has it 1"},
        BrokenCase{"ExtraWordLetters", [](auto& db) { db.dataLevels[0]->PrepositionalWords.push_back(W(u"داد")); }, 0,
                   "extra word \"داد\" needs \"د\" 2"},
        BrokenCase{"ExtraIsLevelWord", [](auto& db) { db.dataLevels[0]->PrepositionalWords.push_back(W(u"اب")); }, 0,
                   "extra word \"اب\" is also a level word"},
        BrokenCase{"WrongLength", [](auto& db) { db.dataLevels[0]->wordslevels[1]->numberLetterInWord = 5; }, 0,
                   "numberLetterInWord 5 but 3 letters"},
        BrokenCase{"MarkedFound", [](auto& db) { db.dataLevels[0]->wordslevels[0]->isShowWord = true; }, 0,
                   "is marked found"},
        BrokenCase{"OneLetterWord", [](auto& db) { db.dataLevels[0]->wordslevels.push_back(W(u"ب")); }, 0,
                   "fewer than 2 letters"},
        BrokenCase{"TooManyWords",
                   [](auto& db) {
                     // Twenty words on top of the two already there make 22, two more than the
                     // board has rows.
                     for (int i = 0; i < 20; ++i) db.dataLevels[0]->wordslevels.push_back(W(u"اب"));
                   },
                   0, "22 words; the board has 20 rows"},
        BrokenCase{"WordLongerThanARow",
                   [](auto& db) {
                     // The tray has exactly the nine letters of the word below, so the word can be
                     // spelled and only its length is too much for a row of 8 cells.
                     db.dataLevels[1]->stagesLetter = {u'ا', u'ب', u'ا', u'ب', u'د', u'د', u'ا', u'ب', u'ا'};
                     db.dataLevels[1]->wordslevels = {W(u"ابابددابا")};
                   },
                   1, "a board row has 8 cells"},
        BrokenCase{"NoGeometryRow", [](auto& db) { db.dataArrangementOfWordsInTheGames.pop_back(); }, 1,
                   "no geometry row for a longest word of 4 letters and 1 words"},
        BrokenCase{"GeometryForMoreWordsOnly",
                   [](auto& db) { db.dataArrangementOfWordsInTheGames[0]->MaxWord = 20; }, 0,
                   "no geometry row for a longest word of 3 letters and 2 words"},
        BrokenCase{"NoWords", [](auto& db) { db.dataLevels[1]->wordslevels.clear(); }, 1, "no words to find"},
        BrokenCase{"EmptyLevel", [](auto& db) { db.dataLevels[1] = nullptr; }, 1, "the level record is empty"},
        BrokenCase{"PictureByPath", [](auto& db) { db.letterDatas[1]->spriteLetter = {"../../etc/passwd"}; }, -1,
                   "names its picture by a path, not a picture name: \"../../etc/passwd\""},
        BrokenCase{"LetterWithoutPicture", [](auto& db) { db.letterDatas[2]->spriteLetter = {}; }, 0,
                   "tray letter \"د\" has no picture"},
        BrokenCase{"TooManyGeometryRows",
                   [](auto& db) {
                     // Nine default rows join the two good ones, which gives the 11 in the
                     // message.
                     for (int i = 0; i < 9; ++i)
                       db.dataArrangementOfWordsInTheGames.push_back(
                           std::make_shared<DataArrangementOfWordsInTheGameTable>());
                   },
                   -1, "the geometry table has 11 rows"},
        BrokenCase{"NoLevels", [](auto& db) { db.dataLevels.clear(); }, -1, "the database has no levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelChecker, GeometryRowIsChosenAsTheBoardDoes) {
  std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>> table;
  // The returned pointer serves to compare identity. The table's shared_ptr keeps the row alive,
  // and growth of the vector does not move it.
  auto row = [&](int letters, int maxWord) {
    auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
    g->letterNumber = letters;
    g->MaxWord = maxWord;
    table.push_back(g);
    return g.get();
  };
  auto* first10 = row(5, 10);
  // Placed second so that six words tell the first fit, 10, from the tightest fit, 8.
  row(5, 8);
  row(5, 15);
  auto* last20 = row(5, 20);
  EXPECT_EQ(GeometryRowFor(table, 5, 6), first10);  // up to ten words: the first that fits
  EXPECT_EQ(GeometryRowFor(table, 5, 12), last20);  // from eleven: the last that fits
  EXPECT_EQ(GeometryRowFor(table, 5, 16), last20);
  EXPECT_EQ(GeometryRowFor(table, 5, 21), nullptr);
  EXPECT_EQ(GeometryRowFor(table, 4, 3), nullptr);
}

}  // namespace
}  // namespace authoring

namespace authoring {
namespace {

TEST(LevelChecker, EveryLetterPictureNeedsItsFile) {
  testsupport::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // check. Its content is no real image, and the check must still accept it.
  std::ofstream(dir / "letter.png") << "png";
  InformtionWordsGame db = GoodDatabase();
  EXPECT_THAT(CheckPictureFiles(db, dir.str()), ::testing::IsEmpty());
  db.letterDatas[1]->spriteLetter = engine::PictureRef("letter_0628");
  db.letterDatas[2]->spriteLetter = engine::PictureRef("../letter");  // a path, not a name
  const auto problems = CheckPictureFiles(db, dir.str());
  // Row 0 still finds letter.png. The problem of row 2 is expected ahead of that of row 1, so the
  // order is not that of the rows.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(Describe(problems[0]), ::testing::HasSubstr("\"../letter\" has no picture file"));
  EXPECT_THAT(Describe(problems[1]), ::testing::HasSubstr("\"letter_0628\" has no picture file letter_0628.png"));
}

TEST(LevelChecker, ALevelWithoutItsExtraWordListIsNamed) {
  // Levels 0 and 2 have an empty list, which counts as present; only level 1 lacks the key.
  const std::string text =
      R"({"dataLevels":[{"stagesLetter":[],"wordslevels":[],"PrepositionalWords":[]},)"
      R"({"stagesLetter":[],"wordslevels":[]},{"stagesLetter":[],"wordslevels":[],"PrepositionalWords":[]}]})";
  const auto problems = CheckExtraWordLists(text);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(Describe(problems[0]), "level 1: has no extra-word list (\"PrepositionalWords\" is missing)");
  EXPECT_THAT(CheckExtraWordLists("not json"), ::testing::IsEmpty()) << "the reader reports a broken file";
}

}  // namespace
}  // namespace authoring
