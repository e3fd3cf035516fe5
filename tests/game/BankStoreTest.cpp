// The bank as stored a level at a time: an older build's whole lists read
// once and replaced, and every change of play read back as it was held.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "game/core/BoardKey.h"
#include "game/save/Progress.h"
#include "game/save/SaveDataBankWord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class BankStore : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    store_.reset();
  }
  void Reopen() {
    engine::Prefs::Install(nullptr);
    store_.reset();
    store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db");
    engine::Prefs::Install(store_.get());
  }
  // What a start on `level` reads back.
  static Progress Loaded(int32_t level) {
    Progress p;
    p.levelNumber = level;
    p.LoadBank();
    return p;
  }
  // Each pair as "level word found waiting".
  static std::vector<std::string> Pairs(const Progress& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.bankWord.size() && i < p.tempBankWord.size(); ++i) {
      const auto& b = p.bankWord[i];
      const auto& t = p.tempBankWord[i];
      if (!b || !b->additionalWords || !t || !t->additionalWords) {
        out.push_back("unpaired");
        continue;
      }
      out.push_back(std::to_string(b->levelNumber) + " " + engine::ToUtf8(b->additionalWords->word) +
                    (b->additionalWords->isShowWord ? " found" : " -") + (t->additionalWords->isShowWord ? " waiting" : " -"));
    }
    return out;
  }

  testsupport::TempDir dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

// The two lists exactly as an older build stored them, on level 7: a word
// of level 3 waiting, one of level 3 turned into coins, one of level 5 never
// found, level 7's two words (one found), and a day's word waiting.
constexpr const char* kOldBank =
    R"([{"additionalWords":{"word":"اب","numberLetterInWord":2,"isShowWord":true},"levelNumber":3},)"
    R"({"additionalWords":{"word":"ات","numberLetterInWord":2,"isShowWord":true},"levelNumber":3},)"
    R"({"additionalWords":{"word":"بد","numberLetterInWord":2,"isShowWord":false},"levelNumber":5},)"
    R"({"additionalWords":{"word":"تا","numberLetterInWord":2,"isShowWord":true},"levelNumber":7},)"
    R"({"additionalWords":{"word":"تب","numberLetterInWord":2,"isShowWord":false},"levelNumber":7},)"
    R"({"additionalWords":{"word":"دس","numberLetterInWord":2,"isShowWord":true},"levelNumber":-20450}])";
constexpr const char* kOldTemp =
    R"([{"additionalWords":{"word":"اب","numberLetterInWord":2,"isShowWord":true},"levelNumber":3},)"
    R"({"additionalWords":{"word":"ات","numberLetterInWord":2,"isShowWord":false},"levelNumber":3},)"
    R"({"additionalWords":{"word":"بد","numberLetterInWord":2,"isShowWord":false},"levelNumber":5},)"
    R"({"additionalWords":{"word":"تا","numberLetterInWord":2,"isShowWord":true},"levelNumber":7},)"
    R"({"additionalWords":{"word":"تب","numberLetterInWord":2,"isShowWord":false},"levelNumber":7},)"
    R"({"additionalWords":{"word":"دس","numberLetterInWord":2,"isShowWord":true},"levelNumber":-20450}])";

const std::vector<std::string> kOldBankOnLevel7{"3 اب found waiting", "7 تا found waiting", "7 تب - -",
                                                "-20450 دس found waiting"};

TEST_F(BankStore, AnOlderBuildsWholeListsAreReadOnceAndStoredALevelAtATime) {
  engine::Prefs::SetString("SaveBankWord", kOldBank);
  engine::Prefs::SetString("SaveTempBankWord", kOldTemp);
  Reopen();
  EXPECT_EQ(Pairs(Loaded(7)), kOldBankOnLevel7);
  EXPECT_EQ(engine::Prefs::GetString("SaveBankWord"), "");
  EXPECT_EQ(engine::Prefs::GetString("SaveTempBankWord"), "");
  EXPECT_EQ(engine::Prefs::GetString("SaveBankLevels"), "[3,7,-20450]");
  EXPECT_EQ(engine::Prefs::GetString("SaveBank/7"),
            R"({"bank":[{"additionalWords":{"word":"تا","numberLetterInWord":2,"isShowWord":true},"levelNumber":7},)"
            R"({"additionalWords":{"word":"تب","numberLetterInWord":2,"isShowWord":false},"levelNumber":7}],)"
            R"("temp":[{"additionalWords":{"word":"تا","numberLetterInWord":2,"isShowWord":true},"levelNumber":7},)"
            R"({"additionalWords":{"word":"تب","numberLetterInWord":2,"isShowWord":false},"levelNumber":7}]})");
  Reopen();
  testsupport::LogCapture log;
  EXPECT_EQ(Pairs(Loaded(7)), kOldBankOnLevel7);
  for (const auto& line : log.lines) EXPECT_EQ(line.find("older layout"), std::string::npos) << line;
  EXPECT_EQ(store_->Damaged().size(), 0u);
}

