/*
 * Checks moving a player's progress to another device, either as a short code to type or as a JSON
 * file that carries more. Both take the same path: the progress is encoded to text, pt::Parse
 * turns text into a Parsed that holds the values or an error, and pt::Store writes a good Parsed
 * to the installed preference store and the profile file. A refusal has two texts, `message` for
 * the player and `detail` for the log. The first tests work on text alone; those on TransferStore
 * use a real store and profile folder, filled by FillDevice.
 */
#include "game/save/ProgressTransfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/Progress.h"
#include "game/save/SaveDataLevel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace pt = progress_transfer;

namespace {

// A record that agrees with itself, so that a test which spoils one value gets an error for that
// value alone. The streak of 4 matches the won days 20098 to 20101, and does not pass the best of
// 9. The oldest won day, 20040, is 61 days before the newest, near enough to be carried in a code,
// so the sample survives a round trip whole.
pt::Record Sample() {
  pt::Record r;
  r.level = 137;
  r.coins = 4250;
  r.season = 1;
  r.music = false;
  r.sound = true;
  r.streak = 4;
  r.streakDay = 20101;
  r.best = 9;
  r.wonDays = {20040, 20050, 20098, 20099, 20100, 20101};
  r.wheelDay = 20100;
  return r;
}

// The code with one character of its record changed to another of the alphabet.
std::string WithCharacterChanged(std::string code, size_t at) {
  // Either branch gives a character of the alphabet that differs from the one there, so the result
  // is a slip and not the same code. `at` must lie inside the code.
  code[at] = code[at] == 'A' ? 'B' : 'A';
  return code;
}

// Goes through the extremes of each field: a record as constructed, the largest int32 values,
// negative days, and a single won day. A wheel day of 0 is a day like any other and must not come
// back as "no wheel day", which the first record has.
TEST(ProgressTransfer, CodesRoundTrip) {
  pt::Record first;  // a first run: nothing won, no wheel day
  pt::Record large = Sample();
  large.level = 99999;
  large.coins = 2147483647;
  large.streak = large.best = 2147483647;
  large.streakDay = -9'999'999;  // a clock far back
  large.wonDays = {-9'999'999, -9'999'998};
  large.wheelDay = 0;
  pt::Record oneDay = Sample();
  oneDay.wonDays = {5};
  for (const pt::Record& r : {first, Sample(), large, oneDay}) {
    const std::string code = pt::EncodeCode(r);
    SCOPED_TRACE(code);
    // rfind with position 0 can match only at the start, so this tests the prefix without
    // searching the rest.
    EXPECT_EQ(code.rfind("TMSK1-", 0), 0u);
    EXPECT_LT(code.size(), 70u) << "short enough to type";
    const pt::Parsed p = pt::Parse(code);
    ASSERT_TRUE(p.ok()) << p.detail;
    // Compares the whole record, so a field added to Record but left out of the code fails here
    // once a sample sets it.
    EXPECT_EQ(p.record, r);
    EXPECT_TRUE(p.message.empty());
  }
}

TEST(ProgressTransfer, OnlyTheRecentWonDaysAreCarried) {
  pt::Record r = Sample();
  // Days are counted back from the newest one: 300 - 64 = 236 is still carried, and 235 is dropped
  // along with the older ones. This bound keeps the code short.
  r.wonDays = {100, 101, 200, 235, 236, 300};  // 236 is the first within 64 days of 300
  const pt::Parsed p = pt::Parse(pt::EncodeCode(r));
  ASSERT_TRUE(p.ok()) << p.detail;
  EXPECT_EQ(p.record.wonDays, (std::vector<int64_t>{236, 300}));
}

TEST(ProgressTransfer, PastedWithLineBreaksAndSpaces) {
  const std::string code = pt::EncodeCode(Sample());
  // The breaks fall inside the code, after 10 and 17 characters, and not just around it, as when a
  // message wraps a long word.
  const std::string pasted = "  " + code.substr(0, 10) + "\n" + code.substr(10, 7) + " \t" + code.substr(17) + "\r\n";
  const pt::Parsed p = pt::Parse(pasted);
  ASSERT_TRUE(p.ok()) << p.detail;
  EXPECT_EQ(p.record, Sample());
}

TEST(ProgressTransfer, RefusesWhatIsNotAGoodCode) {
  const std::string code = pt::EncodeCode(Sample());
  // The six characters of "TMSK1-" are cut off, so the same good record can be put behind other
  // prefixes. The refusals then come from the prefix alone.
  const std::string body = code.substr(6);
  struct Case {
    const char* name;
    std::string text;
    pt::Error error;
    std::u16string inMessage;  // a part of the player's message
  };
  // The kind of error decides what the player is told to do, so near cases are kept apart. A text
  // that is a beginning of a code, even "TMS", is cut short, while one that does not start like a
  // code is foreign. A higher version is a newer build's, but 0 or a letter is a bad version.
  // Characters missing at the end mean a cut; characters added mean damage.
  const Case cases[] = {
      {"empty", "", pt::Error::Empty, u"کدی نوشته نشده"},
      {"blank", " \n\t", pt::Error::Empty, u"کدی نوشته نشده"},
      {"another text", "hello there", pt::Error::Foreign, u"تیماسک نیست"},
      {"a web address", "https://example.org/x", pt::Error::Foreign, u"تیماسک نیست"},
      {"another game's code", "ABCD1-" + body, pt::Error::Foreign, u"تیماسک نیست"},
      {"prefix cut", "TMS", pt::Error::Truncated, u"ناقص"},
      {"version cut", "TMSK", pt::Error::Truncated, u"ناقص"},
      {"no record", "TMSK1", pt::Error::Truncated, u"ناقص"},
      {"record cut to nothing", "TMSK1-", pt::Error::Truncated, u"ناقص"},
      {"last characters cut", code.substr(0, code.size() - 3), pt::Error::Truncated, u"ناقص"},
      {"half the record", code.substr(0, 6 + body.size() / 2), pt::Error::Truncated, u"ناقص"},
      {"a newer build's", "TMSK2-" + body, pt::Error::NewerVersion, u"تازه‌تری"},
      {"version 0", "TMSK0-" + body, pt::Error::BadVersion, u"نسخهٔ"},
      {"a version that is no number", "TMSKx-" + body, pt::Error::BadVersion, u"نسخهٔ"},
      {"a character outside the alphabet", code.substr(0, 12) + "*" + code.substr(13), pt::Error::BadCharacter,
       u"«*»"},
      {"a Persian letter", code + "ب", pt::Error::BadCharacter, u"نویسه‌ای"},
      {"one character changed early", WithCharacterChanged(code, 9), pt::Error::Damaged, u"آسیب"},
      {"one character changed late", WithCharacterChanged(code, code.size() - 8), pt::Error::Damaged, u"آسیب"},
      {"check changed", WithCharacterChanged(code, code.size() - 1), pt::Error::Damaged, u"آسیب"},
      {"characters added", code + "AAAA", pt::Error::Damaged, u"آسیب"},
      {"one character added", code + "A", pt::Error::Damaged, u"آسیب"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pt::Parsed p = pt::Parse(c.text);
    EXPECT_EQ(p.error, c.error) << p.detail;
    EXPECT_FALSE(p.detail.empty());
    // Only a part of the message is compared, so the wording around it can change without touching
    // this table.
    EXPECT_NE(p.message.find(c.inMessage), std::u16string::npos) << engine::ToUtf8(p.message);
  }
}

// A typing slip anywhere, or a code cut anywhere, is never read as progress.
TEST(ProgressTransfer, EverySlipAndEveryCutIsRefused) {
  const std::string code = pt::EncodeCode(Sample());
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // Starts after the prefix, whose slips give other errors and are tested above. Each place is
  // tried with the 63 other characters of the alphabet.
  for (size_t at = 6; at < code.size(); ++at)
    for (char c : alphabet) {
      if (c == code[at]) continue;
      std::string slipped = code;
      slipped[at] = c;
      const pt::Parsed p = pt::Parse(slipped);
      // Which error a slip gives is left open here; what counts is that it is refused and that the
      // player gets a message.
      EXPECT_FALSE(p.ok()) << slipped;
      EXPECT_FALSE(p.message.empty()) << slipped;
    }
  // Stops one short of the whole code, which is good. Length 0 is an empty text and not a cut one,
  // so the error kind is compared from length 1 on.
  for (size_t length = 0; length < code.size(); ++length) {
    const pt::Parsed p = pt::Parse(code.substr(0, length));
    EXPECT_FALSE(p.ok()) << length;
    if (length > 0) {
      EXPECT_EQ(p.error, pt::Error::Truncated) << code.substr(0, length) << ": " << p.detail;
    }
  }
}

TEST(ProgressTransfer, RefusesValuesThisDeviceCannotTake) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(pt::Record&);
    std::u16string says;  // what the message names
  };
  // EncodeCode writes these values without complaint, so the codes are intact and their check
  // holds. It is Parse that must refuse them by range. The error kind is the same for the whole
  // table, so the message has to name the value at fault.
  const Case cases[] = {
      {"level past the pack", [](pt::Record& r) { r.level = 500; }, u"مرحلهٔ این پیشرفت در این نسخهٔ بازی نیست"},
      {"level just past the pack", [](pt::Record& r) { r.level = 200; }, u"مرحلهٔ این پیشرفت در این نسخهٔ بازی نیست"},
      {"season past the seasons", [](pt::Record& r) { r.season = 20; }, u"«فصل»"},
      {"streak above the best", [](pt::Record& r) { r.streak = 10, r.best = 3; }, u"«روزهای پیاپی»"},
      {"streak day far off", [](pt::Record& r) { r.streakDay = 20'000'000; }, u"«روزهای پیاپی»"},
      {"won day far off", [](pt::Record& r) { r.wonDays = {30'000'000}; }, u"«معماهای حل‌شده»"},
      {"wheel day far off", [](pt::Record& r) { r.wheelDay = 20'000'000; }, u"«روز گردونه»"},
  };
  // Counts, not last values: 200 levels allow 0 to 199 and 20 seasons allow 0 to 19. So level 200
  // is refused above and level 199 with season 19 passes below.
  const pt::Limits limits{200, 20};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pt::Record r = Sample();
    c.change(r);
    const pt::Parsed p = pt::Parse(pt::EncodeCode(r), limits);
    EXPECT_EQ(p.error, pt::Error::OutOfRange) << p.detail;
    EXPECT_NE(p.message.find(c.says), std::u16string::npos) << engine::ToUtf8(p.message);
  }
  pt::Record last = Sample();
  last.level = 199;
  last.season = 19;
  EXPECT_TRUE(pt::Parse(pt::EncodeCode(last), limits).ok()) << "the last level and season fit";
}

