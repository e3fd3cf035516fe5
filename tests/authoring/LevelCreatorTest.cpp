#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "tools/authoring/LevelCreator.h"

namespace authoring {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<std::u16string> Texts(const std::vector<std::shared_ptr<Word>>& words) {
  std::vector<std::u16string> out;
  for (const auto& w : words) out.push_back(w->word);
  return out;
}

class LevelCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    creator.informtionWordsGame = &db;
    creator.standardOutput = &out;
  }
  void TearDown() override { engine::Log::SetSink(previousSink); }

  const DataLevel& Build(std::u16string words) {
    creator.inputWords = std::move(words);
    creator.CreatLevel();
    return *db.dataLevels.back();
  }

  InformtionWordsGame db;
  LevelCreator creator;
  std::ostringstream out;
  std::vector<std::string> log;
  engine::Log::Sink previousSink;
};

TEST_F(LevelCreatorTest, DoubledLettersComeFirstThenTheShuffledDistinctLetters) {
  const DataLevel& l = Build(u"بابا");
  ASSERT_EQ(l.stagesLetter.size(), 4u);
  EXPECT_EQ(l.stagesLetter[0], u'ب');
  EXPECT_EQ(l.stagesLetter[1], u'ا');
  EXPECT_THAT((std::vector<char16_t>{l.stagesLetter[2], l.stagesLetter[3]}), UnorderedElementsAre(u'ب', u'ا'));
  ASSERT_EQ(l.wordslevels.size(), 1u);
  EXPECT_EQ(l.wordslevels[0]->word, u"بابا");
  EXPECT_EQ(l.wordslevels[0]->numberLetterInWord, 4);
  EXPECT_FALSE(l.wordslevels[0]->isShowWord);
  EXPECT_EQ(out.str(), "ب\nا\n");
  EXPECT_THAT(log, ElementsAre("ب    1", "ا    2"));
  EXPECT_EQ(creator.inputWords, u" ");
}

struct TrayCase {
  const char16_t* input;
  std::u16string doubled;   // the tray's first letters, in this order
  std::u16string distinct;  // then these, in any order
};

