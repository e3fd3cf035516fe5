// The curated board-word list (assets/board-words.txt) is edited by hand;
// these checks keep every word spellable from the tray's letters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Utf.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/Spelling.h"

namespace authoring {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char16_t kAlefMadda = u'\u0622';
constexpr char16_t kAlef = u'\u0627';

std::u16string Fold(const std::u16string& w) { return spelling::BareLetters(w); }

struct ListReview {
  std::vector<std::u16string> words;
  std::vector<std::string> problems;              // each names its line
  std::vector<std::vector<std::u16string>> alike;  // same word once آ is folded
};

std::string LineName(std::size_t number, const std::u16string& line) {
  return "line " + std::to_string(number) + " \"" + engine::ToUtf8(line) + "\": ";
}

// Lines starting with '#' and empty lines are comments. Every other line is
// one word of 2 to 8 letters, each letter one the tray shows (آ counts as ا),
// grouped by length, never twice.
ListReview ReviewList(const std::string& utf8Text, const std::u16string& trayLetters) {
  ListReview review;
  std::set<std::u16string> seen;
  std::map<std::u16string, std::vector<std::u16string>> byFold;
  std::size_t lastLength = 0;
  std::istringstream in(utf8Text);
  std::string raw;
  for (std::size_t number = 1; std::getline(in, raw); ++number) {
    const std::u16string line = engine::FromUtf8(raw);
    if (line.empty() || line[0] == u'#') continue;
    const std::string where = LineName(number, line);
    std::string bad;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char16_t c = line[i];
      const bool letterBefore = i > 0 && spelling::BareLetter(line[i - 1]) != 0;
      const bool letterAfter = i + 1 < line.size() && spelling::BareLetter(line[i + 1]) != 0;
      if (c == u'\u064A') bad += "Arabic yeh (use \u06CC); ";
      else if (c == u'\u0643') bad += "Arabic kaf (use \u06A9); ";
      else if (c == u'\u200C') {
        if (!letterBefore || !letterAfter) bad += "ZWNJ not between two letters; ";
      } else if (c == u'\u064B') {
        if (i == 0 || line[i - 1] != kAlef || i + 1 != line.size()) bad += "tanwin not on a final alef; ";
      } else if (c != kAlefMadda && c != u'\u0623' && c != u'\u0624' && c != u'\u0626' &&
                 trayLetters.find(c) == std::u16string::npos) {
        std::ostringstream code;
        code << std::hex << std::uppercase << static_cast<unsigned>(c);
        bad += "U+" + code.str() + " is no tray letter; ";
      }
    }
    if (!bad.empty()) review.problems.push_back(where + bad);
    // Letters as a tray spells them: a ZWNJ or tanwin is none.
    const std::size_t letters = Fold(line).size();
    if (letters < 2 || letters > 8) review.problems.push_back(where + std::to_string(letters) + " letters, not 2 to 8");
    if (letters < lastLength) review.problems.push_back(where + "shorter than the line before it");
    lastLength = letters;
    if (!seen.insert(line).second) review.problems.push_back(where + "written twice");
    else byFold[Fold(line)].push_back(line);
    review.words.push_back(line);
  }
  for (auto& [folded, spellings] : byFold) {
    if (spellings.size() > 1) review.alike.push_back(spellings);
  }
  return review;
}

const std::u16string kFixtureLetters = u"ابتدرسکلمنهی";

TEST(BoardWordList, ReviewNamesEveryBrokenLine) {
  const std::string text =
      "# comment\n"
      "\n"
      "ب\n"           // too short
      "اب\n"          // ok
      "آب\n"          // ok, but alike to the line before once folded
      "بي\n"          // Arabic yeh
      "بد۲\n"         // a digit
      "كتاب\n"        // Arabic kaf
      "کتاب\n"        // ok
      "کتاب\n"        // twice
      "کتاب\u200Cها\n"  // ok: a ZWNJ between two letters, six letters
      "\u200Cکتابداری\n"  // a ZWNJ at the start
      "کتابداریها\n"  // too long
      "کتابخانه\u200Cها\n"  // too long, the ZWNJ not counted
      "دل\n"          // after longer words
      "\n"
      "لطفاً\n"       // ok: tanwin on the final alef, four letters
      "لطفاًی\n"      // tanwin inside the word
      "مسئله\n";       // ok: hamza on its seat
  const ListReview r = ReviewList(text, kFixtureLetters + u"طفخ");
  ASSERT_EQ(r.problems.size(), 10u) << ::testing::PrintToString(r.problems);
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "not 2 to 8"},  {6, "Arabic yeh"}, {7, "no tray letter"},         {8, "Arabic kaf"},
      {10, "written twice"}, {12, "ZWNJ not between"}, {13, "not 2 to 8"}, {14, "not 2 to 8"},
      {15, "shorter than the line before"}, {18, "tanwin not on a final alef"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_THAT(r.problems[i], ::testing::StartsWith("line " + std::to_string(expected[i].first) + " "));
    EXPECT_THAT(r.problems[i], ::testing::HasSubstr(expected[i].second));
  }
  EXPECT_THAT(r.alike, ElementsAre(ElementsAre(u"اب", u"آب")));
}

TEST(BoardWordList, ShippedListKeepsTheTrayRules) {
  const std::string dir = std::string(TIMASK_SOURCE_DIR) + "/assets/";
  std::ifstream file(dir + "board-words.txt", std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << dir << "board-words.txt";
  std::ostringstream text;
  text << file.rdbuf();

  // The letters the shipped pack gives the tray.
  const auto pack = LoadLevelDatabase(dir + "levels.json");
  std::u16string trayLetters;
  for (const auto& letter : pack.letterDatas) {
    if (letter) trayLetters += letter->charLetter;
  }
  ASSERT_NE(trayLetters.find(kAlef), std::u16string::npos);

  const ListReview r = ReviewList(text.str(), trayLetters);
  EXPECT_THAT(r.problems, IsEmpty());
  // A list cut short by a bad edit would still pass the rules above.
  EXPECT_GE(r.words.size(), 3000u);
  // Words that differ only by آ are real pairs (آبرو, ابرو); shown for review.
  for (const auto& spellings : r.alike) {
    std::string shown;
    for (const auto& w : spellings) shown += engine::ToUtf8(w) + " ";
    std::cout << "alike once آ is folded: " << shown << "\n";
  }
}

}  // namespace
}  // namespace authoring
