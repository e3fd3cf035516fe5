// What the player is told about the store: the strip while progress is not
// saved (a real read-only file system, a real full one), the question before
// closing, and what a start recovered from a damaged store or record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/store/StoreOpen.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/save/SaveDataLevel.h"
#include "game/shell/StoreNotice.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/SmallMount.h"

namespace {

class StoreNoticeTest : public ShellFixture {
 protected:
  void TearDown() override {
    engine::Input::SetFrame(engine::InputState{});
    ShellFixture::TearDown();
    engine::Prefs::KeepHeldSavesIn({});
  }
  // The fixture's store replaced by one at `path` (opened as a start opens it).
  void UseStoreAt(const std::string& path) {
    CloseStore();
    store_ = engine::OpenPreferenceStore(path);
    engine::Prefs::Install(store_.get());
  }
  // A new run on the store at `path`.
  void RestartOn(const std::string& path) {
    scene_.reset();
    UseStoreAt(path);
    StartFromFile((dir_ / "levels.json").string());
  }
  bool BannerShown() { return Active("storeNoticeBanner"); }
  bool BadgeShown() { return Active("storeNoticeBadge"); }
  std::u16string Shown(const std::string& label) { return Named(label).GetComponent<engine::Text>()->text; }
  // The strip reads `title` and `detail` on the screen.
  void ExpectBanner(const std::u16string& title, const std::u16string& detail) {
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(Shown("textStoreNoticeTitle"), engine::ShapePersian(title));
    EXPECT_EQ(Shown("textStoreNoticeReason"), engine::ShapePersian(detail));
  }
  // The back key held over the win page: the close-game question.
  void PressBack() {
    engine::InputState back;
    back.keyDown[static_cast<int>(engine::KeyCode::Escape)] = true;
    back.keyHeld[static_cast<int>(engine::KeyCode::Escape)] = true;
    engine::Input::SetFrame(back);
    Steps(1);
    engine::Input::SetFrame(engine::InputState{});
  }
};

// A level won on a store that cannot be written: the strip says so and why,
// the close question warns, and once writing works the win is stored.
struct Unwritable {
  const char* name;
  size_t bytes;
  engine::StoreFault reason;
};

class StoreNoticeFaults : public StoreNoticeTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(StoreNoticeFaults, TheStripShowsWhileProgressIsNotSavedAndEverythingShownIsStoredAfter) {
  const Unwritable& fault = GetParam();
  testsupport::SmallMount mount(dir_ / "data", fault.bytes);
  if (!mount.Problem().empty()) GTEST_SKIP() << fault.name << ": " << mount.Problem();
  const std::string path = mount / "prefs.sqlite";
  UseStoreAt(path);
  SaveProgress(1, 200);
  CloseStore();
  std::optional<std::ofstream> filler;
  if (fault.reason == engine::StoreFault::ReadOnly) {
    ASSERT_TRUE(mount.SetReadOnly(true));
  }
  UseStoreAt(path);
  StartScene(ManyLevels(4));
  OpenLevel();
  ASSERT_EQ(Controller().levelNumber, 1);
  // A store that can only be read is told at once; a full disk only once a
  // save finds it so.
  const bool toldAtOnce = fault.reason == engine::StoreFault::ReadOnly;
  EXPECT_EQ(BannerShown() || BadgeShown(), toldAtOnce);
  if (fault.reason == engine::StoreFault::Full) {
    filler.emplace(mount / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler->write(block.data(), block.size()) && filler->flush()) {
    }
  }

  WinCurrent();
  Steps(1);
  const int32_t coins = Controller().coin;
  EXPECT_GT(coins, 200) << "the win paid";
  EXPECT_EQ(engine::Prefs::Fault(), fault.reason);
  if (!toldAtOnce) {
    ExpectBanner(StoreNotice::NotSavingTitle(), StoreNotice::FaultReason(fault.reason));
  }
  EXPECT_TRUE(LogHas(std::string("cannot save: ") + engine::FaultWords(fault.reason)));
  // The strip folds into the badge after a while, and stays so while saving
  // fails; the badge opens it again, and a tap on the strip folds it.
  Seconds(7);
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(Shown("textStoreNoticeBadge"), engine::ShapePersian(StoreNotice::BadgeText()));
  Click("storeNoticeBadge");
  ExpectBanner(StoreNotice::NotSavingTitle(), StoreNotice::FaultReason(fault.reason));
  EXPECT_FALSE(BadgeShown());
  Click("storeNoticeBanner");
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(BadgeShown());

