#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tools/authoring/LevelChecker.h"
#include "tools/authoring/PackBuilder.h"
#include "engine/text/Utf.h"
#include <set>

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

TEST(PackBuilder, TraysGrowFromThreeToEightLetters) {
  std::map<int, int> count;
  for (int i = 0; i < 2000; ++i) ++count[PackTraySize(i)];
  EXPECT_EQ(count, (std::map<int, int>{{3, 15}, {4, 105}, {5, 230}, {6, 550}, {7, 800}, {8, 300}}));
  for (int i = 1; i < 2000; ++i) EXPECT_GE(PackTraySize(i), PackTraySize(i - 1) - 1) << i;
  EXPECT_EQ(PackTraySize(0), 3);
  EXPECT_EQ(PackTraySize(1999), 8);
}

// A small curated list: آب and آبرو spelled with madda, and ابرو beside آبرو.
const std::vector<std::u16string> kBoard = {u"آب", u"با", u"بر", u"در", u"سر", u"دو", u"از", u"آبرو", u"ابرو",
                                            u"دار", u"ساز", u"بار", u"راز", u"کار", u"باز", u"ناز", u"آرد",
                                            u"باد", u"داد", u"سرد", u"درد", u"زرد", u"دزد", u"سبز", u"روز"};

TEST(PackBuilder, BoardWordsComeOnlyFromTheCuratedList) {
  // The dictionary knows more words than the list (صبر, the possessive
  // forms); they may only be extra words.
  const auto dictionary = WithNounForms({u"دار", u"ساز", u"بار", u"راز", u"کار", u"باز"},
                                        {u"آب", u"با", u"بر", u"در", u"زر", u"آرد", u"رز", u"آبرو", u"ابرو‌ها",
                                         u"کارهای‌بزرگ"});
  PackOptions options;
  options.levels = 6;
  options.seed = 9;
  const InformtionWordsGame pack = BuildPack(dictionary, kBoard, options);
  EXPECT_THAT(CheckLevelDatabase(pack), ::testing::IsEmpty());
  ASSERT_EQ(pack.dataLevels.size(), 6u);
  std::set<std::u16string> trays;
  std::map<std::u16string, int> boards;
  for (const auto& l : pack.dataLevels) {
    EXPECT_EQ(l->stagesLetter.size(), 3u);
    EXPECT_THAT(l->stagesLetter, Not(Contains(u'\u0622'))) << "the tray has only ا";
    EXPECT_GE(l->wordslevels.size(), 2u);
    for (const auto& w : l->wordslevels) {
      EXPECT_THAT(kBoard, Contains(w->word));
      EXPECT_NE(w->word, u"ابرو") << "one spelling of a folded word";
      ++boards[w->word];
    }
    for (const auto& w : l->PrepositionalWords) EXPECT_THAT(l->wordslevels, Not(Contains(::testing::Pointee(
        ::testing::Field(&Word::word, w->word)))));
    std::u16string tray(l->stagesLetter.begin(), l->stagesLetter.end());
    std::sort(tray.begin(), tray.end());
    trays.insert(tray);
  }
  EXPECT_EQ(trays.size(), 6u) << "every level has its own tray";
  for (const auto& [word, n] : boards) EXPECT_LE(n, MostBoards(word.size())) << engine::ToUtf8(word);
  // The dictionary holds what a tray of up to 8 letters can spell, and a
  // word with آ also folded, as a tray spells it.
  EXPECT_THAT(pack.dataBaseWords, Contains(u"دارشان"));
  EXPECT_THAT(pack.dataBaseWords, Contains(u"آرد"));
  EXPECT_THAT(pack.dataBaseWords, Contains(u"ارد"));
  EXPECT_THAT(pack.dataBaseWords, Not(Contains(u"کارهای\u200Cبزرگ")));
  for (const auto& row : pack.letterDatas)
    EXPECT_EQ(row->spriteLetter.name, LetterPictureName(row->charLetter));

  const InformtionWordsGame again = BuildPack(dictionary, kBoard, options);
  for (std::size_t i = 0; i < pack.dataLevels.size(); ++i)
    EXPECT_EQ(pack.dataLevels[i]->stagesLetter, again.dataLevels[i]->stagesLetter);
}