// An older build run on the folder since (or progress brought from another
// device) wrote whole lists again: they are what the player last saw.
TEST_F(BankStore, WholeListsWrittenAfterTheLevelsAreReadInsteadOfThem) {
  engine::Prefs::SetString("SaveBankWord", kOldBank);
  engine::Prefs::SetString("SaveTempBankWord", kOldTemp);
  Loaded(7);
  const std::string one = R"([{"additionalWords":{"word":"سد","numberLetterInWord":2,"isShowWord":true},"levelNumber":8}])";
  engine::Prefs::SetString("SaveBankWord", one);
  engine::Prefs::SetString("SaveTempBankWord", one);
  EXPECT_EQ(Pairs(Loaded(8)), (std::vector<std::string>{"8 سد found waiting"}));
  EXPECT_EQ(Pairs(Loaded(8)), (std::vector<std::string>{"8 سد found waiting"}));
  EXPECT_EQ(engine::Prefs::GetString("SaveBankLevels"), "[8]");
  EXPECT_EQ(engine::Prefs::GetString("SaveBank/3"), "") << "a level no longer listed is emptied";
}

// Whatever play does to the bank, a start reads back what was held.
TEST_F(BankStore, EveryChangeOfPlayIsReadBackAsItWasHeld) {
  engine::Prefs::SetString("SaveBankWord", kOldBank);
  engine::Prefs::SetString("SaveTempBankWord", kOldTemp);
  Progress p = Loaded(7);
  // A start reads a level's entries together; the pairs are the same.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  auto same = [&](const char* step) {
    Progress copy = p;
    copy.DropFinishedLevelsFromBank();
    EXPECT_EQ(sorted(Pairs(Loaded(p.levelNumber))), sorted(Pairs(copy))) << step;
  };
  p.StoreBonusWord(BoardKey::Level(7), u"تب");
  same("a level's own word found");
  p.StoreBonusWord(BoardKey::Level(7), u"سر");
  same("a word the level's entries lack");
  p.today = 20451;
  p.StoreBonusWord(BoardKey::Day(20451), u"رس");
  same("a day's word");
  // The level is won: its words that do not wait leave, the next level's
  // enter, unfound, and its first word is found.
  p.levelNumber = 8;
  p.DropFinishedLevelsFromBank();
  for (const char16_t* w : {u"اد", u"دا"}) {
    auto entry = std::make_shared<DataAdditionalWord>();
    entry->levelNumber = 8;
    entry->additionalWords->word = w;
    p.bankWord.push_back(entry);
    auto copy = std::make_shared<DataAdditionalWord>(*entry);
    copy->additionalWords = std::make_shared<Word>(*entry->additionalWords);
    p.tempBankWord.push_back(copy);
  }
  p.StoreBonusWord(BoardKey::Level(8), u"دا");
  same("the next level's first word");
  // A conversion: the waiting marks of three levels go.
  for (auto& t : p.tempBankWord)
    if (t && t->levelNumber != 8) t->additionalWords->isShowWord = false;
  p.StoreBankWithProgress();
  same("a conversion");
  p.levelNumber = 9;
  p.DropFinishedLevelsFromBank();
  p.StoreBonusWord(BoardKey::Level(9), u"ست");
  same("a level after the conversion");
  EXPECT_EQ(Pairs(Loaded(9)), (std::vector<std::string>{"8 دا found waiting", "9 ست found waiting"}));
  EXPECT_EQ(engine::Prefs::GetString("SaveBankLevels"), "[8,9]");
  for (const char* gone : {"SaveBank/3", "SaveBank/7", "SaveBank/-20450", "SaveBank/-20452"})
    EXPECT_EQ(engine::Prefs::GetString(gone), "") << gone;
}

// A damaged level's value is set aside alone; the other levels still come.
TEST_F(BankStore, ADamagedLevelIsSetAsideAndTheOthersRead) {
  engine::Prefs::SetString("SaveBankWord", kOldBank);
  engine::Prefs::SetString("SaveTempBankWord", kOldTemp);
  Loaded(7);
  engine::Prefs::SetString("SaveBank/3", R"({"bank":[{"levelNumber":"three"}]})");
  EXPECT_EQ(Pairs(Loaded(7)), (std::vector<std::string>{"7 تا found waiting", "7 تب - -", "-20450 دس found waiting"}));
  ASSERT_EQ(store_->Damaged().size(), 1u);
  EXPECT_EQ(store_->Damaged()[0].key, "SaveBank/3");
  engine::Prefs::SetString("SaveBankLevels", "{not json");
  EXPECT_TRUE(Pairs(Loaded(7)).empty());
  EXPECT_EQ(store_->Damaged().size(), 2u);
}

}  // namespace
