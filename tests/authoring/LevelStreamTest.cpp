// The makers' tools take a level file a batch of levels at a time and write
// it level by level; what they write must be what the whole writer writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/LevelDatabaseFile.h"
#include "tests/support/Levels.h"
#include "tests/support/TempDir.h"
#include "tools/authoring/LevelStream.h"

namespace {
using namespace authoring;

// Levels alternate between a three-letter tray at even indexes and a four-letter one at odd
// indexes, so a tray's size shows whether a level came back in its place.
InformtionWordsGame Pack(std::size_t levels) {
  InformtionWordsGame db;
  for (std::size_t i = 0; i < levels; ++i)
    db.dataLevels.push_back(i % 2 ? MakeLevel(u"کتاب", {u"کتاب", u"تاب"}, {u"اب"}) : MakeLevel(u"باد", {u"باد"}));
  AddLetterPictures(db, u"کتابد");
  db.dataBaseWords = {u"کتاب", u"باد", u"آب"};
  return db;
}

TEST(LevelStream, BatchesVisitEveryLevelOnceInOrder) {
  testsupport::TempDir dir;
  const std::string path = dir / "pack.json";
  // With batches of three these sizes give no levels, a part of a batch, full batches only, and
  // full batches with a remainder.
  for (const std::size_t levels : {0u, 1u, 6u, 7u}) {
    SaveLevelDatabase(Pack(levels), path);
    const auto file = OpenLevelFile(path);
    std::vector<std::size_t> firsts;
    std::size_t seen = 0;
    ForEachLevelBatch(*file, 3, [&](std::size_t first, const InformtionWordsGame& batch) {
      firsts.push_back(first);
      EXPECT_EQ(first, seen);
      EXPECT_LE(batch.dataLevels.size(), 3u);
      EXPECT_EQ(batch.letterDatas.size(), 5u) << "each batch has the tables";
      // The dictionary is not loaded with the batches; ReadDictionary fetches it separately.
      EXPECT_TRUE(batch.dataBaseWords.empty());
      for (std::size_t i = 0; i < batch.dataLevels.size(); ++i)
        EXPECT_EQ(batch.dataLevels[i]->stagesLetter.size(), (first + i) % 2 ? 4u : 3u);
      seen += batch.dataLevels.size();
    });
    EXPECT_EQ(seen, levels);
    // An empty file still gets one call, which carries the tables alone. Otherwise the division
    // rounds up: 7 levels give (7 + 2) / 3 = 3 batches, starting at 0, 3 and 6.
    EXPECT_EQ(firsts.size(), levels == 0 ? 1u : (levels + 2) / 3);
  }
}

TEST(LevelStream, WritesWhatTheWholeWriterWrites) {
  testsupport::TempDir dir;
  const InformtionWordsGame db = Pack(5);
  const std::string whole = dir / "whole.json", streamed = dir / "streamed.json";
  SaveLevelDatabase(db, whole);
  const auto file = OpenLevelFile(whole);
  EXPECT_EQ(file->ReadDictionary(), db.dataBaseWords);
  {
    InformtionWordsGame tables = file->tables();
    // The dictionary must be in the tables before the writer is made, as Add only passes levels.
    tables.dataBaseWords = file->ReadDictionary();
    LevelFileStreamWriter out(streamed, tables);
    // Level 2 is serialized from memory and the others are copied as text from the file; both ways
    // must give the same bytes.
    for (std::size_t i = 0; i < file->LevelCount(); ++i)
      out.Add(i == 2 ? LevelJson(db.dataLevels[2]) : file->LevelText(i));
    out.Finish();
  }
  EXPECT_EQ(dir.Read("streamed.json"), dir.Read("whole.json"));

  // One not finished leaves the old file and no temporary file beside it.
  dir.Write("kept.json", "old");
  {
    // The writer goes out of scope without Finish, so its output must be dropped.
    LevelFileStreamWriter out(dir / "kept.json", file->tables());
    out.Add(file->LevelText(0));
  }
  EXPECT_EQ(dir.Read("kept.json"), "old");
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  // The three are whole.json, streamed.json and kept.json; a leftover temporary file would make
  // four.
  EXPECT_EQ(files, 3u);
}

}  // namespace
