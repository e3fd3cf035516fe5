// The rules of one board, without a scene: the word check as a table, the
// hint's walk, the win told once, and a restore.
#include "game/core/LevelCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<DataLevel> Level(const std::u16string& tray, std::vector<std::u16string> words,
                                 std::vector<std::u16string> extras) {
  auto level = std::make_shared<DataLevel>();
  level->stagesLetter.assign(tray.begin(), tray.end());
  for (auto& w : words) level->wordslevels.push_back(std::make_shared<Word>(Word{w, static_cast<int32_t>(w.size()), false}));
  for (auto& w : extras) level->PrepositionalWords.push_back(std::make_shared<Word>(Word{w, static_cast<int32_t>(w.size()), false}));
  return level;
}

// What the core told, in order.
struct Heard {
  std::vector<std::string> events;
  explicit Heard(LevelCore& core) {
    core.onRowFound.Add([this](const LevelCore::FoundRow& f) {
      events.push_back("row " + std::to_string(f.row) + (f.byHints ? " by hints" : "") + (f.completesBoard ? " last" : ""));
    });
    core.onBonusWord.Add([this](const std::u16string&) { events.push_back("bonus"); });
    core.onRepeat.Add([this](const std::u16string&) { events.push_back("repeat"); });
    core.onHintLetter.Add([this](const LevelCore::HintCell& h) {
      events.push_back("hint " + std::to_string(h.row) + "," + std::to_string(h.cell));
    });
    core.onWin.Add([this] { events.push_back("win"); });
  }
};

// The board آب، کتاب، بت with the bonus words تاب، کت and an older file's
// extra کتاب (a board word stays the board's).
TEST(LevelCoreTest, EachReleasedWordIsJudgedAndTold) {
  LevelCore core;
  core.Open(BoardKey::Level(3), *Level(u"کتاب", {u"آب", u"کتاب", u"بت"}, {u"تاب", u"کت", u"کتاب", u"آبی"}));
  Heard heard(core);
  struct Case {
    std::u16string word;
    WordCheck outcome;
    const char* told;  // the newest event after the word, or "" for none
  };
  const Case cases[] = {
      {u"اب", kWordNewOnBoard, "row 0"},  // آب matched in bare letters
      {u"اب", kWordFoundBefore, "repeat"},
      {u"آب", kWordNotInLevel, ""},  // the tray never spells آ
      {u"تاب", kWordNewInBank, "bonus"},
      {u"تاب", kWordFoundBefore, "repeat"},
      {u"ابی", kWordNewInBank, "bonus"},  // an extra spelled آبی, found bare
      {u"بتک", kWordNotInLevel, ""},
      {u"", kWordNotInLevel, ""},
      {u"کتاب", kWordNewOnBoard, "row 1"},
      {u"بت", kWordNewOnBoard, "win"},
      {u"کت", kWordNewInBank, "bonus"},  // bonus words still count after the win
  };
  for (const Case& c : cases) {
    const size_t before = heard.events.size();
    EXPECT_EQ(core.Judge(c.word), c.outcome) << std::string(c.told);
    if (*c.told) {
      ASSERT_GT(heard.events.size(), before);
      EXPECT_EQ(heard.events.back(), c.told);
    } else {
      EXPECT_EQ(heard.events.size(), before);
    }
  }
  EXPECT_TRUE(core.Won());
  EXPECT_EQ(core.FoundCount(), 3);
  EXPECT_EQ(core.FoundBonusWords(), (std::vector<std::u16string>{u"تاب", u"ابی", u"کت"}));
  EXPECT_EQ(core.BonusWords(), (std::vector<std::u16string>{u"تاب", u"کت", u"ابی"}));
  EXPECT_EQ(core.Rows()[0].written, u"آب");
}

