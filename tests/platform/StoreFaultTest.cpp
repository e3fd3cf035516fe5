// The store on real faults: a read-only file system, a full one, another
// program's lock, and damaged files at start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFault.h"
#include "engine/store/StoreOpen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OutsideLock.h"
#include "tests/support/SmallMount.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PreferenceStore;
using engine::StoreFault;
using testsupport::TempDir;

// What another program reading the file finds under `key` ("<none>" when
// the key is not there), without writing anything.
std::string OnDisk(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::string out = "<unreadable>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (rc == SQLITE_DONE) out = "<none>";
    }
    // Finalizing must come after the text was copied into `out`, as SQLite's column pointer dies
    // with the statement. A null statement, left by a failed prepare, is a no-op here.
    sqlite3_finalize(s);
  }
  // SQLite usually hands out a handle even when opening fails, so the close stands outside the
  // success branch.
  sqlite3_close(db);
  return out;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncating first matters for the damage cases: a shorter text must leave no tail of the old file
// behind.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way saving stops and starts working again.
struct Fault {
  const char* name;
  // What Prefs::Fault must report while the fault lasts, and whose words the log must use.
  StoreFault reason;
  size_t mountBytes;  // 0: an ordinary folder
  // Run with the store's path after the first value is stored, and with
  // the store open; `mend` undoes it.
  std::function<std::unique_ptr<PreferenceStore>(const std::string& path, testsupport::SmallMount*)> open;
  std::function<void(const std::string& path, testsupport::SmallMount*)> mend;
};

// Held here because `open` takes the lock and `mend` drops it, and the two lambdas share nothing
// else.
std::unique_ptr<testsupport::OutsideLock> g_lock;

// `open` both brings the fault about and opens the store, since the order differs by case: the
// folder turns read-only before the store opens, while the disk fills and the lock is taken after
// it.
const Fault kFaults[] = {
    // The game started on a folder it may read and not write (a read-only
    // disk or a copy of the folder on one).
    {"read-only folder", StoreFault::ReadOnly, 1 << 20,
     [](const std::string& path, testsupport::SmallMount* mount) {
       // Set before the store is made, so opening itself has to succeed on a folder that cannot be
       // written.
       EXPECT_TRUE(mount->SetReadOnly(true));
       return std::make_unique<PreferenceStore>(path);
     },
     [](const std::string&, testsupport::SmallMount* mount) { EXPECT_TRUE(mount->SetReadOnly(false)); }},
    // A disk with no room left: a file fills what remains.
    {"full disk", StoreFault::Full, 256 << 10,
     [](const std::string& path, testsupport::SmallMount* mount) {
       auto store = std::make_unique<PreferenceStore>(path);
       std::ofstream fill(*mount / "filler", std::ios::binary);
       const std::string block(4096, 'x');
       // Flushing after each 4096-byte block brings the error out here. Left in the stream's
       // buffer, the last bytes could fail later, with the loop already believing there was room.
       while (fill.write(block.data(), block.size()) && fill.flush()) {
       }
       return store;
     },
     [](const std::string&, testsupport::SmallMount* mount) { std::filesystem::remove(*mount / "filler"); }},
    {"another program's lock", StoreFault::Locked, 0,
     [](const std::string& path, testsupport::SmallMount*) {
       auto store = std::make_unique<PreferenceStore>(path);
       g_lock = std::make_unique<testsupport::OutsideLock>(path);
       return store;
     },
     [](const std::string&, testsupport::SmallMount*) { g_lock.reset(); }},
};

class StoreFaults : public ::testing::TestWithParam<Fault> {};

