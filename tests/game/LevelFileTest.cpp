// The game's reading of the level file: the index of the levels kept from
// one start to the next, made again whenever the file is another.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFile.h"
#include "game/data/WorkingLevels.h"
#include "tests/support/Levels.h"
#include "tests/support/TempDir.h"

namespace {

// Only the first word of the first level varies. The tests pass کتاب or بتاک, the same four
// letters in another order, so both packs take the same number of bytes and the size of the file
// cannot tell them apart.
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

// googletest makes a new fixture object for each test, so each one starts with an empty index
// folder. Open() makes a new LevelFile on each call; what carries over from one call to the next
// is only what lies on disk.
class LevelFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "levels.json"; }
  std::string Folder() const { return dir_ / "index"; }
  std::unique_ptr<LevelFile> Open() { return LevelFile::Open(Path(), Folder()); }
  static std::u16string FirstWord(const LevelFile& f) { return f.ReadLevel(0)->wordslevels[0]->word; }

  testsupport::TempDir dir_;
};

// The first opening builds the index and the second finds it. Replacing the level file must then
// make the kept index useless, although path and size are unchanged.
TEST_F(LevelFileTest, TheIndexIsKeptUntilTheFileIsReplaced) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  {
    // The block ends the life of this LevelFile before the next opening, so that one can have its
    // index only from the disk.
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
  // Three levels have the indexes 0 to 2, so 3 is the first one outside.
  EXPECT_THROW(f->ReadLevel(3), LevelFileError);

  // A new file of the same size in its place (the tools write a new file and
  // rename it over the old one).
  SaveLevelDatabase(Pack(u"بتاک"), Path());
  const auto again = Open();
  EXPECT_EQ(again->source(), LevelFile::Source::kNewIndex);
  EXPECT_EQ(FirstWord(*again), u"بتاک");
}

// Unlike the replacement in the test before, the writing here reaches the file that f already has
// open, so its index describes bytes that have changed. Reading must fail instead of handing out a
// level that does not match the index.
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
  // The failed read also removes the kept index, so the next opening builds a new one and does not
  // run into the same error again.
  EXPECT_FALSE(std::filesystem::exists(LevelFile::IndexPath(Path(), Folder())));
  const auto again = Open();
  EXPECT_EQ(again->source(), LevelFile::Source::kNewIndex);
  EXPECT_EQ(FirstWord(*again), u"بتاک");
}

TEST_F(LevelFileTest, ADamagedOrForeignIndexIsMadeAgain) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  // Opened only to have the index written; the returned object is gone at the end of the
  // statement.
  Open();
  const std::string index = LevelFile::IndexPath(Path(), Folder());
  const std::string name = std::filesystem::relative(index, dir_.path()).string();
  const std::string bytes = dir_.Read(name);
  // An empty index, one cut in half, one with a single byte changed and a foreign text. Each
  // opening puts a good index back, so every round starts from a sound one. Changing position 40
  // needs an index of at least 40 bytes; replace throws on a shorter one.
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

// What cannot be a level file is refused in one short line that names it,
// by the game's reader and the whole-file one alike: a device that never
// ends, a pipe nobody writes into, a file beyond the cap (sparse: nothing is
// read of it), and a file whose one bad value is a megabyte long.
TEST_F(LevelFileTest, WhatCannotBeALevelFileIsRefusedInOneShortLineNamingIt) {
  const std::string fifo = dir_ / "pipe.json";
  // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
  // here, so a reader that did not check the kind of file first would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir_ / "huge.json";
  {
    // The unnamed stream closes at the end of the statement, so the two bytes are on disk before
    // truncate stretches the file to one byte over the cap.
    std::ofstream(huge) << "{}";
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMaxLevelFileBytes + 1)), 0);
  }
  const std::string bad(1u << 20, 'a');
  const std::string longTray = dir_ / "long-tray.json", longToken = dir_ / "long-token.json";
  std::ofstream(longTray) << R"({"dataLevels":[{"stagesLetter":[")" << bad << R"("],"wordslevels":[]}]})";
  // Differs from the long tray by a raw line break inside the text, which JSON forbids. So this
  // one fails as syntax, while the other is valid JSON with a value that is too long for one
  // letter.
  std::ofstream(longToken) << R"({"dataLevels":[{"stagesLetter":[")" << bad << "\n" << R"("],"wordslevels":[]}]})";
  const struct {
    std::string path, says;
  } cases[] = {
      {"/dev/zero", "/dev/zero: cannot open: it is not a regular file"},
      {fifo, fifo + ": cannot open: it is not a regular file"},
      {huge, huge + ": cannot open: it is larger than a level file can be (" + std::to_string(kMaxLevelFileBytes + 1) +
                 " bytes or more; at most " + std::to_string(kMaxLevelFileBytes) + ")"},
      {longTray, longTray + ": dataLevels[0].stagesLetter[0]: expected a one-character string, found \"" +
                     std::string(60, 'a') + "… (1048576 bytes)\""},
      {longToken, longToken + ": not valid JSON at line 1, column "},
  };
  const std::function<void(const std::string&)> readers[] = {
      [&](const std::string& p) { LevelFile::Open(p, Folder()); },
      [](const std::string& p) { LoadLevelDatabase(p); },
  };
  for (const auto& c : cases)
    for (const auto& read : readers) {
      SCOPED_TRACE(c.path);
      try {
        read(c.path);
        // ADD_FAILURE notes the failure and goes on, where FAIL would leave the test and skip the
        // remaining cases.
        ADD_FAILURE() << "taken";
      } catch (const LevelFileError& e) {
        const std::string said = e.what();
        EXPECT_EQ(said.substr(0, c.says.size()), c.says);
        // Allows 300 bytes beyond the path, whose length depends on the temporary folder. A
        // message that quoted the megabyte in full would be far over that; the long tray shows 60
        // letters and the byte count instead.
        EXPECT_LT(said.size(), c.path.size() + 300) << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
      }
    }
}

// Without a folder no index is kept, so the second run has to report a new one as well, and the
// levels still read correctly.
TEST_F(LevelFileTest, WithoutAFolderTheFileIsIndexedEachTime) {
  SaveLevelDatabase(Pack(u"کتاب"), Path());
  for (int run = 0; run < 2; ++run) {
    const auto f = LevelFile::Open(Path(), "");
    EXPECT_EQ(f->source(), LevelFile::Source::kNewIndex);
    EXPECT_EQ(FirstWord(*f), u"کتاب");
  }
}

// Working levels are made on demand: none after Of, and one after level 1 has been asked for
// twice. Past the end, [] gives null while at throws. The last check reads level 1 from the file
// again and finds the word still hidden, so changes to a working level stay in memory.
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