// ---- The device's side: a real store and profile file -----------------------

class TransferStore : public ::testing::Test {
 protected:
  // Both places that hold progress are pointed at the temporary folder: the preference store, and
  // the profile file that keeps the wheel day.
  void SetUp() override {
    store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.sqlite");
    engine::Prefs::Install(store_.get());
    ProfileSaverBinary::UseDataFolder(dir_.path().string());
  }
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    store_.reset();
    ProfileSaverBinary::UseDataFolder("");
  }
  // A player some way in: a level begun with a word found and a hint, a
  // bonus word waiting in the bank, daily days won and a wheel payout.
  void FillDevice() {
    using engine::Prefs;
    // The records agree on level 41. The bank is given as one list for the whole game, the form
    // that loading the bank later turns into a record per level. Members stand in another order
    // than the game writes them, which its reader accepts.
    Prefs::SetStrings({
        {"SaveData", R"({"Coin":830,"levelNumber":41,"seasonGame":0})"},
        {"SaveWord", R"([{"word":"ترش","levelNumber":41,"numberOfWords":1,"showWord":true}])"},
        {"SaveLetter", R"([{"letter":"ت","showLetter":true,"levelNumber":41,"indexItemWord":1,"indexItemLetter":0}])"},
        {"SaveBankWord", R"([{"levelNumber":41,"additionalWords":{"word":"رش","numberLetterInWord":2,"isShowWord":true}}])"},
        {"SaveTempBankWord", R"([{"levelNumber":41,"additionalWords":{"word":"رش","numberLetterInWord":2,"isShowWord":true}}])"},
        {"Daily", R"({"won":[20098,20099,20100],"streak":3,"streakDay":20100,"best":3,"boards":{"20100":{"found":["سر"],"hints":[],"bonus":[]}}})"},
        {"SettingMusic", "0"},
        {"SettingSound", "1"},
    });
    Prefs::Save();
    // The wheel's day goes into the profile file and not into the store, so an export or import
    // has to deal with both places.
    ProfileItems wheel;
    wheel["20100"] = 20100;
    ProfileSaverBinary().Save(wheel);
  }
  Progress LoadedProgress() {
    Progress p;
    p.Load();
    return p;
  }
  std::string Stored(const std::string& key) { return engine::Prefs::GetString(key); }

  testsupport::TempDir dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