// Runs one fault from start to end: a first value is stored normally, saving then fails and the
// values wait in Prefs, the fault is mended, and StoreWaiting writes them. The old value on disk
// is the proof that nothing was half stored in between.
TEST_P(StoreFaults, SavesWaitNamingWhyNothingWrongIsStoredAndAllIsStoredOnceWritingWorks) {
  const Fault& fault = GetParam();
  TempDir dir;
  std::unique_ptr<testsupport::SmallMount> mount;
  std::string path = dir / "prefs.sqlite";
  if (fault.mountBytes) {
    mount = std::make_unique<testsupport::SmallMount>(dir.path() / "data", fault.mountBytes);
    // Where the small mount cannot be made the case is skipped rather than failed. The lock case
    // has mountBytes 0, keeps the ordinary folder and passes a null mount to its lambdas.
    if (!mount->Problem().empty()) GTEST_SKIP() << fault.name << ": " << mount->Problem();
    path = *mount / "prefs.sqlite";
  }
  { PreferenceStore(path).SetString("SaveData", "level 4"); }

  testsupport::LogCapture log;
  auto store = fault.open(path, mount.get());
  engine::Prefs::Install(store.get());
  const std::string bank(64 << 10, 'b');  // more than a full disk has room for
  // The second list gives the copies, which GetCopy reads; here only "SaveData" has one. The bank
  // value is 64 << 10 = 65536 bytes.
  engine::Prefs::SetStrings({{"SaveData", "level 5"}, {"SaveBankWord", bank}}, {{"SaveData", "level 5"}});
  engine::Prefs::SetString("SaveWord", "found");

  EXPECT_EQ(engine::Prefs::Fault(), fault.reason);
  // Keys are listed in the order they were saved, across both calls.
  EXPECT_EQ(engine::Prefs::Waiting(), (std::vector<std::string>{"SaveData", "SaveBankWord", "SaveWord"}));
  EXPECT_TRUE(log.Mentions(std::string("cannot save: ") + engine::FaultWords(fault.reason) + " (")) << fault.name;
  EXPECT_FALSE(log.Mentions("still locked")) << "the reason is the real one";
  // The game reads back what it saved, copies included.
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), "level 5");
  EXPECT_EQ(engine::Prefs::GetCopy("SaveData"), "level 5");
  // A retry while the fault lasts answers false and must keep the waiting values for the later
  // one.
  EXPECT_FALSE(engine::Prefs::StoreWaiting());

  fault.mend(path, mount.get());
  // Looked at after the mend but before StoreWaiting, so the file is readable again and still as
  // the failed saves left it.
  EXPECT_EQ(OnDisk(path, "SaveData"), "level 4") << "nothing was stored while it failed";
  EXPECT_EQ(OnDisk(path, "SaveWord"), "<none>");
  EXPECT_TRUE(engine::Prefs::StoreWaiting());
  EXPECT_EQ(engine::Prefs::Fault(), StoreFault::None);
  EXPECT_TRUE(engine::Prefs::Waiting().empty());
  // Prefs was given a plain pointer and does not own the store, so it lets go before the store is
  // destroyed.
  engine::Prefs::Install(nullptr);
  store.reset();

  // A new store object has no part in what Prefs kept, so these values come from the file.
  PreferenceStore again(path);
  EXPECT_EQ(again.GetString("SaveData"), "level 5");
  EXPECT_EQ(again.GetCopy("SaveData"), "level 5");
  EXPECT_EQ(again.GetString("SaveBankWord"), bank);
  EXPECT_EQ(again.GetString("SaveWord"), "found");
}