TEST(LevelCoreTest, TheLastWordIsToldOnceWithTheWinAfterIt) {
  LevelCore core;
  core.Open(BoardKey::Day(20812), *Level(u"ابر", {u"بار", u"بر"}, {}));
  Heard heard(core);
  core.Judge(u"بار");
  core.Judge(u"بر");
  core.Judge(u"بر");
  EXPECT_EQ(heard.events, (std::vector<std::string>{"row 0", "row 1 last", "win", "repeat"}));
  EXPECT_TRUE(core.Key().IsDay());
}

// Each hint moves to the next row and starts over from the top once the
// last row shows the same column or its own last letter; a row the hints
// complete is found, and the board's last one wins.
TEST(LevelCoreTest, HintsWalkTheRowsAndAWordTheyCompleteIsFound) {
  LevelCore core;
  core.Open(BoardKey::Level(0), *Level(u"ابرت", {u"تبر", u"بار", u"بر"}, {}));
  Heard heard(core);
  std::vector<std::string> cells;
  while (auto h = core.RevealHintLetter()) cells.push_back(std::to_string(h->row) + "," + std::to_string(h->cell));
  EXPECT_EQ(cells, (std::vector<std::string>{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1", "0,2", "1,2"}));
  EXPECT_EQ(heard.events, (std::vector<std::string>{"hint 0,0", "hint 1,0", "hint 2,0", "hint 0,1", "hint 1,1",
                                                    "hint 2,1", "row 2 by hints", "hint 0,2", "row 0 by hints",
                                                    "hint 1,2", "row 1 by hints last", "win"}));
  EXPECT_TRUE(core.Won());
  EXPECT_FALSE(core.HasHiddenLetter());
  EXPECT_FALSE(core.RevealHintLetter());
}

TEST(LevelCoreTest, AFoundWordsLettersAreNotHintedAndAClosedCoreJudgesNothing) {
  LevelCore core;
  EXPECT_EQ(core.Judge(u"بر"), kWordNotChecked);
  EXPECT_FALSE(core.RevealHintLetter());
  core.Open(BoardKey::Level(0), *Level(u"ابر", {u"بر", u"ابر"}, {}));
  core.Judge(u"ابر");
  auto h = core.RevealHintLetter();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->row, 0);
  EXPECT_EQ(h->letter, u'ب');
}

// Stored progress comes back without events; a row every letter of which
// a hint showed counts found (a quit between the hint and the find), and a
// board stored complete does not tell its win again.
TEST(LevelCoreTest, ARestoreSettlesWithoutEvents) {
  LevelCore core;
  core.Open(BoardKey::Level(5), *Level(u"ابر", {u"بار", u"بر", u"ابر"}, {u"را"}));
  Heard heard(core);
  core.RestoreFound(u"بار");
  core.RestoreFound(u"نیست");
  EXPECT_TRUE(core.RestoreHintCell(1, 0, u'ب'));
  EXPECT_TRUE(core.RestoreHintCell(1, 1, u'ر'));
  EXPECT_FALSE(core.RestoreHintCell(1, 1, u'ا'));  // not the letter there
  EXPECT_FALSE(core.RestoreHintCell(1, 9, u'ر'));
  EXPECT_FALSE(core.RestoreHintCell(-1, 0, u'ر'));
  core.RestoreBonus(u"را");
  core.RestoreBonus(u"نه");  // not a bonus word of this board
  core.SettleRestored();
  EXPECT_TRUE(heard.events.empty());
  EXPECT_EQ(core.FoundCount(), 2);
  EXPECT_TRUE(core.Rows()[1].found);
  EXPECT_EQ(core.Judge(u"را"), kWordFoundBefore);
  EXPECT_EQ(core.Judge(u"ابر"), kWordNewOnBoard);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"repeat", "row 2 last", "win"}));

  LevelCore done;
  done.Open(BoardKey::Level(5), *Level(u"ابر", {u"بر"}, {}));
  Heard quiet(done);
  done.RestoreFound(u"بر");
  done.SettleRestored();
  EXPECT_TRUE(done.Won());
  EXPECT_TRUE(quiet.events.empty());
}

}  // namespace