TEST_F(TransferStore, TheDevicesCodeCarriesItsProgress) {
  FillDevice();
  // The music and sound settings are handed in by the caller; here they match the "0" and "1" that
  // FillDevice stored.
  const pt::Record r = pt::CurrentRecord(LoadedProgress(), false, true);
  EXPECT_EQ(r.level, 41);
  EXPECT_EQ(r.coins, 830);
  EXPECT_FALSE(r.music);
  EXPECT_TRUE(r.sound);
  EXPECT_EQ(r.streak, 3);
  EXPECT_EQ(r.streakDay, 20100);
  EXPECT_EQ(r.wonDays, (std::vector<int64_t>{20098, 20099, 20100}));
  ASSERT_TRUE(r.wheelDay);
  EXPECT_EQ(*r.wheelDay, 20100);
}

TEST_F(TransferStore, ACodeReplacesTheProgressAndStartsTheLevelAfresh) {
  FillDevice();
  // The values differ from the device's on purpose: the settings are the reverse of what is
  // stored, and wheel day 20105 is later than the device's 20100. A value that was not written
  // would then be seen below.
  pt::Record moved = Sample();
  moved.music = true;
  moved.sound = false;
  moved.wheelDay = 20105;
  const pt::Parsed p = pt::Parse(pt::EncodeCode(moved));
  ASSERT_TRUE(p.ok());
  std::string problem;
  ASSERT_TRUE(pt::Store(p, problem)) << problem;

  // Read back as the next start reads it.
  store_.reset();
  store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.sqlite");
  engine::Prefs::Install(store_.get());
  const Progress after = LoadedProgress();
  EXPECT_EQ(after.levelNumber, 137);
  EXPECT_EQ(after.coin, 4250);
  EXPECT_EQ(after.seasonGame, 1);
  EXPECT_TRUE(after.daily.Won(20101));
  EXPECT_TRUE(after.daily.Won(20040));
  EXPECT_FALSE(after.daily.Won(20097)) << "this device's won days go";
  EXPECT_EQ(after.daily.StreakOn(20101), 4);
  EXPECT_EQ(after.daily.Best(), 9);
  EXPECT_EQ(Stored("SettingMusic"), "1");
  EXPECT_EQ(Stored("SettingSound"), "0");
  // The lists of the level in play belong to the old progress at level 41. They are written as
  // empty lists, so level 137 does not start with words or hints from another level.
  for (const char* key : {"SaveWord", "SaveLetter", "SaveBankWord", "SaveTempBankWord"}) EXPECT_EQ(Stored(key), "[]") << key;
  const auto wheel = ProfileSaverBinary().Load();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->begin()->second, 20105);
}

