#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "game/data/LevelDatabaseFile.h"
#include "tools/authoring/WordListFile.h"
#include "tools/authoring/WordSearch.h"

namespace authoring {
namespace {

const std::vector<std::u16string> kSmallDictionary = {
    u"باب", u"اب", u"بابا", u"ب", u"", u"آب", u"باد", u"اب", u"داب", u"ابابا", u"بد", u"ببب",
};

TEST(WordSearch, LiteralFollowsMultisetInclusionAndLength) {
  // Tray ب ا ب ا: words need each letter at most as often as the tray has it,
  // 2 to 4 characters long; "آب" is not "اب"; the repeat of "اب" stays.
  EXPECT_EQ(FindMatchingWordsLiteral(kSmallDictionary, u"بابا"),
            (std::vector<std::u16string>{u"باب", u"اب", u"بابا", u"اب"}));
  EXPECT_TRUE(IsWordValidLiteral(u"", u"ب"));
  EXPECT_FALSE(IsWordValidLiteral(u"ببب", u"بابا"));
  EXPECT_TRUE(IsWordValidLiteral(u"باد", u"دابی"));
}

TEST(WordSearch, IndexAnswersLikeTheLiteralWalkOnTheFixture) {
  DictionaryIndex index(kSmallDictionary);
  EXPECT_EQ(index.size(), kSmallDictionary.size());
  // A letter three times (ببب, ابابا) takes the exact test; a tray may hold
  // letters no short word has.
  for (std::u16string tray : {u"بابا", u"باد", u"آبد", u"بببا", u"ا", u"", u"دابابا", u"xyzابدآپ", u"ابابابد"}) {
    EXPECT_EQ(index.FindMatchingWords(tray), FindMatchingWordsLiteral(kSmallDictionary, tray))
        << "tray of " << tray.size();
    std::vector<uint32_t> literal;
    FindMatchingPositionsLiteral(kSmallDictionary, tray, literal);
    EXPECT_EQ(index.FindMatchingPositions(tray), literal) << "tray of " << tray.size();
  }
}

TEST(WordSearch, IndexRefusesTraysLongerThanItServes) {
  DictionaryIndex index(kSmallDictionary);
  EXPECT_NO_THROW(index.FindMatchingWords(u"ابدکگلمن"));
  try {
    index.FindMatchingWords(u"ابدکگلمنو");
    FAIL() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("9 letters"), std::string::npos) << e.what();
  }
}

TEST(WordSearch, IndexWithMoreThanSixtyFourCharactersStaysExact) {
  // More distinct characters than mask bits: rare ones share a bit.
  std::vector<std::u16string> dict;
  for (char16_t c = u'a'; c <= u'z'; ++c) dict.push_back({c, c});
  for (char16_t c = u'A'; c <= u'Z'; ++c) dict.push_back({c, u'a'});
  for (char16_t c = u'\u0627'; c <= u'\u064A'; ++c) dict.push_back({c, u'Z', c});
  DictionaryIndex index(dict);
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::size_t> pick(0, dict.size() - 1);
  for (int i = 0; i < 200; ++i) {
    std::u16string tray = dict[pick(rng)] + dict[pick(rng)] + dict[pick(rng)];
    tray.resize(std::min<std::size_t>(tray.size(), DictionaryIndex::kIndexedLength));
    EXPECT_EQ(index.FindMatchingWords(tray), FindMatchingWordsLiteral(dict, tray));
  }
}

TEST(WordListFile, SkipsTheCountAndStripsFlagsAndFields) {
  auto words = ParseWordList(
      "\xEF\xBB\xBF" "5\n"
      "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8/AB\r\n"   // کتاب/AB
      "\n"
      "\xD8\xAF\xD9\x81\xD8\xAA\xD8\xB1 st:x\n"   // دفتر st:x
      "a\\/b/C\n"
      "12\n");
  EXPECT_EQ(words, (std::vector<std::u16string>{u"کتاب", u"دفتر", u"a/b", u"12"}));
}

TEST(WordListFile, MissingFileIsAClearError) {
  try {
    ReadWordListFile("/nonexistent/words.dic");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/words.dic"), std::string::npos);
  }
}

// The index must give the very same lists as the literal walk on the real
// Persian word list, for the trays of twenty levels spread over the shipped
// pack.
TEST(WordSearch, IndexEqualsLiteralOnTheFullPersianWordList) {
  const char* path = "/usr/share/hunspell/fa_IR.dic";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "myspell-fa is not installed";
  const auto dict = ReadWordListFile(path);
  ASSERT_GT(dict.size(), 300000u);
  const auto pack = LoadLevelDatabase(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json");
  ASSERT_GE(pack.dataLevels.size(), 20u);
  DictionaryIndex index(dict);
  const std::size_t step = pack.dataLevels.size() / 20;
  for (std::size_t i = 0; i < 20; ++i) {
    const auto& letters = pack.dataLevels[i * step]->stagesLetter;
    const std::u16string tray(letters.begin(), letters.end());
    const auto fast = index.FindMatchingWords(tray);
    EXPECT_EQ(fast, FindMatchingWordsLiteral(dict, tray)) << "level " << i * step;
    EXPECT_FALSE(fast.empty());
  }
}

}  // namespace
}  // namespace authoring