TEST(PackBuilder, AWordWithMaddaIsSpelledOnTheBoardAndFoldedInTheTray) {
  PackOptions options;
  options.levels = 1;
  const InformtionWordsGame pack = BuildPack({u"آرد", u"در"}, {u"آرد", u"در"}, options);
  ASSERT_EQ(pack.dataLevels.size(), 1u);
  const DataLevel& level = *pack.dataLevels[0];
  std::vector<std::u16string> words;
  for (const auto& w : level.wordslevels) words.push_back(w->word);
  EXPECT_THAT(words, Contains(u"آرد"));
  std::u16string tray(level.stagesLetter.begin(), level.stagesLetter.end());
  std::sort(tray.begin(), tray.end());
  EXPECT_EQ(tray, u"ادر");
  // آرد is no extra word of its own level, spelled or folded.
  for (const auto& w : level.PrepositionalWords) EXPECT_NE(w->word, u"ارد");
  // The board has a picture for آ.
  std::set<char16_t> pictured;
  for (const auto& row : pack.letterDatas) pictured.insert(row->charLetter);
  EXPECT_THAT(pictured, Contains(u'\u0622'));
  EXPECT_THAT(CheckLevelDatabase(pack), ::testing::IsEmpty());
}

TEST(PackBuilder, NoShortWordOnMoreThanTenBoards) {
  // Twelve trays, each with با as its second word: با may stand on ten
  // boards, so the eleventh level finds no tray with two words left.
  const std::vector<std::u16string> board = {u"با",  u"باد", u"بار", u"باز", u"باغ", u"بام", u"بان",
                                             u"بال", u"باک", u"بات", u"باش", u"باج", u"باخ"};
  PackOptions options;
  options.levels = kMostBoardsPerShortWord;
  const InformtionWordsGame pack = BuildPack({}, board, options);
  int withBa = 0;
  for (const auto& l : pack.dataLevels)
    for (const auto& w : l->wordslevels) withBa += w->word == u"با";
  EXPECT_EQ(withBa, kMostBoardsPerShortWord);
  options.levels = kMostBoardsPerShortWord + 1;
  try {
    BuildPack({}, board, options);
    FAIL() << "با would stand on an eleventh board";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("no more levels of 3 letters (level 10)"));
  }
}

// Every level holds a word made of all its tray letters, and a board never
// holds two forms of one word, even when the tray spells both.
TEST(PackBuilder, EveryLevelHoldsAWholeTrayWordAndOneFormOfAWord) {
  // Six trays for six levels: each is used, زدن's too.
  const std::vector<std::u16string> board = {u"زد", u"دز", u"زدن", u"دزد", u"درد", u"رد",
                                             u"در", u"نرد", u"دو", u"دود", u"روز", u"رو"};
  PackOptions options;
  options.levels = 6;
  options.verbs = {{u"زدن", u"زن"}};
  const InformtionWordsGame pack = BuildPack({}, board, options);
  EXPECT_THAT(CheckWholeTrayWords(pack), ::testing::IsEmpty());
  EXPECT_THAT(CheckWordForms(pack, WordForms(options.verbs)), ::testing::IsEmpty());
  bool zadan = false;
  for (const auto& l : pack.dataLevels)
    for (const auto& w : l->wordslevels) zadan = zadan || w->word == u"زدن";
  EXPECT_TRUE(zadan) << "the tray of زدن is used, without زد beside it";
}

TEST(PackBuilder, AListTooSmallIsAClearError) {
  PackOptions options;
  options.levels = 3;
  try {
    BuildPack(WithNounForms({u"دار"}, {u"در"}), {u"دار", u"در"}, options);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("no more levels of 3 letters (level 1)"));
  }
}

}  // namespace
}  // namespace authoring