TEST_F(TransferStore, AnOlderWheelDayNeverGivesASecondSpin) {
  FillDevice();  // paid on 20100
  pt::Record moved = Sample();
  // The later of the two days wins: 20001 from the code against 20100 on the device leaves 20100.
  // Otherwise importing an old code would make the device forget today's payout.
  moved.wheelDay = 20001;
  std::string problem;
  ASSERT_TRUE(pt::Store(pt::Parse(pt::EncodeCode(moved)), problem)) << problem;
  const auto wheel = ProfileSaverBinary().Load();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->begin()->second, 20100);
}

TEST_F(TransferStore, AFileCarriesEverythingToAFreshDevice) {
  FillDevice();
  // The bank as this build stores it, a level at a time, and read back so
  // on both devices.
  auto bankRead = [](int32_t level) {
    // The bank is stored by level, so the level has to be set before LoadBank. Both lists are
    // returned as JSON because text can be compared between devices, while the records are
    // pointers.
    Progress p;
    p.levelNumber = level;
    p.LoadBank();
    return std::pair{ToJson(p.bankWord), ToJson(p.tempBankWord)};
  };
  // Must run before the file is made: this load moves the one long bank list into the record of
  // its level, which is why "SaveBankWord" is empty on the next line. The file is then made from
  // the newer form.
  const auto bankHere = bankRead(41);
  ASSERT_EQ(Stored("SaveBankWord"), "");
  const std::string file = pt::CurrentFile(LoadedProgress(), false, true);
  // Kept now, since after the switch below Stored reads the other device's store.
  const std::string words = Stored("SaveWord");
  const std::string letters = Stored("SaveLetter");

  // A fresh device.
  testsupport::TempDir fresh;
  // Prefs lets go of the first store before the assignment to store_ destroys it.
  engine::Prefs::Install(nullptr);
  store_ = std::make_unique<engine::PreferenceStore>(fresh / "prefs.sqlite");
  engine::Prefs::Install(store_.get());
  // The profile folder has to change as well, or the wheel day checked at the end could be the
  // first device's own.
  ProfileSaverBinary::UseDataFolder(fresh.path().string());

  const pt::Parsed p = pt::Parse(file);
  ASSERT_TRUE(p.ok()) << p.detail;
  EXPECT_TRUE(p.fromFile);
  std::string problem;
  ASSERT_TRUE(pt::Store(p, problem)) << problem;
  const Progress after = LoadedProgress();
  EXPECT_EQ(after.levelNumber, 41);
  EXPECT_EQ(after.coin, 830);
  EXPECT_EQ(Stored("SaveWord"), words);
  EXPECT_EQ(Stored("SaveLetter"), letters);
  EXPECT_EQ(bankRead(41), bankHere);
  // Guards the comparison above, which two empty banks would also pass.
  EXPECT_NE(bankHere.second.find("رش"), std::string::npos);
  ASSERT_NE(after.daily.FindBoard(20100), nullptr) << "the day's board begun comes with the file";
  EXPECT_EQ(after.daily.FindBoard(20100)->found, std::vector<std::u16string>{u"سر"});
  EXPECT_EQ(Stored("SettingMusic"), "0");
  const auto wheel = ProfileSaverBinary().Load();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->begin()->second, 20100);
}

