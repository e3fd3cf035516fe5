/*
 * Checks the rule that decides whether two Persian spellings are forms of one word, the parser of
 * the verb table that rule draws on, and two level checks. WordForms is built from a list of
 * verbs; CheckWordForms then applies it to the board words of a level, while CheckWholeTrayWords
 * needs only the levels with their trays and words. Problems come back as records that Describe
 * turns into the text compared here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/Utf.h"
#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/WordForms.h"
#include "tests/support/Levels.h"

namespace authoring {
namespace {

// Each entry is an infinitive and its present stem. The past stem is the infinitive without its
// final ن (رفتن gives رفت), but a present stem such as رو cannot be derived that way, so it has to
// be listed.
const std::vector<Verb> kVerbs = {{u"رفتن", u"رو"},     {u"آمدن", u"آ"},          {u"دیدن", u"بین"},
                                  {u"گفتن", u"گو"},     {u"افتادن", u"افت"},      {u"انداختن", u"انداز"},
                                  {u"برداشتن", u"بردار"}, {u"درآوردن", u"درآور"}, {u"ترسیدن", u"ترس"}};

struct Pair {
  const char16_t* a;
  const char16_t* b;
  bool same;
};

class SameWordTest : public ::testing::TestWithParam<Pair> {};

TEST_P(SameWordTest, TellsTwoFormsOfOneWordFromTwoWords) {
  const WordForms forms(kVerbs);
  const Pair& p = GetParam();
  EXPECT_EQ(forms.SameWord(p.a, p.b), p.same) << engine::ToUtf8(p.a) << " / " << engine::ToUtf8(p.b);
  // A rule that strips endings from just one argument would pass in one direction and fail in the
  // other.
  EXPECT_EQ(forms.SameWord(p.b, p.a), p.same) << "either way round";
}

// The false pairs are near misses: باد and بار differ in one letter, and دری is the start of دریا,
// so neither closeness nor a shared beginning is enough.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameWordTest,
    ::testing::Values(
        // Plurals, spelled with or without the ZWNJ.
        Pair{u"درخت", u"درختان", true}, Pair{u"درخت", u"درخت\u200Cها", true}, Pair{u"کودک", u"کودکان", true},
        Pair{u"دوست", u"دوستان", true}, Pair{u"پرنده", u"پرندگان", true}, Pair{u"دانشجو", u"دانشجویان", true},
        Pair{u"بزرگ", u"بزرگتر", true}, Pair{u"اصول", u"اصولاً", true}, Pair{u"اول", u"اولاً", true},
        Pair{u"برف", u"برفی", true}, Pair{u"وحشت", u"وحشتناک", true}, Pair{u"یازده", u"یازدهم", true},
        Pair{u"سه", u"سومین", true}, Pair{u"ادب", u"آداب", true}, Pair{u"شرق", u"مشرق", true}, Pair{u"طول", u"طولانی", true},
        Pair{u"شنبه", u"دوشنبه", true},
        Pair{u"نیفتادیم", u"نمی\u200Cافتید", true}, Pair{u"نیامدند", u"نمی\u200Cآمدند", true},
        Pair{u"بیندازد", u"انداختن", true}, Pair{u"بردار", u"برداریم", true}, Pair{u"برمی\u200Cدارم", u"برداشت", true},
        Pair{u"درآوردم", u"درمی\u200Cآورد", true}, Pair{u"ترس", u"ترسید", true}, Pair{u"عادل", u"عادلانه", true},
        Pair{u"انسان", u"انسانیت", true}, Pair{u"زنده", u"زندگی", true}, Pair{u"امیدوار", u"امیدوارم", true},
        // A verb outside the table: past stem, infinitive, conjugations.
        Pair{u"زد", u"زدن", true}, Pair{u"زدند", u"زدن", true}, Pair{u"میزد", u"زد", true},
        // Verbs of the table, present and past forms alike.
        Pair{u"رفتن", u"می\u200Cروم", true}, Pair{u"برو", u"رفتند", true}, Pair{u"بیا", u"آمد", true},
        Pair{u"میبینم", u"دیدن", true}, Pair{u"بگو", u"گفتیم", true},
        // Different words.
        Pair{u"کتاب", u"کتری", false}, Pair{u"دست", u"درست", false}, Pair{u"باد", u"بار", false},
        Pair{u"رفتن", u"گفتن", false}, Pair{u"آب", u"باب", false}, Pair{u"دری", u"دریا", false}));

TEST(VerbTable, ReadsItsLinesAndNamesABadOne) {
  const auto verbs = ParseVerbTable("# everyday verbs\nرفتن\tرو\n\nآمدن آ\r\n");
  ASSERT_EQ(verbs.size(), 2u);
  EXPECT_EQ(verbs[1].infinitive, u"آمدن") << "kept as written";
  EXPECT_EQ(verbs[1].presentStem, u"آ");
  for (const char* bad : {"رفتن\n", "رفت\tرو\n", "رفتن\tرو\tرفت\n", "رفتن\tرو1\n"}) {
    try {
      ParseVerbTable(std::string("رفتن\tرو\n") + bad);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("line 2")) << bad;
    }
  }
}

InformtionWordsGame Levels(std::vector<std::shared_ptr<DataLevel>> levels) {
  InformtionWordsGame db;
  db.dataLevels = std::move(levels);
  return db;
}

TEST(LevelChecker, NamesALevelWithNoWholeTrayWord) {
  // Level 1's longest word leaves ت of its tray out; level 2 is whole through
  // a spelled word (آب on the tray ا ب).
  const auto db = Levels({MakeLevel(u"کتاب", {u"تاب", u"کتاب"}), MakeLevel(u"کتاب", {u"تاب", u"کاب"}),
                          MakeLevel(u"اب", {u"آب"})});
  const auto problems = CheckWholeTrayWords(db);
  ASSERT_EQ(problems.size(), 1u);
  // Levels are counted from 0, so the second one is level 1; 4 is the tray length of کتاب.
  EXPECT_EQ(Describe(problems[0]), "level 1: no board word is made of all 4 tray letters");
}

TEST(LevelChecker, NamesTwoFormsOfOneWordOnABoard) {
  // ست is the tail of دست but a word of its own, so level 2 must stay unnamed.
  const auto db = Levels({MakeLevel(u"ادرختن", {u"درخت", u"درختان", u"تن"}), MakeLevel(u"زدن", {u"زد", u"زدن"}),
                          MakeLevel(u"دست", {u"دست", u"ست"})});
  std::vector<std::string> named;
  for (const auto& v : CheckWordForms(db, WordForms(kVerbs))) named.push_back(Describe(v));
  EXPECT_THAT(named, ::testing::ElementsAre("level 0: board words \"درخت\" and \"درختان\" are two forms of one word",
                                            "level 1: board words \"زد\" and \"زدن\" are two forms of one word"));
}

}  // namespace
}  // namespace authoring
