#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/PackBuilder.h"

namespace authoring {
namespace {
using ::testing::Contains;
using ::testing::Not;

// A word list in the spell checker's way: a noun comes with its possessive,
// plural and indefinite forms.
std::vector<std::u16string> WithNounForms(std::vector<std::u16string> nouns, std::vector<std::u16string> others) {
  std::vector<std::u16string> list = std::move(others);
  for (const auto& n : nouns) {
    list.push_back(n);
    for (std::u16string ending : {u"م", u"ت", u"ش", u"مان", u"تان", u"شان", u"ها", u"ی"}) list.push_back(n + ending);
  }
  std::sort(list.begin(), list.end());
  return list;
}

std::vector<std::u16string> Texts(const std::vector<BoardWord>& words) {
  std::vector<std::u16string> out;
  for (const auto& w : words) out.push_back(w.word);
  return out;
}

TEST(PackBuilder, BoardWordsAreBaseWordsAPlayerCanSwipe) {
  const auto list = WithNounForms({u"کتاب", u"آسمان", u"دست", u"سسست", u"x\u0627\u0628", u"مداد"},
                                  {u"از", u"یر", u"کتاب\u200Cها", u"دستمالی"});
  const auto words = Texts(ChooseBoardWords(list));
  EXPECT_THAT(words, Contains(u"کتاب"));
  EXPECT_THAT(words, Contains(u"اسمان"));   // folded
  EXPECT_THAT(words, Contains(u"از"));      // an everyday two-letter word
  EXPECT_THAT(words, Not(Contains(u"یر")));  // a listed fragment
  EXPECT_THAT(words, Not(Contains(u"کتابم")));   // possessive
  EXPECT_THAT(words, Not(Contains(u"کتابها")));  // plural
  EXPECT_THAT(words, Not(Contains(u"کتابی")));   // indefinite
  EXPECT_THAT(words, Not(Contains(u"سسست")));    // a letter three times
  EXPECT_THAT(words, Not(Contains(u"xاب")));     // not a Persian letter
  EXPECT_THAT(words, Not(Contains(u"کتاب\u200Cها")));
  EXPECT_EQ(LetterPictureName(u'ب'), "letter_0628");
  EXPECT_EQ(LetterPictureName(u'پ'), "letter_067E");
}

TEST(PackBuilder, TraysGrowFromThreeToEightLetters) {
  EXPECT_EQ(PackTraySize(0), 3);
  EXPECT_EQ(PackTraySize(30), 4);
  EXPECT_EQ(PackTraySize(150), 5);
  EXPECT_EQ(PackTraySize(250), 6);
  EXPECT_EQ(PackTraySize(400), 7);
  std::map<int, int> late;
  for (int i = 500; i < 640; ++i) ++late[PackTraySize(i)];
  EXPECT_EQ(late, (std::map<int, int>{{7, 70}, {8, 70}}));
}

TEST(PackBuilder, BuildsACheckedReproduciblePack) {
  const auto list = WithNounForms({u"دار", u"ساز", u"بار", u"دست", u"راز", u"کار", u"باز", u"ناز"},
                                  {u"از", u"در", u"سد", u"سر", u"اب", u"دو", u"ابرو\u200Cها", u"کارهای\u200Cبزرگ"});
  PackOptions options;
  options.levels = 6;
  options.seed = 9;
  const InformtionWordsGame pack = BuildPack(list, options);
  EXPECT_THAT(CheckLevelDatabase(pack), ::testing::IsEmpty());
  ASSERT_EQ(pack.dataLevels.size(), 6u);
  std::set<std::u16string> trays;
  for (const auto& l : pack.dataLevels) {
    EXPECT_EQ(l->stagesLetter.size(), 3u);
    EXPECT_GE(l->wordslevels.size(), 2u);
    std::u16string tray(l->stagesLetter.begin(), l->stagesLetter.end());
    std::sort(tray.begin(), tray.end());
    trays.insert(tray);
  }
  EXPECT_EQ(trays.size(), 6u) << "every level has its own tray";
  // The dictionary holds what a tray of up to 8 letters can spell.
  EXPECT_THAT(pack.dataBaseWords, Contains(u"دارشان"));
  EXPECT_THAT(pack.dataBaseWords, Not(Contains(u"کارهای\u200Cبزرگ")));
  for (const auto& row : pack.letterDatas)
    EXPECT_EQ(row->spriteLetter.name, LetterPictureName(row->charLetter));

  const InformtionWordsGame again = BuildPack(list, options);
  for (std::size_t i = 0; i < pack.dataLevels.size(); ++i)
    EXPECT_EQ(pack.dataLevels[i]->stagesLetter, again.dataLevels[i]->stagesLetter);
}

TEST(PackBuilder, AWordListTooSmallIsAClearError) {
  PackOptions options;
  options.levels = 3;
  try {
    BuildPack(WithNounForms({u"دار"}, {u"در"}), options);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("no more levels of 3 letters (level 1)"));
  }
}

}  // namespace
}  // namespace authoring