// gtest allows only letters, digits and underscores in parameter names, so "another program's
// lock" becomes "another_program_s_lock". The cast keeps isalnum defined for negative char values.
INSTANTIATE_TEST_SUITE_P(Store, StoreFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(StoreFaults, ClosingWithSavesStillWaitingNamesTheReason) {
  TempDir dir;
  testsupport::SmallMount mount(dir.path() / "data", 1 << 20);
  if (!mount.Problem().empty()) GTEST_SKIP() << mount.Problem();
  { PreferenceStore(mount / "prefs.sqlite").SetString("SaveData", "level 4"); }
  ASSERT_TRUE(mount.SetReadOnly(true));
  testsupport::LogCapture log;
  {
    PreferenceStore store(mount / "prefs.sqlite");
    EXPECT_EQ(store.GetString("SaveData"), "level 4") << "a read-only store is still read";
    engine::Prefs::Install(&store);
    engine::Prefs::SetString("SaveData", "level 9");
    // Letting go of the store counts as closing: this is where saves that still cannot be stored
    // are given up on and named in the log.
    engine::Prefs::Install(nullptr);
  }
  EXPECT_TRUE(log.Mentions("could not store \"SaveData\" in " + (mount / "prefs.sqlite") + ": " +
                           engine::FaultWords(StoreFault::ReadOnly)));
  // The game started again on the same store, writable by then, stores it.
  ASSERT_TRUE(mount.SetReadOnly(false));
  PreferenceStore store(mount / "prefs.sqlite");
  // The waiting "level 9" lived in Prefs and not in the store destroyed above. Installing a store
  // on the same path hands it over, and StoreWaiting then writes it.
  engine::Prefs::Install(&store);
  EXPECT_TRUE(engine::Prefs::StoreWaiting());
  engine::Prefs::Install(nullptr);
  EXPECT_EQ(OnDisk(mount / "prefs.sqlite", "SaveData"), "level 9");
}

// ---- Saves held over to the next start ------------------------------------

// What a run leaves when it ends with saves that cannot be stored, seen by
// a new process: nothing is left in memory.
class HeldSaves : public ::testing::Test {
 protected:
  // With saves blocked on purpose, waiting at close for the fault to pass would only slow each
  // test down.
  void SetUp() override { engine::Prefs::SetCloseWait(0); }
  // Prefs is shared by the whole test program, so its store, held-file paths and close wait are
  // put back for the tests that follow. This runs before `dir` is removed.
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    engine::Prefs::KeepHeldSavesIn({});
    engine::Prefs::SetCloseWait(2000);
  }
  // The game closes; the next start is a new process.
  void CloseAndForget() {
    // The first Install(nullptr) is the close that writes the held file, so it must come before
    // the other store empties the memory. What a later start finds can then have come only from
    // files.
    engine::Prefs::Install(nullptr);
    PreferenceStore other(dir / "another.sqlite");
    engine::Prefs::Install(&other);  // a store on another file drops what waits in memory
    engine::Prefs::Install(nullptr);
  }
  TempDir dir;
};

