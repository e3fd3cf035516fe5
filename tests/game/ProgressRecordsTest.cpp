/*
 * Checks how progress records are written to the preference store and read back: the exact JSON
 * texts, lists and missing members, damaged values, and saves that put several records in
 * together. The fixture installs a real store in a temporary folder behind the static
 * engine::Prefs calls, so the static saves and loads below all work on that one store. Tests that
 * must see what reached the disk close and reopen it before reading. The last test drives one
 * Progress object through spending, payouts and a win, and each of its steps starts from the coins
 * the step before left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/DurableWrite.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/save/Progress.h"
#include "game/save/ProgressCopy.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A real store in a fresh folder, installed for the game's static calls, and
// the log captured line by line.
class ProgressStore : public ::testing::Test {
 protected:
  // The store is installed before any test code runs because the save classes reach it only
  // through engine::Prefs. The log is captured last, so lines written while the store opens stay
  // out of log_->lines, which some tests compare whole.
  void SetUp() override {
    store_ = std::make_unique<engine::PreferenceStore>(DbPath());
    engine::Prefs::Install(store_.get());
    log_.emplace();
  }
  // Undoes SetUp in reverse. Prefs is told to forget the store before the store is destroyed, so
  // the static calls are not left pointing at a dead object.
  void TearDown() override {
    log_.reset();
    engine::Prefs::Install(nullptr);
    store_.reset();
  }
  // Stands for a restart of the game: what is read afterwards comes from the file. The old store
  // is reset before the new one is made, because a plain assignment would construct the second
  // store while the first still had the same file open.
  void Reopen() {
    engine::Prefs::Install(nullptr);
    store_.reset();
    store_ = std::make_unique<engine::PreferenceStore>(DbPath());
    engine::Prefs::Install(store_.get());
  }
  std::string DbPath() const { return dir_ / "prefs.db"; }

  // Declared before store_ so that it is destroyed after it; the store's file lies in this folder.
  testsupport::TempDir dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::optional<testsupport::LogCapture> log_;
};

// The letter count is the number of UTF-16 units in the text. It is taken from w->word, since
// `text` has already been moved from. Example: u"سیب" gives 3.
std::shared_ptr<Word> MakeWord(std::u16string text, bool shown = false) {
  auto w = std::make_shared<Word>();
  w->word = std::move(text);
  w->numberLetterInWord = static_cast<int32_t>(w->word.size());
  w->isShowWord = shown;
  return w;
}

// Wraps a word as a bank entry. The word is shared, not copied, and may be null; tests use both to
// see what the writer makes of them.
std::shared_ptr<DataAdditionalWord> Extra(std::shared_ptr<Word> w, int level) {
  auto a = std::make_shared<DataAdditionalWord>();
  a->additionalWords = std::move(w);
  a->levelNumber = level;
  return a;
}

// The has_value checks tell "never saved" from "saved empty". The log is compared whole, so it
// also fixes that the word and letter loads log nothing here, and that the two bank loads log the
// same line.
TEST_F(ProgressStore, AFirstRunLoadsNothingAndLogsTheEmptyText) {
  EXPECT_EQ(SaveDataLevel::LoadLevelData(), nullptr);
  EXPECT_FALSE(SavedWords::LoadWordLevel().has_value());
  EXPECT_FALSE(SaveLetter::LoadLetterLevel().has_value());
  EXPECT_FALSE(SaveDataBankWord::LoadBankWordLevel().has_value());
  EXPECT_FALSE(SaveDataBankWord::LoadTempBankWordLevel().has_value());
  EXPECT_EQ(SaveDataBankWord::LoadAdditionalWord(), nullptr);
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"loadData: ", "bank read: nothing stored", "bank read: nothing stored",
                                                   "SaveAdditionalWord: "}));
}

// Pins the format byte for byte, member order included: a reordered or renamed member fails here
// even if the game could still read its own output.
TEST_F(ProgressStore, StoredTextsAreExactlyTheseBytes) {
  DataLevelModel model;
  model.levelNumber = 1;
  model.Coin = 125;
  SaveDataLevel::SaveLevelData(model);

  auto found = std::make_shared<DataWords>();
  found->word = u"کتاب";
  found->showWord = true;
  found->levelNumber = 0;
  found->numberOfWords = 2;
  // The second record is left as constructed, which shows that a word that was not set is written
  // as null and not as an empty string.
  SavedWords::SaveWordLevel({found, std::make_shared<DataWords>()});

  auto hint = std::make_shared<DataLetter>();
  hint->letter = u'ک';
  hint->showLetter = true;
  hint->levelNumber = 4;
  hint->indexItemWord = 1;
  hint->indexItemLetter = 2;
  SaveLetter::SaveLetterLevel({hint});

  auto shared = MakeWord(u"تاب", true);
  auto nullWord = Extra(nullptr, 2);
  // Covers three cases in one list: one word shared by two entries, which must be written out in
  // full twice; an entry without a word; and a text of quote, backslash and newline after an "a",
  // which needs escaping and counts 4 letters.
  SaveDataBankWord::SaveBankWordLevel({Extra(shared, 0), Extra(shared, 1), nullWord, Extra(MakeWord(u"a\"\\\n"), 3)});
  SaveDataBankWord::SaveTempBankWordLevel({});
  AdditionalWord counter;
  counter.TheNumberAdditionalWords = 7;
  SaveDataBankWord::SaveAdditionalWord(counter);

  struct Row {
    const char* key;
    const char* text;
  };
  // The texts are raw strings, so \n in the bank row is a backslash and an n, the JSON escape, and
  // not a line break.
  const Row rows[] = {
      {"SaveData", R"({"Coin":125,"levelNumber":1,"seasonGame":0})"},
      {"SaveWord",
       R"([{"word":"کتاب","showWord":true,"levelNumber":0,"numberOfWords":2},{"word":null,"showWord":false,"levelNumber":0,"numberOfWords":0}])"},
      {"SaveLetter", R"([{"letter":"ک","showLetter":true,"levelNumber":4,"indexItemWord":1,"indexItemLetter":2}])"},
      {"SaveBankWord",
       R"([{"additionalWords":{"word":"تاب","numberLetterInWord":3,"isShowWord":true},"levelNumber":0},)"
       R"({"additionalWords":{"word":"تاب","numberLetterInWord":3,"isShowWord":true},"levelNumber":1},)"
       R"({"additionalWords":null,"levelNumber":2},)"
       R"({"additionalWords":{"word":"a\"\\\n","numberLetterInWord":4,"isShowWord":false},"levelNumber":3}])"},
      {"SaveTempBankWord", "[]"},
      {"SaveAdditionalWord", R"({"TheNumberAdditionalWords":7})"},
  };
  for (const auto& row : rows) EXPECT_EQ(engine::Prefs::GetString(row.key), row.text) << row.key;

  // Saving the counter is the one save above that logs. The comparison comes before Reopen, so it
  // covers the saves and the GetString reads alone.
  EXPECT_EQ(log_->lines, (std::vector<std::string>{R"(Saving as JSON: {"TheNumberAdditionalWords":7})"}));

  // The sqlite3 tool sees the very same texts under the same keys.
  Reopen();
  for (const auto& row : rows) {
    // Needs the sqlite3 program on the PATH. Reading with an outside tool shows that the texts lie
    // in the prefs table as plain values, independent of this project's own reading code.
    const std::string cmd = "sqlite3 '" + DbPath() + "' \"SELECT value FROM prefs WHERE key='" + row.key + "'\"";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // A shell that cannot find sqlite3, or a failing query, gives a status other than 0, so a
    // missing tool is reported here and not as a puzzling difference in the text.
    ASSERT_EQ(::pclose(pipe), 0) << cmd;
    // The tool ends its one row with a newline, hence the "\n" added to the expected text.
    EXPECT_EQ(out, std::string(row.text) + "\n") << row.key;
  }
}

// Identity is lost on the way through JSON: two entries that shared one word come back with a word
// each. Code that relies on sharing must not expect it to survive a save and a load.
TEST_F(ProgressStore, ListsReadBackAsNewRecords) {
  auto shared = MakeWord(u"سیب", true);
  const RecordList<DataAdditionalWord> bank{Extra(shared, 0), Extra(shared, 0)};
  SaveDataBankWord::SaveBankWordLevel(bank);
  auto back = SaveDataBankWord::LoadBankWordLevel();
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_NE((*back)[0]->additionalWords, (*back)[1]->additionalWords);
  EXPECT_NE((*back)[0]->additionalWords, shared);
  EXPECT_EQ((*back)[1]->additionalWords->word, u"سیب");
  EXPECT_TRUE((*back)[1]->additionalWords->isShowWord);

  auto hint = std::make_shared<DataLetter>();
  hint->letter = u'پ';
  SaveLetter::SaveLetterLevel({hint});
  auto letters = SaveLetter::LoadLetterLevel();
  ASSERT_TRUE(letters && letters->size() == 1);
  EXPECT_EQ((*letters)[0]->letter, u'پ');

  // An empty list that was saved must load as an empty list, unlike a list that was never saved,
  // which loads as no value at all.
  SavedWords::SaveWordLevel({});
  auto words = SavedWords::LoadWordLevel();
  ASSERT_TRUE(words.has_value());
  EXPECT_TRUE(words->empty());
}

// This is what lets records gain and lose members between builds: a member that is absent leaves
// the field as the constructor set it, and one the reader does not know is skipped. The order of
// members does not matter either, as levelNumber stands first here.
TEST_F(ProgressStore, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  engine::Prefs::SetString("SaveData", R"({"levelNumber":12,"Coin":300,"extra":[1]})");
  auto model = SaveDataLevel::LoadLevelData();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->levelNumber, 12);
  EXPECT_EQ(model->Coin, 300);
  EXPECT_EQ(model->seasonGame, 0);
  EXPECT_EQ(log_->lines.back(), R"(loadData: {"levelNumber":12,"Coin":300,"extra":[1]})");

  engine::Prefs::SetString("SaveBankWord", R"([{"levelNumber":5}])");
  auto bank = SaveDataBankWord::LoadBankWordLevel();
  ASSERT_TRUE(bank && bank->size() == 1);
  ASSERT_NE((*bank)[0]->additionalWords, nullptr);  // the constructor's fresh word
  EXPECT_TRUE((*bank)[0]->additionalWords->word.empty());
}

TEST_F(ProgressStore, ADamagedValueIsSetAsideAndTreatedAsNeverSaved) {
  struct Case {
    const char* key;
    const char* text;
  };
  // Each text is wrong in its own way: JSON cut short, an object where a list belongs, two
  // characters for one letter, a string for a number, a number for a record, and a list for an
  // object. Only the first is broken JSON; the others parse and fail on their shape.
  const Case cases[] = {{"SaveData", "{\"Coin\":"},
                        {"SaveWord", R"({"word":"x"})"},
                        {"SaveLetter", R"([{"letter":"ab"}])"},
                        {"SaveBankWord", R"([{"levelNumber":"one"}])"},
                        {"SaveTempBankWord", "[1]"},
                        {"SaveAdditionalWord", "[]"}};
  for (const auto& c : cases) engine::Prefs::SetString(c.key, c.text);
  // Drops whatever was logged so far, so that the warnings counted below come from the loads
  // alone.
  log_->lines.clear();

  // The loads run in the order of `cases`, because the damaged table is compared with it entry by
  // entry below.
  EXPECT_EQ(SaveDataLevel::LoadLevelData(), nullptr);
  EXPECT_FALSE(SavedWords::LoadWordLevel().has_value());
  EXPECT_FALSE(SaveLetter::LoadLetterLevel().has_value());
  EXPECT_FALSE(SaveDataBankWord::LoadBankWordLevel().has_value());
  EXPECT_FALSE(SaveDataBankWord::LoadTempBankWordLevel().has_value());
  EXPECT_EQ(SaveDataBankWord::LoadAdditionalWord(), nullptr);

  const auto damaged = store_->Damaged();
  ASSERT_EQ(damaged.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(damaged[i].key, cases[i].key);
    EXPECT_EQ(damaged[i].text, cases[i].text);
    // The key itself must be gone as well. If it stayed, the next start would meet the same bad
    // text and set it aside again.
    EXPECT_FALSE(engine::Prefs::HasKey(cases[i].key));
  }
  size_t warnings = 0;
  for (const auto& line : log_->lines)
    if (line.find("kept in the damaged table") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, std::size(cases));
  // The next load is an ordinary first run.
  EXPECT_EQ(SaveDataLevel::LoadLevelData(), nullptr);
  // The second load of SaveData added no entry, so a value is set aside once and not at each
  // start.
  EXPECT_EQ(store_->Damaged().size(), std::size(cases));
}

// A number too large even for a double is as unreadable as broken JSON.
TEST_F(ProgressStore, ANumberBeyondADoubleIsSetAsideLikeAnyDamagedValue) {
  struct Case {
    const char* key;
    const char* text;
  };
  // A double ends near 1.8e308, so 1e400 has no finite value although it is well-formed JSON. The
  // negative one checks the other end of the range.
  const Case cases[] = {{"SaveData", R"({"Coin":1e400,"levelNumber":3})"},
                        {"SaveWord", R"([{"word":"ده","numberOfWords":-1e400}])"},
                        {"SaveBankWord", R"([{"levelNumber":1e400}])"}};
  for (const auto& c : cases) engine::Prefs::SetString(c.key, c.text);

  EXPECT_EQ(SaveDataLevel::LoadLevelData(), nullptr);
  EXPECT_FALSE(SavedWords::LoadWordLevel().has_value());
  EXPECT_FALSE(SaveDataBankWord::LoadBankWordLevel().has_value());

  const auto damaged = store_->Damaged();
  ASSERT_EQ(damaged.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(damaged[i].key, cases[i].key);
    EXPECT_EQ(damaged[i].text, cases[i].text);
    // The stored reason must quote the offending number, so that whoever looks at the damaged
    // table can find it in the text.
    EXPECT_NE(damaged[i].reason.find("1e400"), std::string::npos) << damaged[i].reason;
    EXPECT_FALSE(engine::Prefs::HasKey(cases[i].key));
  }
}

// The found-word list and the progress record of a win go in together.
TEST_F(ProgressStore, AWordListWithItsProgressIsStoredInOneGo) {
  // An earlier record is stored first, so the 120 coins and level 1 read at the end can only come
  // from the combined save.
  SaveDataLevel::SaveLevelData(DataLevelModel{});
  auto found = std::make_shared<DataWords>();
  found->word = u"شده";
  found->showWord = true;
  DataLevelModel next;
  next.Coin = 120;
  next.levelNumber = 1;
  SavedWords::SaveWordLevelWithProgress({found}, next);
  Reopen();
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"),
            R"([{"word":"شده","showWord":true,"levelNumber":0,"numberOfWords":0}])");
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), R"({"Coin":120,"levelNumber":1,"seasonGame":0})");
}

// The bank and its working copy go in together: at no commit does the store
// hold a word found in one and not in the other (a kill between two commits
// once left the bank holding a found word that never counted towards coins).
TEST_F(ProgressStore, TheBankAndItsWorkingCopyAreStoredInOneGo) {
  // One entry per durable commit: the level's stored text up to its "temp" member, and the rest
  // from there on. The listener reads the store at the moment of each commit, so a half-done save
  // would show up as an extra or a mismatched entry.
  std::vector<std::pair<std::string, std::string>> seen;
  engine::SetDurableWriteListener([&] {
    const std::string level = engine::Prefs::GetString(SaveDataBankWord::LevelKey(4));
    // Without a "temp" member find gives npos, and the first half is then the whole text and the
    // second is empty.
    const size_t temp = level.find(",\"temp\":");
    seen.emplace_back(level.substr(0, temp), temp == std::string::npos ? std::string() : level.substr(temp));
  });
  Progress progress;
  // The two lists get separate words, so setting the flag in one does not change the other. That
  // is what makes the conversion step below possible.
  progress.bankWord = {Extra(MakeWord(u"را"), 4)};
  progress.tempBankWord = {Extra(MakeWord(u"را"), 4)};
  progress.StoreBank();
  progress.bankWord[0]->additionalWords->isShowWord = true;
  progress.tempBankWord[0]->additionalWords->isShowWord = true;
  progress.StoreBank();
  progress.tempBankWord[0]->additionalWords->isShowWord = false;  // a conversion
  progress.StoreBank();
  // The listener holds references to locals of this test, so it must be removed before they go out
  // of scope.
  engine::SetDurableWriteListener(nullptr);

  ASSERT_EQ(seen.size(), 3u) << "one commit per store";
  auto found = [](const std::string& json) { return json.find("\"isShowWord\":true") != std::string::npos; };
  // Expected found flags for bank and working copy: after the first store neither, after the
  // second both together, after the conversion the bank alone.
  EXPECT_FALSE(found(seen[0].first) || found(seen[0].second));
  EXPECT_TRUE(found(seen[1].first) && found(seen[1].second)) << seen[1].first << " / " << seen[1].second;
  EXPECT_TRUE(found(seen[2].first) && !found(seen[2].second));
  for (const auto& line : log_->lines) EXPECT_LT(line.size(), 200u) << "the log names the bank, it does not copy it";
}

// Unlike a trip through JSON, DeepCopyGraph keeps sharing: a record that stood twice in the list
// is copied once and stands twice in the copy, yet is a different object from the original.
TEST(ProgressCopy, RecordsOfProgressAreCopyable) {
  auto hint = std::make_shared<DataLetter>();
  hint->letter = u'ب';
  RecordList<DataLetter> list{hint, hint};
  auto copy = DeepCopyGraph(list);
  EXPECT_EQ(copy[0], copy[1]);
  EXPECT_NE(copy[0], hint);
  EXPECT_EQ(copy[0]->letter, u'ب');
}

// The one owner of progress: every record it stores carries the coins and
// the level a start resumes at, which after a win is the next level, and
// the win is paid once however often it is stored.
TEST_F(ProgressStore, EveryRecordOfTheOwnerCarriesTheLevelAStartResumesAt) {
  Progress progress;
  progress.levelNumber = 4;
  progress.coin = 50;
  progress.seasonGame = 2;
  auto word = std::make_shared<DataWords>();
  word->word = u"باد";
  word->showWord = true;
  word->levelNumber = 4;
  progress.foundWords.push_back(word);

  struct Step {
    const char* what;
    std::function<void()> save;
    const char* record;  // "SaveData" afterwards
  };
  // The coins run 50 - 40 = 10, + 25 = 35, + 10 = 45, then stay at 45 through the repeated win,
  // and - 5 = 40. The season is written as 2 only by StoreProgressWithSeason; StoreProgress and
  // StoreWin write 0 but leave the object's own season alone, as the last step writes 2 again.
  // Changing the order of the steps changes each record after them.
  const Step steps[] = {
      {"a hint letter keeps the season", [&] { progress.Spend(40); progress.StoreProgressWithSeason(); },
       R"({"Coin":10,"levelNumber":4,"seasonGame":2})"},
      {"a payout before the win", [&] { progress.Pay(25); progress.StoreProgress(); },
       R"({"Coin":35,"levelNumber":4,"seasonGame":0})"},
      {"the win with the last word", [&] { progress.StoreWin(4, 10, true); },
       R"({"Coin":45,"levelNumber":5,"seasonGame":0})"},
      {"the same win again pays nothing", [&] { progress.StoreWin(4, 10, false); },
       R"({"Coin":45,"levelNumber":5,"seasonGame":0})"},
      {"the close-game dialog after the win", [&] { progress.StoreProgress(); },
       R"({"Coin":45,"levelNumber":5,"seasonGame":0})"},
      {"a hint after the win", [&] { progress.Spend(5); progress.StoreProgressWithSeason(); },
       R"({"Coin":40,"levelNumber":5,"seasonGame":2})"},
  };
  for (const Step& step : steps) {
    step.save();
    EXPECT_EQ(engine::Prefs::GetString("SaveData"), step.record) << step.what;
  }
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), R"([{"word":"باد","showWord":true,"levelNumber":4,"numberOfWords":0}])");

  // 2147483600 + 1000 would pass the largest int32, so the payout stops at 2147483647 and does not
  // wrap to a negative sum. This is not stored, which is why the reload below still finds 40
  // coins.
  progress.coin = 2147483600;
  progress.Pay(1000);
  EXPECT_EQ(progress.coin, 2147483647);

  Reopen();
  Progress next;
  next.Load();
  EXPECT_EQ(next.levelNumber, 5);
  EXPECT_EQ(next.coin, 40);
  EXPECT_EQ(next.seasonGame, 2);
}

}  // namespace
