// The level index checks every level in place, without the reader, a buffer
// at a time split between threads. Whatever it takes must read to the same
// levels as the whole reader; whatever the whole reader refuses must be
// refused at open with the whole reader's message.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/Files.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFile.h"
#include "tests/support/TempDir.h"

namespace {

const std::string& ShippedText() {
  static const std::string text = *engine::ReadWholeFile(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json");
  return text;
}

std::string LevelJson(const std::shared_ptr<DataLevel>& level) {
  InformtionWordsGame one;
  one.dataLevels.push_back(level);
  return LevelDatabaseToJson(one);
}

class LevelIndexScan : public ::testing::Test {
 protected:
  // Opens `text` both ways and expects them to agree; true when it was
  // indexed in place (not read whole).
  bool ExpectAgree(const std::string& text, const std::string& what) {
    dir_.Write("pack.json", text);
    const std::string path = dir_ / "pack.json";
    std::optional<InformtionWordsGame> whole;
    std::string refusal;
    try {
      whole = LoadLevelDatabase(path);
    } catch (const LevelFileError& e) {
      refusal = e.what();
    }
    try {
      const auto file = LevelFile::Open(path, "");
      if (!whole) {
        ADD_FAILURE() << what << ": opened a file the reader refuses: " << refusal;
        return false;
      }
      EXPECT_EQ(file->LevelCount(), whole->dataLevels.size()) << what;
      if (file->LevelCount() != whole->dataLevels.size()) return false;
      // A big pack is compared at some two hundred levels spread over it,
      // and at its last.
      const std::size_t count = file->LevelCount(), step = count / 200 + 1;
      for (std::size_t i = 0; i < count; i = i + step < count || i + 1 == count ? i + step : count - 1)
        EXPECT_EQ(LevelJson(file->ReadLevel(i)), LevelJson(whole->dataLevels[i])) << what << ", level " << i;
      EXPECT_EQ(file->ReadDictionary(), whole->dataBaseWords) << what;
      return file->source() == LevelFile::Source::kNewIndex;
    } catch (const LevelFileError& e) {
      EXPECT_FALSE(whole) << what << ": refused at open, read whole: " << e.what();
      EXPECT_EQ(std::string(e.what()), refusal) << what;
      return false;
    }
  }

  testsupport::TempDir dir_;
};

// A pack of a few levels written out by hand, with `level` as its second.
std::string Around(const std::string& level) {
  return R"({"dataLevels":[{"stagesLetter":["ب","ا","د"],"wordslevels":[{"word":"باد","numberLetterInWord":3,"isShowWord":false}],"PrepositionalWords":[]},)" +
         level +
         R"(,{"stagesLetter":["س","ر","د"],"wordslevels":[{"word":"سرد"}]}],"letterDatas":[],"dataBaseWords":["باد","سرد"]})";
}

TEST_F(LevelIndexScan, TakesWhatTheReaderTakesAndRefusesTheRest) {
  const struct {
    const char* level;
    bool indexed;  // false: refused by the index, left to the whole reader
  } cases[] = {
      {R"({"stagesLetter":["ک","ت"],"wordslevels":[]})", true},
      {R"({"wordslevels":[{"word":null,"isShowWord":true}],"stagesLetter":[]})", true},
      {R"( { "stagesLetter" : [ "\u06a9" , "\/" ] , "wordslevels" : [ ] , "PrepositionalWords" : [ ] } )", true},
      {R"({"stagesLetter":["ا"],"wordslevels":[{"word":"a\"b\\c\n\ud83d\ude00","numberLetterInWord":-2147483648}]})", true},
      {R"({"stagesLetter":[],"wordslevels":[],"extra":{"deep":[1,-0.5e3,"x",null,true,false,{"y":[[]]}]}})", true},
      {R"({"stagesLetter":[],"wordslevels":[],"extra":{"stagesLetter":[],"wordslevels":[]}})", true},
      {R"({"stagesLetter":["😀"],"wordslevels":[]})", false},          // two UTF-16 units: not a letter
      {R"({"stagesLetter":["با"],"wordslevels":[]})", false},
      {R"({"stagesLetter":[null],"wordslevels":[]})", false},
      {R"({"stagesLetter":[],"wordslevels":[{"word":"x","numberLetterInWord":-0}]})", true},
      {R"({"stagesLetter":[],"wordslevels":[{"word":"x","numberLetterInWord":2147483648}]})", false},
      {R"({"stagesLetter":[],"wordslevels":[{"word":"x","numberLetterInWord":-2147483649}]})", false},
      {R"({"stagesLetter":["\u-628"],"wordslevels":[]})", false},  // an escape is four hex digits, no sign
      {R"({"stagesLetter":["\u+628"],"wordslevels":[]})", false},
      {R"({"stagesLetter":[],"wordslevels":[{"word":"x","numberLetterInWord":1.0}]})", false},
      {R"({"stagesLetter":[],"wordslevels":[{"word":"x","isShowWord":0}]})", false},
      {R"({"stagesLetter":[],"wordslevels":[{"isShowWord":true}]})", false},
      {R"({"stagesLetter":[]})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"wordslevels":[]})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"x":1e400})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"x":01})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"x":"\ud800"})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"x":"\q"})", false},
      {"{\"stagesLetter\":[],\"wordslevels\":[],\"x\":\"\xC0\xAF\"}", false},       // overlong
      {"{\"stagesLetter\":[],\"wordslevels\":[],\"x\":\"\xED\xA0\x80\"}", false},   // a surrogate in UTF-8
      {"{\"stagesLetter\":[],\"wordslevels\":[],\"x\":\"\xF4\x90\x80\x80\"}", false},  // past U+10FFFF
      {"{\"stagesLetter\":[],\"wordslevels\":[],\"x\":\"a\tb\"}", false},           // a raw tab
      {R"({"stagesLetter":[],"wordslevels":[],})", false},
      {R"({"stagesLetter":[],"wordslevels":[]]})", false},
      {R"({"stagesLetter":[],"wordslevels":[],"x":tru})", false},
      {R"([])", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpectAgree(Around(c.level), c.level), c.indexed) << c.level;
}

