// The game's reading of the level file: the index of the levels kept from
// one start to the next, made again whenever the file is another.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFile.h"
#include "game/data/WorkingLevels.h"
#include "tests/support/Levels.h"
#include "tests/support/TempDir.h"

namespace {

InformtionWordsGame Pack(const std::u16string& firstWord) {
  InformtionWordsGame db;
  db.dataLevels.push_back(MakeLevel(u"کتاب", {firstWord, u"تاب"}, {u"اب"}));
  db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}, {u"اب", u"بد"}));
  db.dataLevels.push_back(MakeLevel(u"سرد", {u"سرد", u"سد"}));
  AddLetterPictures(db, u"کتابدسر");
  auto season = std::make_shared<DataSeason>();
  season->seasonCoin = 10;
  db.dataSeasons.push_back(season);
  db.dataBaseWords = {u"کتاب", u"باد"};
  return db;
}

class LevelFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "levels.json"; }
  std::string Folder() const { return dir_ / "index"; }
  std::unique_ptr<LevelFile> Open() { return LevelFile::Open(Path(), Folder()); }
  static std::u16string FirstWord(const LevelFile& f) { return f.ReadLevel(0)->wordslevels[0]->word; }

  testsupport::TempDir dir_;
};

TEST_F(LevelFileTest, TheIndexIsKeptUntilTheFileIsReplaced) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  {
    const auto f = Open();
    EXPECT_EQ(f->source(), LevelFile::Source::kNewIndex);
    EXPECT_TRUE(std::filesystem::exists(LevelFile::IndexPath(Path(), Folder())));
  }
  const auto f = Open();
  EXPECT_EQ(f->source(), LevelFile::Source::kKeptIndex);
  ASSERT_EQ(f->LevelCount(), 3u);
  EXPECT_EQ(FirstWord(*f), u"کتاب");
  EXPECT_EQ(f->ReadLevel(2)->wordslevels[1]->word, u"سد");
  EXPECT_EQ(f->tables().letterDatas.size(), 7u);
  EXPECT_EQ(f->tables().dataSeasons.at(0)->seasonCoin, 10);
  EXPECT_TRUE(f->tables().dataLevels.empty());
  EXPECT_TRUE(f->tables().dataBaseWords.empty()) << "the game never reads the dictionary";
  EXPECT_NE(f->ReadLevel(0), f->ReadLevel(0)) << "each read is a record of its own";
  EXPECT_THROW(f->ReadLevel(3), LevelFileError);

  // A new file of the same size in its place (the tools write a new file and
  // rename it over the old one).
  SaveLevelDatabase(Pack(u"بتاک"), Path());
  const auto again = Open();
  EXPECT_EQ(again->source(), LevelFile::Source::kNewIndex);
  EXPECT_EQ(FirstWord(*again), u"بتاک");
}

TEST_F(LevelFileTest, AFileChangedInPlaceWhileOpenIsReportedNotMisread) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  const auto f = Open();
  // The same bytes but one word, written into the same file.
  dir_.Write("levels.json", LevelDatabaseToJson(Pack(u"بتاک")));
  try {
    f->ReadLevel(0);
    FAIL() << "read";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find(Path() + ": level 0 is no longer where it was"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(LevelFile::IndexPath(Path(), Folder())));
  const auto again = Open();
  EXPECT_EQ(again->source(), LevelFile::Source::kNewIndex);
  EXPECT_EQ(FirstWord(*again), u"بتاک");
}

TEST_F(LevelFileTest, ADamagedOrForeignIndexIsMadeAgain) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  Open();
  const std::string index = LevelFile::IndexPath(Path(), Folder());
  const std::string name = std::filesystem::relative(index, dir_.path()).string();
  const std::string bytes = dir_.Read(name);
  for (const std::string& damaged : {std::string(), bytes.substr(0, bytes.size() / 2), std::string(bytes).replace(40, 1, "x"),
                                    std::string("not an index at all")}) {
    dir_.Write(name, damaged);
    const auto f = Open();
    EXPECT_EQ(f->source(), LevelFile::Source::kNewIndex);
    EXPECT_EQ(FirstWord(*f), u"کتاب");
    EXPECT_EQ(f->LevelCount(), 3u);
  }
  // The index of one file is not taken for another's.
  const std::string other = dir_ / "other.json";
  SaveLevelDatabase(Pack(u"بتاک"), other);
  EXPECT_NE(LevelFile::IndexPath(other, Folder()), index);
  EXPECT_EQ(FirstWord(*LevelFile::Open(other, Folder())), u"بتاک");
}

TEST_F(LevelFileTest, WithoutAFolderTheFileIsIndexedEachTime) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  for (int run = 0; run < 2; ++run) {
    const auto f = LevelFile::Open(Path(), "");
    EXPECT_EQ(f->source(), LevelFile::Source::kNewIndex);
    EXPECT_EQ(FirstWord(*f), u"کتاب");
  }
}

TEST_F(LevelFileTest, WorkingLevelsAreMadeWhenFirstAskedForAndKept) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  const auto f = Open();
  const WorkingLevels levels = WorkingLevels::Of(*f);
  EXPECT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels.made(), 0u);
  levels[1]->wordslevels[0]->isShowWord = true;
  EXPECT_TRUE(levels[1]->wordslevels[0]->isShowWord) << "the same record again";
  EXPECT_EQ(levels.made(), 1u);
  EXPECT_EQ(levels[3], nullptr);
  EXPECT_THROW(levels.at(3), std::out_of_range);
  EXPECT_FALSE(f->ReadLevel(1)->wordslevels[0]->isShowWord);
}

}  // namespace