TEST_F(TransferStore, ADamagedStoredListIsLeftOutOfTheFile) {
  FillDevice();
  testsupport::LogCapture log;
  // One unreadable list must not stop the player from taking the rest along: the file is still
  // made and still parses, only without that key.
  engine::Prefs::SetString("SaveWord", "{not json");
  const pt::Parsed p = pt::Parse(pt::CurrentFile(LoadedProgress(), true, true));
  ASSERT_TRUE(p.ok()) << p.detail;
  for (const auto& [key, value] : p.fileValues) EXPECT_NE(key, "SaveWord");
  EXPECT_TRUE(log.Mentions("SaveWord left out"));
}

TEST_F(TransferStore, RefusesADamagedOrForeignFile) {
  FillDevice();
  const std::string file = pt::CurrentFile(LoadedProgress(), true, true);
  // Works on a fresh parse of the good file each time, so the cases do not build on one another.
  // ordered_json keeps the members in the file's order; the check covers the dumped text of the
  // values, and sorted keys would change that text.
  auto edited = [&file](const std::function<void(nlohmann::ordered_json&)>& change) {
    auto j = nlohmann::ordered_json::parse(file);
    change(j);
    return j.dump();
  };
  struct Case {
    const char* name;
    std::string text;
    pt::Error error;
  };
  // Here too a cut is told from damage. Half a file and a file without its "check" member count as
  // cut short, while a changed value or code under an old check counts as damaged. Well-formed
  // JSON that is not this format is foreign, and a text with a brace that does not parse is a bad
  // file.
  const Case cases[] = {
      {"cut in half", file.substr(0, file.size() / 2), pt::Error::Truncated},
      {"another program's JSON", R"({"name":"x","version":1})", pt::Error::Foreign},
      {"a JSON list", "[1,2]", pt::Error::Foreign},
      {"not JSON", "{format: timask}", pt::Error::BadFile},
      {"a newer build's", edited([](auto& j) { j["version"] = 2; }), pt::Error::NewerVersion},
      {"its check lost", edited([](auto& j) { j.erase("check"); }), pt::Error::Truncated},
      {"a stored word edited",
       edited([](auto& j) { j["values"]["SaveWord"] = R"([{"word":"تلخ","levelNumber":41}])"; }), pt::Error::Damaged},
      {"its code damaged", edited([](auto& j) {
         std::string code = j["code"];
         // Position 8 lies past the six-character prefix, so the record inside is hit and the
         // error is not one about the version.
         code[8] = code[8] == 'A' ? 'B' : 'A';
         j["code"] = code;
       }),
       pt::Error::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pt::Parsed p = pt::Parse(c.text);
    EXPECT_EQ(p.error, c.error) << p.detail;
    EXPECT_FALSE(p.message.empty());
  }
}

TEST_F(TransferStore, AFileWhoseStoredTextIsInvalidIsRefusedByName) {
  FillDevice();
  // A stored text that is not its record, with a check made to match: the
  // reader of each key is what refuses it.
  auto j = nlohmann::ordered_json::parse(pt::CurrentFile(LoadedProgress(), true, true));
  j["values"]["SaveBankWord"] = R"({"levelNumber":"x"})";
  // First without a new check: the mismatch is found before the stored texts are looked at, so the
  // error is Damaged.
  const pt::Parsed unchecked = pt::Parse(j.dump());
  EXPECT_EQ(unchecked.error, pt::Error::Damaged);
  EXPECT_NE(unchecked.message.find(u"پرونده"), std::u16string::npos) << "said of a file";
  // The check is made over the code and the compact dump of the values, in the order they stand.
  // With it matching again, Parse gets as far as the bank's own reader, which refuses an object
  // where a list belongs.
  j["check"] = pt::FileCheck(j["code"], j["values"].dump());
  const pt::Parsed p = pt::Parse(j.dump());
  EXPECT_EQ(p.error, pt::Error::BadFile) << p.detail;
  // The player is not shown the store's key; the log line is.
  EXPECT_EQ(p.message.find(u"SaveBankWord"), std::u16string::npos) << engine::ToUtf8(p.message);
  EXPECT_NE(p.detail.find("SaveBankWord"), std::string::npos) << p.detail;
}

TEST_F(TransferStore, AFailedImportWritesNothing) {
  FillDevice();
  const std::string before = Stored("SaveData");
  std::string problem;
  pt::Record r = Sample();
  // Position 10 is inside the record, so Parse fails and Store is handed a Parsed that is not ok.
  // Store must return false and say why.
  const std::string damaged = WithCharacterChanged(pt::EncodeCode(r), 10);
  EXPECT_FALSE(pt::Store(pt::Parse(damaged), problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(Stored("SaveData"), before);
  // A good import empties this list, so finding it not empty shows that the level in play was left
  // alone too.
  EXPECT_NE(Stored("SaveWord"), "[]");
}

}  // namespace