TEST_F(HeldSaves, ProgressMadeOnAReadOnlyFolderIsStoredByTheNextStartThatCanWrite) {
  testsupport::SmallMount mount(dir.path() / "data", 1 << 20);
  if (!mount.Problem().empty()) GTEST_SKIP() << mount.Problem();
  const std::string path = mount / "prefs.sqlite";
  const std::string beside = mount / "prefs.sqlite.held", elsewhere = dir / "state/held.json";
  // The first path lies in the folder about to turn read-only, so the second has to take the
  // saves. Its "state" folder does not exist yet and the test does not make it.
  engine::Prefs::KeepHeldSavesIn({beside, elsewhere});
  { PreferenceStore(path).SetStrings({{"SaveData", "level 4"}, {"SaveWord", "old"}}); }
  ASSERT_TRUE(mount.SetReadOnly(true));

  testsupport::LogCapture log;
  {
    PreferenceStore store(path);
    engine::Prefs::Install(&store);
    engine::Prefs::SetStrings({{"SaveData", "level 9"}, {"SaveWord", "found"}}, {{"SaveData", "level 9"}});
    CloseAndForget();
  }
  EXPECT_FALSE(std::filesystem::exists(beside)) << "the read-only folder takes no file";
  ASSERT_TRUE(std::filesystem::exists(elsewhere));
  EXPECT_TRUE(log.Mentions("; they are held in " + elsewhere + " for the next start"));

  // The next start finds the folder still read-only: the saves are taken
  // back, read as saved, and wait; the file stays.
  {
    PreferenceStore store(path);
    engine::Prefs::Install(&store);
    // TakenBack names what came from the held file, whether or not it could be stored since.
    EXPECT_EQ(engine::Prefs::TakenBack(), (std::vector<std::string>{"SaveData", "SaveWord"}));
    EXPECT_EQ(engine::Prefs::GetString("SaveData"), "level 9");
    EXPECT_EQ(engine::Prefs::GetCopy("SaveData"), "level 9");
    // No save is made in this run, yet the fault is reported, so the game can tell the player at
    // once.
    EXPECT_EQ(engine::Prefs::Fault(), StoreFault::ReadOnly);
    CloseAndForget();
  }
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
  // Two runs have now ended without touching the stored value.
  EXPECT_EQ(OnDisk(path, "SaveData"), "level 4");

  // One that can write stores them and removes the file.
  ASSERT_TRUE(mount.SetReadOnly(false));
  {
    PreferenceStore store(path);
    engine::Prefs::Install(&store);
    EXPECT_EQ(engine::Prefs::TakenBack(), (std::vector<std::string>{"SaveData", "SaveWord"}));
    // Nothing here calls StoreWaiting: installing a store that can write is enough to store what
    // was taken back.
    EXPECT_TRUE(engine::Prefs::Waiting().empty());
    EXPECT_EQ(engine::Prefs::Fault(), StoreFault::None);
    engine::Prefs::Install(nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_EQ(OnDisk(path, "SaveData"), "level 9");
  EXPECT_EQ(OnDisk(path, "SaveWord"), "found");
  PreferenceStore after(path);
  // The second copy travelled through the held file too, not just the value.
  EXPECT_EQ(after.GetCopy("SaveData"), "level 9");
}

// The lock case needs no mount: the folder itself takes the file.
struct LaterStart {
  const char* name;
  // Runs after the locked run has closed and before the next start.
  std::function<void(const std::string& path, const std::string& held)> between;
  // Whether the next start should accept the held saves.
  bool takenBack;
  const char* saveData;  // what the store holds after the start
};

// In each case the store holds "level 4" and the held file "level 9" when `between` runs. With
// "saved since" the store moves on to "level 12", which must win; with a damaged file there is
// nothing to take, so "level 4" stays.
const LaterStart kLaterStarts[] = {
    {"as left", [](const std::string&, const std::string&) {}, true, "level 9"},
    // Another start saved since (the store's lock gone, the held file not
    // seen): the older held saves must not overwrite it.
    {"saved since", [](const std::string& path, const std::string&) { PreferenceStore(path).SetString("SaveData", "level 12"); },
     false, "level 12"},
    {"damaged file", [](const std::string&, const std::string& held) { WriteFile(held, "{\"store\": "); }, false, "level 4"},
};

class HeldSavesLater : public HeldSaves, public ::testing::WithParamInterface<LaterStart> {};

TEST_P(HeldSavesLater, ARunThatEndsLockedHoldsItsSavesBesideTheStore) {
  const LaterStart& later = GetParam();
  const std::string path = dir / "prefs.sqlite", held = dir / "prefs.sqlite.held";
  engine::Prefs::KeepHeldSavesIn({held});
  { PreferenceStore(path).SetString("SaveData", "level 4"); }
  {
    PreferenceStore store(path);
    engine::Prefs::Install(&store);
    // Declared after the store and alive until the block ends, so the lock still holds while
    // CloseAndForget runs and the save has to go to the held file.
    testsupport::OutsideLock lock(path);
    engine::Prefs::SetString("SaveData", "level 9");
    EXPECT_EQ(engine::Prefs::Fault(), StoreFault::Locked);
    CloseAndForget();
  }
  ASSERT_TRUE(std::filesystem::exists(held));
  later.between(path, held);

  testsupport::LogCapture log;
  PreferenceStore store(path);
  engine::Prefs::Install(&store);
  EXPECT_EQ(!engine::Prefs::TakenBack().empty(), later.takenBack);
  // Empty in all three cases: the saves were either stored during Install or not taken back.
  EXPECT_TRUE(engine::Prefs::Waiting().empty());
  engine::Prefs::Install(nullptr);
  EXPECT_EQ(OnDisk(path, "SaveData"), later.saveData);
  // The held file leaves its place either way, stored or renamed, so the same saves are not
  // weighed again at a later start.
  EXPECT_FALSE(std::filesystem::exists(held));
  if (!later.takenBack) {
    EXPECT_TRUE(std::filesystem::exists(held + ".unused")) << "kept aside, not deleted";
    EXPECT_TRUE(log.Mentions("are not taken back: "));
  }
}

INSTANTIATE_TEST_SUITE_P(Store, HeldSavesLater, ::testing::ValuesIn(kLaterStarts), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// held.json is named after no store, and both starts look for it at the same path. The start on
// other.sqlite must neither take the saves nor move the file, or the first store would lose its
// progress.
TEST_F(HeldSaves, AnotherStoresHeldSavesAreLeftAlone) {
  const std::string held = dir / "held.json";
  engine::Prefs::KeepHeldSavesIn({held});
  { PreferenceStore(dir / "prefs.sqlite").SetString("SaveData", "level 4"); }
  {
    PreferenceStore store(dir / "prefs.sqlite");
    engine::Prefs::Install(&store);
    testsupport::OutsideLock lock(dir / "prefs.sqlite");
    engine::Prefs::SetString("SaveData", "level 9");
    CloseAndForget();
  }
  PreferenceStore other(dir / "other.sqlite");
  engine::Prefs::Install(&other);
  EXPECT_TRUE(engine::Prefs::TakenBack().empty());
  EXPECT_EQ(other.GetString("SaveData"), "");
  engine::Prefs::Install(nullptr);
  EXPECT_TRUE(std::filesystem::exists(held));
}

// ---- Damaged files at start ------------------------------------------------

// A store of `fillers` values of 500 bytes beside "SaveData", closed.
void MakeStore(const std::string& path, int fillers) {
  // Gives `fillers` + 1 keys. Filler i is 500 times the letter 'a' + i % 26, so with 40 fillers
  // the letters a to n occur twice, while 'u' belongs to filler-20 alone and can serve as a
  // marker.
  PreferenceStore store(path);
  store.SetStrings({{"SaveData", R"({"Coin":340,"levelNumber":12})"}}, {{"SaveData", R"({"Coin":340,"levelNumber":12})"}});
  for (int i = 0; i < fillers; ++i) store.SetString("filler-" + std::to_string(i), std::string(500, char('a' + i % 26)));
}

// Overwrites 600 bytes from the start of the page that holds `marker`.
void DamagePageHolding(const std::string& path, const std::string& marker) {
  std::string bytes = ReadFile(path);
  const size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // Integer division rounds down to the page start: a marker at 9000 gives page 8192. This counts
  // on pages of 4096 bytes, SQLite's usual size.
  const size_t page = at / 4096 * 4096;
  // SQLite keeps the file header and schema in the first page. Damage there would spoil the whole
  // file instead of a part of it.
  ASSERT_GT(page, 0u) << "never the schema's page";
  // Starting at the page's own start hits its header and cell index, so SQLite notices the damage
  // and not just a changed value.
  for (size_t i = page; i < page + 600 && i < bytes.size(); ++i) bytes[i] = char(0xA5);
  WriteFile(path, bytes);
}

struct Damage {
  const char* name;
  // Creates the whole file at `path`, already damaged.
  std::function<void(const std::string& path)> make;
  bool saveDataKept;
};

const Damage kDamage[] = {
    {"garbage", [](const std::string& path) { WriteFile(path, std::string(5000, 'Z')); }, false},
    {"truncated", [](const std::string& path) {
       MakeStore(path, 40);
       // 3000 bytes is less than one 4096-byte page, so not even the first page is whole.
       WriteFile(path, ReadFile(path).substr(0, 3000));
     }, false},
    {"a damaged page", [](const std::string& path) {
       // 40 values of 500 bytes are 20000 bytes, at least five pages, so one bad page leaves most
       // of the values readable.
       MakeStore(path, 40);
       DamagePageHolding(path, std::string(500, 'u'));  // filler-20, a page away from "SaveData"
     }, true},
};

class DamagedAtStart : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAtStart, TheGameStartsOnARebuiltStoreAndTheDamagedFileIsSetAside) {
  const Damage& damage = GetParam();
  TempDir dir;
  const std::string path = dir / "prefs.sqlite";
  damage.make(path);
  // Taken before the store is opened, because opening moves the damaged file away.
  const std::string damagedBytes = ReadFile(path);
  testsupport::LogCapture log;

  std::unique_ptr<PreferenceStore> store;
  ASSERT_NO_THROW(store = engine::OpenPreferenceStore(path)) << damage.name;
  const engine::StoreRepair& repair = store->Repair();
  EXPECT_TRUE(repair.rebuilt);
  EXPECT_FALSE(repair.problem.empty());
  EXPECT_TRUE(log.Mentions("is damaged (")) << "the log names the damage";
  ASSERT_FALSE(repair.setAside.empty());
  EXPECT_NE(repair.setAside.find("prefs.sqlite.damaged-"), std::string::npos);
  EXPECT_EQ(ReadFile(repair.setAside), damagedBytes) << "the damaged file is kept as it was";
  EXPECT_EQ(store->QuickCheck(), "");
  // No ".rebuilt" file may stay beside the store once the rebuilt one is in place.
  EXPECT_FALSE(std::filesystem::exists(path + ".rebuilt"));

  if (damage.saveDataKept) {
    EXPECT_EQ(store->GetString("SaveData"), R"({"Coin":340,"levelNumber":12})");
    EXPECT_EQ(store->GetCopy("SaveData"), R"({"Coin":340,"levelNumber":12})");
    EXPECT_GT(repair.keysMissed, 0u);
    // A 4096-byte page holds at most eight values of 500 bytes, so about 33 of the 41 should
    // survive; 30 leaves some room.
    EXPECT_GE(repair.keysKept, 30u) << "only the damaged page's values are lost";
    // "SaveData" and the 40 fillers: each key is counted as either kept or missed.
    EXPECT_EQ(repair.keysKept + repair.keysMissed, 41u);
    EXPECT_EQ(store->GetString("filler-1"), std::string(500, 'b'));
  } else {
    // Garbage and a cut first page give nothing back, so the game starts with no progress but does
    // start.
    EXPECT_EQ(store->GetString("SaveData"), "");
  }
  // The rebuilt store is an ordinary one: it saves, and opens again as sound.
  store->SetString("SaveWord", "found");
  store.reset();
  auto again = engine::OpenPreferenceStore(path);
  EXPECT_FALSE(again->Repair().rebuilt);
  EXPECT_EQ(again->GetString("SaveWord"), "found");
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedAtStart, ::testing::ValuesIn(kDamage), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(DamagedAtStart, ASoundStoreIsOpenedAsItIs) {
  TempDir dir;
  MakeStore(dir / "prefs.sqlite", 3);
  auto store = engine::OpenPreferenceStore(dir / "prefs.sqlite");
  EXPECT_FALSE(store->Repair().rebuilt);
  EXPECT_TRUE(store->Repair().problem.empty());
  EXPECT_EQ(store->GetString("filler-2"), std::string(500, 'c'));
  // Counted while the store is still open, so this also shows that no working file stands beside
  // it.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u) << "nothing set aside";
}

}  // namespace