class TrayTest : public LevelCreatorTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayTest, TrayHoldsDoubledThenDistinctLetters) {
  const TrayCase& c = GetParam();
  const DataLevel& l = Build(c.input);
  std::u16string tray(l.stagesLetter.begin(), l.stagesLetter.end());
  ASSERT_EQ(tray.size(), c.doubled.size() + c.distinct.size()) << "tray of " << tray.size();
  EXPECT_EQ(tray.substr(0, c.doubled.size()), c.doubled);
  std::multiset<char16_t> rest(tray.begin() + c.doubled.size(), tray.end());
  EXPECT_EQ(rest, std::multiset<char16_t>(c.distinct.begin(), c.distinct.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, TrayTest,
    ::testing::Values(
        // Three times in a word: no extra copy.
        TrayCase{u"بببا", u"", u"با"},
        // "آ" and "ا" in one word: counted apart as typed, folded together.
        TrayCase{u"آبا", u"", u"اب"},
        // "آ" twice: one unfolded extra copy ahead of the distinct letters.
        TrayCase{u"آبآ", u"آ", u"اب"},
        // Doubled in two words: one extra copy.
        TrayCase{u"بابا ببر", u"با", u"بار"},
        // Noting order: words in input order, letters by first occurrence.
        TrayCase{u"درد سبس", u"دس", u"درسب"}));

TEST_F(LevelCreatorTest, AlefWithMaddaIsFoldedInWordsAndTray) {
  const DataLevel& l = Build(u"آب");
  EXPECT_THAT(Texts(l.wordslevels), ElementsAre(u"اب"));
  EXPECT_EQ(l.wordslevels[0]->numberLetterInWord, 2);
  EXPECT_THAT(l.stagesLetter, UnorderedElementsAre(u'ا', u'ب'));
}

TEST_F(LevelCreatorTest, SeparatorsOnlyStillAppendAnEmptyLevel) {
  Build(u". \t\n\r\u060C+-/|~\"<>%\u00AB\u00BB:;");
  ASSERT_EQ(db.dataLevels.size(), 1u);
  EXPECT_THAT(db.dataLevels[0]->stagesLetter, IsEmpty());
  EXPECT_THAT(db.dataLevels[0]->wordslevels, IsEmpty());
  EXPECT_THAT(db.dataLevels[0]->PrepositionalWords, IsEmpty());
  EXPECT_EQ(creator.inputWords, u" ");
}

TEST_F(LevelCreatorTest, EverySeparatorCutsTheTypedWords) {
  const DataLevel& l = Build(u"با.بد ب\tد\nا\rب\u060Cد+ا-ب/د|ا~ب\"د<ا>ب%د\u00ABا\u00BBب:د;ا");
  EXPECT_EQ(l.wordslevels.size(), 20u);
}

TEST_F(LevelCreatorTest, ExtraWordsComeFromTheDictionaryInItsOrder) {
  db.dataBaseWords = {u"داب", u"باد", u"اب", u"ب", u"بادا", u"آب", u"بد", u"اب", u"دبا"};
  const DataLevel& l = Build(u"باد");
  // Not the level word, not a one-letter word, nothing longer than the tray,
  // no "آ" for a tray of "ا", and a repeat only once.
  EXPECT_THAT(Texts(l.PrepositionalWords), ElementsAre(u"داب", u"اب", u"بد", u"دبا"));
}

TEST_F(LevelCreatorTest, FoldedLevelWordsAreNotRepeatedAsExtraWords) {
  db.dataBaseWords = {u"اب", u"آب", u"با"};
  const DataLevel& l = Build(u"آب");
  EXPECT_THAT(Texts(l.PrepositionalWords), ElementsAre(u"با"));
}

// A word typed with a ZWNJ, tanwin or hamza: the tray holds its bare letters,
// and the word is never its own level's extra word, as written or bare.
TEST_F(LevelCreatorTest, MarksOfATypedWordNeverReachTheTray) {
  db.dataBaseWords = {u"بیکار", u"کار", u"لطفا", u"لطف", u"بی\u200Cکار"};
  const DataLevel& l = Build(u"بی\u200Cکار لطفاً");
  const std::u16string tray(l.stagesLetter.begin(), l.stagesLetter.end());
  EXPECT_EQ(tray.find(u'\u200C'), std::u16string::npos);
  EXPECT_EQ(tray.find(u'\u064B'), std::u16string::npos);
  EXPECT_THAT(Texts(l.wordslevels), ElementsAre(u"بیکار", u"لطفا"));
  EXPECT_THAT(Texts(l.PrepositionalWords), ElementsAre(u"کار", u"لطف"));
  // A pack keeps the board word as it is written; the refresh still knows it.
  db.dataLevels.back()->wordslevels[0]->word = u"بی\u200Cکار";
  db.dataLevels.back()->PrepositionalWords.clear();
  for (int i = 0; i < 9; ++i) db.dataLevels.insert(db.dataLevels.begin(), db.dataLevels.back());
  creator.EditPrepositionalWords();
  EXPECT_THAT(Texts(db.dataLevels.back()->PrepositionalWords), ElementsAre(u"کار", u"لطف"));
}

TEST_F(LevelCreatorTest, TwoEqualInputWordsGiveTwoLevelWordsAndNoExtraWord) {
  db.dataBaseWords = {u"باد", u"بد"};
  const DataLevel& l = Build(u"باد باد");
  EXPECT_THAT(Texts(l.wordslevels), ElementsAre(u"باد", u"باد"));
  EXPECT_THAT(Texts(l.PrepositionalWords), ElementsAre(u"بد"));
}

TEST_F(LevelCreatorTest, SanityPassLogsSuspiciousEarlierLevelsOnly) {
  Build(u"ب ابجدهوزح");  // one-letter word, 8 tray letters
  std::u16string many;
  for (int i = 0; i < 21; ++i) many += u"اب ";
  Build(many);
  EXPECT_THAT(log, ElementsAre("cher 0", "ب"));  // the second build looks at level 0 only
  log.clear();
  Build(u"اب");
  EXPECT_THAT(log, ElementsAre("cher 0", "ب", "1"));
  EXPECT_EQ(db.dataLevels.size(), 3u);
}

TEST_F(LevelCreatorTest, StoredLevelIsIndependentOfTheWorkingLevel) {
  db.dataBaseWords = {u"بد"};
  const DataLevel& l = Build(u"باد");
  creator.WorkingLevel().wordslevels[0]->isShowWord = true;
  creator.WorkingLevel().stagesLetter.push_back(u'x');
  EXPECT_FALSE(l.wordslevels[0]->isShowWord);
  EXPECT_EQ(l.stagesLetter.size(), 3u);
}

TEST_F(LevelCreatorTest, FindingExtraWordsAloneAppendsThemOnceMore) {
  db.dataBaseWords = {u"بد", u"دا"};
  Build(u"باد");
  creator.FindPrepositionalWords();
  EXPECT_THAT(Texts(creator.WorkingLevel().PrepositionalWords), ElementsAre(u"بد", u"دا", u"بد", u"دا"));
}

TEST_F(LevelCreatorTest, RefreshTouchesLevelsFromTheTenthAndOnlyAddsNewWords) {
  db.dataBaseWords = {u"بد"};
  for (int i = 0; i < 9; ++i) Build(u"باد");
  creator.EditPrepositionalWords();  // nine levels: nothing to refresh
  db.dataBaseWords.push_back(u"دا");
  creator.EditPrepositionalWords();
  for (const auto& l : db.dataLevels) EXPECT_THAT(Texts(l->PrepositionalWords), ElementsAre(u"بد"));

  Build(u"باد");
  Build(u"دبا");
  db.dataBaseWords.push_back(u"ابد");
  db.dataBaseWords.push_back(u"دبا");
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  creator.progress = [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); };
  creator.EditPrepositionalWords();
  EXPECT_THAT(Texts(db.dataLevels[8]->PrepositionalWords), ElementsAre(u"بد"));
  EXPECT_THAT(Texts(db.dataLevels[9]->PrepositionalWords), ElementsAre(u"بد", u"دا", u"ابد", u"دبا"));
  EXPECT_THAT(Texts(db.dataLevels[10]->PrepositionalWords), ElementsAre(u"بد", u"دا", u"ابد"));
  EXPECT_EQ(steps.back(), (std::pair<std::size_t, std::size_t>{2, 2}));

  creator.EditPrepositionalWords();
  EXPECT_EQ(db.dataLevels[9]->PrepositionalWords.size(), 4u);
  EXPECT_EQ(db.dataLevels[10]->PrepositionalWords.size(), 3u);
}

TEST_F(LevelCreatorTest, TraysLongerThanEightLettersStillGetEveryExtraWord) {
  // Nine letters: more than any tray the dictionary index serves.
  db.dataBaseWords = {u"باد", u"طحزوهدجبا", u"ب", u"حطب", u"ابجدهوزحطی", u"طحزوهدجبا"};
  const DataLevel& l = Build(u"ابجدهوزحط");
  EXPECT_EQ(l.stagesLetter.size(), 9u);
  EXPECT_THAT(Texts(l.PrepositionalWords), ElementsAre(u"باد", u"طحزوهدجبا", u"حطب"));
  for (int i = 0; i < 9; ++i) Build(u"باد");
  db.dataLevels[9]->stagesLetter.assign({u'ا', u'ب', u'ج', u'د', u'ه', u'و', u'ز', u'ح', u'ط'});
  creator.EditPrepositionalWords();
  EXPECT_THAT(Texts(db.dataLevels[9]->PrepositionalWords), ElementsAre(u"طحزوهدجبا", u"حطب"));
}

TEST_F(LevelCreatorTest, AGivenIndexServesEveryBuildUnlessItIsOfAnotherDictionary) {
  db.dataBaseWords = {u"بد", u"دا"};
  creator.dictionaryIndex = std::make_shared<const DictionaryIndex>(db.dataBaseWords);
  EXPECT_THAT(Texts(Build(u"باد").PrepositionalWords), ElementsAre(u"بد", u"دا"));
  // The dictionary grew after the index was made: the index is not used.
  db.dataBaseWords.push_back(u"ابد");
  EXPECT_THAT(Texts(Build(u"باد").PrepositionalWords), ElementsAre(u"بد", u"دا", u"ابد"));
}

TEST_F(LevelCreatorTest, AGivenSeedRepeatsTheTraysAndNoSeedDrawsAfresh) {
  auto trays = [](std::optional<uint64_t> seed) {
    InformtionWordsGame d;
    LevelCreator c;
    std::ostringstream sink;
    c.standardOutput = &sink;
    c.informtionWordsGame = &d;
    if (seed) c.SetSeed(*seed);
    for (int i = 0; i < 20; ++i) {
      c.inputWords = u"ابجدهوزح";
      c.CreatLevel();
    }
    std::vector<std::vector<char16_t>> out;
    for (const auto& l : d.dataLevels) {
      EXPECT_THAT(l->stagesLetter, UnorderedElementsAre(u'ا', u'ب', u'ج', u'د', u'ه', u'و', u'ز', u'ح'));
      out.push_back(l->stagesLetter);
    }
    return out;
  };
  const auto seeded = trays(42);
  EXPECT_EQ(seeded, trays(42));
  EXPECT_NE(seeded, trays(43));
  // Twenty shuffles of eight letters never all agree by chance.
  EXPECT_NE(trays(std::nullopt), trays(std::nullopt));
  std::set<std::vector<char16_t>> distinctTrays(seeded.begin(), seeded.end());
  EXPECT_GT(distinctTrays.size(), 1u);
}

TEST_F(LevelCreatorTest, ShuffleAppendsTheLastPlaceFirst) {
  // A one-letter list is appended as is; a two-letter list is appended in
  // one of its two orders, each letter once.
  std::vector<char16_t> one{u'ب'};
  creator.Shuffle(one);
  EXPECT_THAT(creator.WorkingLevel().stagesLetter, ElementsAre(u'ب'));
  std::vector<char16_t> two{u'ا', u'د'};
  creator.Shuffle(two);
  const auto& tray = creator.WorkingLevel().stagesLetter;
  ASSERT_EQ(tray.size(), 3u);
  // The list ends in the shuffled order; the letters came off its end.
  EXPECT_EQ(tray[1], two[1]);
  EXPECT_EQ(tray[2], two[0]);
  EXPECT_EQ(creator.ConvertListToString({u'ا', u'ب', u'ا'}), u"ابا");
}

TEST(DrawBelow, StaysInRangeAndReachesEveryValue) {
  std::mt19937_64 rng(1);
  std::set<uint64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    uint64_t k = DrawBelow(rng, 7);
    ASSERT_LT(k, 7u);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(DrawBelow(rng, 1), 0u);
}

}  // namespace
}  // namespace authoring
