// The daily puzzle's set of boards, built from the shipped lists as the
// maker's command builds it.
#include "tools/authoring/DailySet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/Spelling.h"
#include "tools/authoring/BoardWordList.h"
#include "tools/authoring/BonusWords.h"
#include "tools/authoring/LevelChecker.h"

namespace authoring {
namespace {
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The lists the daily set is built from. Unlike the board and bonus words, the common words are
// held as bare letters, so a lookup among them needs a folded word.
struct ShippedLists {
  std::vector<std::u16string> board, bonus;
  std::vector<Verb> verbs;
  std::unordered_set<std::u16string> common;
};

// Reads the assets on the first call and hands out the same lists from then on. A read that throws
// leaves the static unset, so the next test that needs the lists tries again and reports the error
// itself.
const ShippedLists& Shipped() {
  static const ShippedLists lists = [] {
    const std::string assets = std::string(TIMASK_SOURCE_DIR) + "/assets/";
    ShippedLists l;
    l.board = ReadBoardWordList(assets + "board-words.txt");
    l.bonus = ReadBonusWordList(assets + "bonus-words.txt");
    l.verbs = ReadVerbTable(assets + "verbs.txt");
    for (const auto& w : ParseFrequentWords(ReadSourceFile(assets + "sources/fas-frequent.txt")))
      l.common.insert(spelling::BareLetters(w));
    return l;
  }();
  return lists;
}

// Copies the shared lists into fresh options, so that a test can change its own without touching
// another's.
DailyOptions ShippedOptions(int days, uint64_t seed = kDailySeed) {
  DailyOptions options;
  options.days = days;
  options.seed = seed;
  options.verbs = Shipped().verbs;
  options.common = Shipped().common;
  return options;
}

// Sorting makes the tray a key that ignores letter order: two days with the same letters arranged
// differently compare equal. Spells also needs this order.
std::u16string SortedTray(const DataLevel& level) {
  std::u16string tray(level.stagesLetter.begin(), level.stagesLetter.end());
  std::sort(tray.begin(), tray.end());
  return tray;
}

// The word's bare letters, each no more often than the tray has it.
bool Spells(const std::u16string& sortedTray, const std::u16string& word) {
  std::u16string letters = spelling::BareLetters(word);
  std::sort(letters.begin(), letters.end());
  // std::includes needs both ranges sorted and counts repeats: a word with two ب does not fit a
  // tray with one. It also accepts an empty range, so a word without any letters has to be turned
  // away first.
  return !letters.empty() && std::includes(sortedTray.begin(), sortedTray.end(), letters.begin(), letters.end());
}

// The whole set the command ships, built once for the tests that read it.
const InformtionWordsGame& DefaultSet() {
  // Building the full set is the costly step, so the static keeps it for the rest of the run.
  static const InformtionWordsGame set = BuildDailySet(Shipped().bonus, Shipped().board, ShippedOptions(kDailyDays));
  return set;
}

// Checks the set day by day and then as a whole, first with the test's own rules and last with the
// authoring checkers, which must report no problems. A failure names its day, and the loop goes on
// to show the others.
TEST(DailySet, EveryDayIsAMidSizeBoardOnATrayOfItsOwn) {
  const InformtionWordsGame& set = DefaultSet();
  ASSERT_EQ(set.dataLevels.size(), static_cast<std::size_t>(kDailyDays));
  // Holds the words as written, not folded, so a board word must match its curated spelling
  // exactly.
  const std::set<std::u16string> boardList(Shipped().board.begin(), Shipped().board.end());
  std::set<std::u16string> trays;
  std::map<std::size_t, int> traySizes;
  for (std::size_t day = 0; day < set.dataLevels.size(); ++day) {
    const DataLevel& level = *set.dataLevels[day];
    const std::u16string tray = SortedTray(level);
    const std::size_t size = tray.size();
    ++traySizes[size];
    EXPECT_TRUE(size == kDailySmallTray || size == kDailyTray) << "day " << day << ": " << size << " letters";
    // The smaller tray may carry one word fewer than the larger, while the lower limit is the same
    // for both.
    const std::size_t most = size == kDailyTray ? kDailyMostWords : kDailyMostWords - 1;
    EXPECT_GE(level.wordslevels.size(), static_cast<std::size_t>(kDailyFewestWords)) << "day " << day;
    EXPECT_LE(level.wordslevels.size(), most) << "day " << day;
    // The trays are compared sorted, so a day that only reorders an earlier day's letters counts
    // as a repeat.
    EXPECT_TRUE(trays.insert(tray).second) << "day " << day << " repeats the tray " << engine::ToUtf8(tray);
    bool whole = false;
    for (const auto& w : level.wordslevels) {
      EXPECT_TRUE(Spells(tray, w->word)) << "day " << day << ": " << engine::ToUtf8(w->word);
      EXPECT_TRUE(boardList.contains(w->word)) << "day " << day << ": " << engine::ToUtf8(w->word) << " is not curated";
      EXPECT_GE(spelling::BareLetters(w->word).size(), 3u) << "day " << day;
      // At least one board word must use up all the letters; otherwise the tray would hold a
      // letter no answer needs together with the rest.
      whole = whole || spelling::BareLetters(w->word).size() == size;
    }
    EXPECT_TRUE(whole) << "day " << day << " has no word of its whole tray";
    EXPECT_THAT(level.PrepositionalWords, ::testing::Not(IsEmpty())) << "day " << day;
    for (const auto& w : level.PrepositionalWords)
      EXPECT_TRUE(Spells(tray, w->word)) << "day " << day << ": extra " << engine::ToUtf8(w->word);
  }
  // Mostly six letters: about three days in four.
  EXPECT_GT(traySizes[kDailyTray], kDailyDays * 2 / 3);
  // The two lower limits take two thirds and one eighth of the days, 19 parts in 24, and leave 5
  // parts for the mix to shift when the word lists are edited.
  EXPECT_GT(traySizes[kDailySmallTray], kDailyDays / 8);
  EXPECT_THAT(CheckWordForms(set, WordForms(Shipped().verbs)), IsEmpty());
  EXPECT_THAT(CheckExtraWords(set, Shipped().bonus, nullptr), IsEmpty());
  EXPECT_THAT(CheckLevelDatabase(set), IsEmpty());
}

// Compares whole sets as JSON, so any difference between two builds on one seed shows, not only
// one in the trays.
TEST(DailySet, ASeedGivesOneSetAndAnotherSeedAnother) {
  // The extra words then come from the board words alone: quicker, and as
  // much a matter of the seed.
  const DailyOptions options = ShippedOptions(40, 11);
  const std::string once = LevelDatabaseToJson(BuildDailySet({}, Shipped().board, options));
  const std::string again = LevelDatabaseToJson(BuildDailySet({}, Shipped().board, options));
  EXPECT_TRUE(once == again) << "two builds on seed 11 differ";

  // Reading the first set back from its JSON saves building it a third time.
  const InformtionWordsGame a = LevelDatabaseFromJson(once, "seed 11");
  const InformtionWordsGame b = BuildDailySet({}, Shipped().board, ShippedOptions(40, 12));
  // Stops the test on a difference, because the loop below uses one index for both sets.
  ASSERT_EQ(a.dataLevels.size(), b.dataLevels.size());
  int same = 0;
  for (std::size_t day = 0; day < a.dataLevels.size(); ++day)
    same += SortedTray(*a.dataLevels[day]) == SortedTray(*b.dataLevels[day]);
  // Two seeds may agree on a day by chance, so up to 3 of the 40 days are let through.
  EXPECT_LT(same, 4) << "seeds 11 and 12 put the same trays on the same days";
}

// Each bad request must throw a runtime_error whose message tells the maker what was wrong. The
// first two rows use the full board list, so only the number of days can be at fault; the third
// asks a fair number of a list that is too short.
TEST(DailySet, OutOfRangeOrTooSmallAListIsNamed) {
  // A few words: one board at most (on the tray of دستار), never three days.
  const std::vector<std::u16string> board = {u"دستار", u"راست", u"دست", u"سرد", u"ستاره", u"تار"};
  const struct {
    int days;
    std::vector<std::u16string> board;
    const char* message;
  } cases[] = {
      {0, Shipped().board, "at least one day, not 0"},
      {-3, Shipped().board, "at least one day, not -3"},
      {3, board, "no more days of "},
  };
  for (const auto& c : cases) {
    DailyOptions options = ShippedOptions(c.days);
    try {
      BuildDailySet({}, c.board, options);
      ADD_FAILURE() << "no error for " << c.days << " days";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.message)) << c.days << " days";
    }
  }
}

}  // namespace
}  // namespace authoring
