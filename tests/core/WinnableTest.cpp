// What makes a level impossible to win, and that no level the game ships is
// taken for one (a level passed over by mistake is a level lost to players).
#include "game/core/Winnable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf.h"
#include "game/data/LevelFile.h"

namespace {

DataLevel Level(const std::u16string& tray, const std::vector<std::u16string>& words) {
  DataLevel l;
  l.stagesLetter.assign(tray.begin(), tray.end());
  for (const auto& w : words) {
    auto word = std::make_shared<Word>();
    word->word = w;
    l.wordslevels.push_back(word);
  }
  return l;
}

const std::vector<std::size_t> kBoard(20, 8);

TEST(Winnable, WhatALevelNeedsToBeWon) {
  struct Case {
    const char* what;
    DataLevel level;
    std::string why;  // empty: it can be won
  };
  const std::vector<Case> cases = {
      {"plain", Level(u"دست", {u"دست", u"سد"}), ""},
      {"a letter used twice the tray holds twice", Level(u"بابا", {u"بابا", u"اب"}), ""},
      // The tray spells bare letters: آ, hamza, ZWNJ and tanwin fold away.
      {"madda on the board", Level(u"ابر", {u"آبر", u"آب"}), ""},
      {"madda on the tray", Level(u"آبر", {u"ابر"}), ""},
      {"a compound with its ZWNJ", Level(u"بیکار", {u"بی‌کار"}), ""},
      {"a letter the tray lacks", Level(u"ابر", {u"ابر", u"بد"}),
       "the tray cannot spell the board word \"بد\": it needs \"د\" 1 time(s), the tray has it 0 time(s)"},
      {"a letter needed more often than the tray holds it", Level(u"کتابدار", {u"کتاب", u"دربار"}),
       "the tray cannot spell the board word \"دربار\": it needs \"ر\" 2 time(s), the tray has it 1 time(s)"},
      {"no board word", Level(u"دست", {}), "it has no board word"},
      {"an empty board word", Level(u"دست", {u"دست", u"\u200C"}), "board word 2 is empty"},
      {"two letters", Level(u"اب", {u"اب"}), "the tray has 2 letters; a tray holds 3 to 8"},
      {"5,000 letters", Level(std::u16string(5000, u'ب'), {u"بب"}), "the tray has 5000 letters; a tray holds 3 to 8"},
      {"more words than rows", Level(u"ابت", std::vector<std::u16string>(21, u"ابت")),
       "it has 21 board words; the board has 20 rows"},
  };
  for (const Case& c : cases) EXPECT_EQ(WhyLevelCannotBeWon(c.level, kBoard), c.why) << c.what;

  // A row too short for its word, and a long word quoted short.
  EXPECT_EQ(WhyLevelCannotBeWon(Level(u"دست", {u"سد", u"دست"}), {8, 2}),
            "the board word \"دست\" has 3 letters; board row 2 has 2 cells");
  const std::u16string longWord(40, u'ب');
  EXPECT_EQ(WhyLevelCannotBeWon(Level(u"ابت", {longWord})),
            "the tray cannot spell the board word \"" + engine::ToUtf8(longWord.substr(0, 16)) +
                "…\" (40 letters): it needs \"ب\" 40 time(s), the tray has it 1 time(s)");
}

TEST(Winnable, EveryShippedLevelAndDailyBoardCanBeWon) {
  for (const char* name : {"levels.json", "daily.json"}) {
    const auto file = LevelFile::Open(std::string(TIMASK_SOURCE_DIR) + "/assets/" + name, "");
    ASSERT_GT(file->LevelCount(), 0u) << name;
    for (std::size_t i = 0; i < file->LevelCount(); ++i)
      EXPECT_EQ(WhyLevelCannotBeWon(*file->ReadLevel(i), kBoard), "") << name << " level " << i;
  }
}

}  // namespace