  PressBack();
  EXPECT_TRUE(Active("pageMassageCloseGame"));
  EXPECT_TRUE(Active("closeGameUnsaved")) << "the question warns that progress still waits";
  Click("buttonNoCloseGame");

  // Writing works again: what waited is stored, and the strip says so.
  if (fault.reason == engine::StoreFault::ReadOnly) {
    ASSERT_TRUE(mount.SetReadOnly(false));
  }
  if (filler) {
    filler.reset();
    std::filesystem::remove(mount / "filler");
  }
  EXPECT_TRUE(engine::Prefs::StoreWaiting());
  Steps(1);
  ExpectBanner(u"پیشرفت دوباره ذخیره می‌شود", u"همهٔ آنچه ذخیره نشده بود، ذخیره شد.");
  EXPECT_FALSE(BadgeShown());
  Seconds(5);
  EXPECT_FALSE(BannerShown());

  RestartOn(path);
  EXPECT_EQ(Controller().levelNumber, 2) << "the win shown was stored";
  EXPECT_EQ(Controller().coin, coins);
  EXPECT_FALSE(BannerShown());
}

INSTANTIATE_TEST_SUITE_P(Store, StoreNoticeFaults,
                         ::testing::Values(Unwritable{"ReadOnlyFolder", 1 << 20, engine::StoreFault::ReadOnly},
                                           Unwritable{"FullDisk", 160 << 10, engine::StoreFault::Full}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreNoticeTest, AWinOnAReadOnlyFolderIsThereAtTheNextStartThatCanWrite) {
  testsupport::SmallMount mount(dir_ / "data", 1 << 20);
  if (!mount.Problem().empty()) GTEST_SKIP() << mount.Problem();
  const std::string path = mount / "prefs.sqlite";
  engine::Prefs::KeepHeldSavesIn({mount / "prefs.sqlite.held", (dir_ / "state" / "held.json").string()});
  UseStoreAt(path);
  SaveProgress(1, 200);
  CloseStore();
  ASSERT_TRUE(mount.SetReadOnly(true));
  UseStoreAt(path);
  StartScene(ManyLevels(4));
  OpenLevel();
  WinCurrent();
  Steps(1);
  const int32_t coins = Controller().coin;
  EXPECT_EQ(engine::Prefs::Fault(), engine::StoreFault::ReadOnly);
  EXPECT_TRUE(BannerShown() || BadgeShown());

  // The game closes with the win unsaved; the next start is a new process
  // (nothing of this one's memory), on a folder that can be written again.
  scene_.reset();
  CloseStore();
  EXPECT_TRUE(LogHas("for the next start"));
  {
    engine::PreferenceStore other((dir_ / "other.db").string());
    engine::Prefs::Install(&other);
    engine::Prefs::Install(nullptr);
  }
  ASSERT_TRUE(mount.SetReadOnly(false));
  RestartOn(path);
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, coins);
  ExpectBanner(u"پیشرفت بار پیش اکنون ذخیره شد", u"آنچه ذخیره نشده بود ذخیره شد: مرحلهٔ ۳ با " +
                                              engine::ToPersianDigits(coins) + u" سکه.");
  EXPECT_NE(store_->GetString(SaveDataLevel::kKey).find("\"levelNumber\":2"), std::string::npos) << "stored";
}

TEST_F(StoreNoticeTest, WithNothingWaitingTheCloseQuestionHasNoWarning) {
  SaveProgress(1, 200);
  StartScene(ManyLevels(4));
  OpenLevel();
  WinCurrent();
  PressBack();
  EXPECT_TRUE(Active("pageMassageCloseGame"));
  EXPECT_FALSE(Active("closeGameUnsaved"));
  EXPECT_FALSE(BannerShown());
}

// ---- What a start recovered ---------------------------------------------

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A record that is damaged or bad at start: the last good copy is used, set
// back as the record, the bad text kept aside, and the player told.
struct BadRecord {
  const char* name;
  const char* text;  // nullptr: the record is gone
};

class BadRecordAtStart : public StoreNoticeTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecordAtStart, TheLastGoodLevelAndCoinsComeBack) {
  const BadRecord& bad = GetParam();
  SaveProgress(2, 340);
  if (bad.text)
    store_->SetString(SaveDataLevel::kKey, bad.text);  // past the game's own saving
  else
    store_->Quarantine(SaveDataLevel::kKey, "", "gone");
  StartScene(ManyLevels(4));
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 340);
  EXPECT_EQ(Controller().progress.recordOrigin, RecordOrigin::LastGood);
  EXPECT_EQ(store_->GetString(SaveDataLevel::kKey), R"({"Coin":340,"levelNumber":2,"seasonGame":0})")
      << "the good record is stored again";
  if (bad.text) {
    ASSERT_FALSE(store_->Damaged().empty());
    EXPECT_EQ(store_->Damaged().back().text, bad.text) << "the bad text is kept aside";
  }
  ExpectBanner(u"پیشرفت ذخیره‌شده آسیب دیده بود", u"آخرین نسخهٔ سالم برگشت: مرحلهٔ ۳ با ۳۴۰ سکه.");
  Seconds(13);
  EXPECT_FALSE(BannerShown()) << "a start notice goes by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Store, BadRecordAtStart,
    ::testing::Values(BadRecord{"NotJson", "{\"Coin\":12,"}, BadRecord{"NegativeLevel", R"({"Coin":340,"levelNumber":-1})"},
                      BadRecord{"NegativeCoins", R"({"Coin":-5,"levelNumber":2})"}, BadRecord{"Gone", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreNoticeTest, ABadRecordWithoutAGoodCopyStartsAtTheFirstLevelAndSaysSo) {
  store_->SetString(SaveDataLevel::kKey, R"({"Coin":-5,"levelNumber":-1})");  // an older build's record: no copy
  StartScene(ManyLevels(4));
  EXPECT_EQ(Controller().levelNumber, 0);
  EXPECT_EQ(Controller().coin, 100);
  EXPECT_EQ(Controller().progress.recordOrigin, RecordOrigin::Lost);
  ASSERT_EQ(store_->Damaged().size(), 1u);
  EXPECT_NE(store_->Damaged()[0].reason.find("negative"), std::string::npos);
  ExpectBanner(u"پیشرفت ذخیره‌شده آسیب دیده بود", u"نسخهٔ سالمی نماند؛ بازی از مرحلهٔ ۱ آغاز می‌شود.");
  Click("storeNoticeBanner");
  EXPECT_FALSE(BannerShown()) << "a tap closes a start notice";
}

TEST_F(StoreNoticeTest, APageDamagedStoreGivesBackTheLastGoodLevelAndCoins) {
  const std::string path = (dir_ / "prefs.db").string();
  SaveProgress(2, 340);
  engine::Prefs::SetString("SaveWord", "[]");
  CloseStore();
  // The tables of a new store lie one per page in the order they are made:
  // page 2 holds the values, page 5 their second copies. 600 bytes of page 2
  // are overwritten: the record's own page.
  std::string bytes = ReadFile(path);
  const std::string record = R"({"Coin":340,"levelNumber":2,"seasonGame":0})";
  ASSERT_GE(bytes.size(), 6u * 4096);
  ASSERT_NE(bytes.substr(4096, 4096).find(record), std::string::npos);
  ASSERT_NE(bytes.substr(4 * 4096, 4096).find(record), std::string::npos);
  for (size_t i = 4096; i < 4096 + 600; ++i) bytes[i] = char(0x5A);
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

  UseStoreAt(path);
  EXPECT_TRUE(store_->Repair().rebuilt);
  EXPECT_TRUE(LogHas("is damaged (")) << "the log names the damage";
  StartScene(ManyLevels(4));
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 340);
  // The found words on the damaged page are lost, and the player is told.
  EXPECT_EQ(store_->Repair().missedKeys, (std::vector<std::string>{"SaveData", "SaveWord"}));
  ExpectBanner(u"بخشی از پیشرفت از دست رفت", u"آخرین نسخهٔ سالم برگشت: مرحلهٔ ۳ با ۳۴۰ سکه.");
  EXPECT_TRUE(std::filesystem::exists(store_->Repair().setAside));
}

TEST_F(StoreNoticeTest, AGarbageStoreNoLongerStopsTheGame) {
  const std::string path = (dir_ / "prefs.db").string();
  CloseStore();
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(3000, '\x7f'); }
  UseStoreAt(path);
  StartScene(ManyLevels(4));
  EXPECT_EQ(Controller().levelNumber, 0);
  ExpectBanner(u"پروندهٔ ذخیره آسیب دیده بود و بازسازی شد", u"پیشرفت خوانده نشد؛ بازی از مرحلهٔ ۱ آغاز می‌شود.");
}

}  // namespace