TEST_F(LevelIndexScan, AFileCutAnywhereIsRefusedWithTheReadersMessage) {
  const std::string text = Around(R"({"stagesLetter":["\u06a9"],"wordslevels":[{"word":"کتاب"}]})");
  for (std::size_t cut = 0; cut < text.size(); ++cut) ExpectAgree(text.substr(0, cut), "cut at " + std::to_string(cut));
  EXPECT_TRUE(ExpectAgree(text, "whole"));
}

TEST_F(LevelIndexScan, ABigPackSplitBetweenThreadsReadsAsWritten) {
  const std::string& shipped = ShippedText();
  EXPECT_TRUE(ExpectAgree(shipped, "the shipped pack"));
  // Levels that hold, in a member the game does not know, text that looks
  // like the start of another level: a thread that starts there must not be
  // believed. Every level is given one, so that each piece meets one.
  std::string decoy = shipped;
  const std::string head = "{\"stagesLetter\":";
  const std::string fake = "{\"x\":[{\"stagesLetter\":[],\"wordslevels\":[]},{\"stagesLetter\":[],\"wordslevels\":[]}],";
  std::size_t count = 0;
  for (std::size_t at = decoy.find(head); at != std::string::npos; at = decoy.find(head, at + fake.size() + 1)) {
    decoy.replace(at, 1, fake);
    ++count;
  }
  ASSERT_GT(count, 1000u);
  EXPECT_TRUE(ExpectAgree(decoy, "levels holding look-alike levels"));
  // Indented: spaces around every separator, as a hand-edited file has.
  std::string spaced;
  for (char c : shipped.substr(0, shipped.size())) {
    spaced += c;
    if (c == ',') spaced += "\n    ";
  }
  EXPECT_TRUE(ExpectAgree(spaced, "spaced"));
  // One bad level deep in the file, past what one thread reads.
  std::string bad = shipped;
  const std::size_t late = bad.find("\"wordslevels\"", bad.size() * 3 / 4);
  ASSERT_NE(late, std::string::npos);
  bad.replace(late, 13, "\"wordslevelz\"");
  EXPECT_FALSE(ExpectAgree(bad, "a level without its words late in the file"));
}

}  // namespace
