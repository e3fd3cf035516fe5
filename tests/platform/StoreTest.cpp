/*
 * Checks that what the game saves reaches the disk and that failures are named instead of lost.
 * PreferenceStore is tested on its own, mostly by writing, dropping or killing the writer, and
 * reading the same path through a new object. Prefs is the shared front the game calls: it works
 * on whichever store was installed last, and keeps saves waiting while that store is locked. The
 * rest covers finding the data folder, replacing whole files, and the listener told after each
 * durable write. Prefs and the listener outlive a test, so tests that set them put them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>


#include "engine/store/DataFolder.h"
#include "engine/store/DurableWrite.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OutsideLock.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

using engine::PreferenceStore;

// JSON quotes and non-ASCII UTF-8 in one value, so a slip in quoting or encoding shows up.
const std::string kJson = "[{\"word\":\"\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD9\x87\",\"count\":3}]";

// Returns the command's standard output. `status` gets the raw wait status, 0 for a clean exit,
// and is left alone when the command cannot be started, which is why callers begin with -1.
std::string RunCommand(const std::string& cmd, int* status) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

TEST(PreferenceStore, ValueSurvivesSigkillRightAfterSet) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  {
    PreferenceStore store(db);
    store.SetString("SaveData", "old");
  }
  // The block above has closed the first store by now: an SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No destructor, no close, no exit handlers: only what SetString left
    // on disk counts.
    PreferenceStore store(db);
    store.SetString("SaveData", kJson);
    store.SetString("SaveWord", "second");
    raise(SIGKILL);
    // Reached only if raise fails. It keeps the child from returning into gtest and running the
    // remaining tests a second time.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // An exception escaping in the child would also end it by a signal, SIGABRT; asking for SIGKILL
  // shows that both saves returned first.
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PreferenceStore reopened(db);
  EXPECT_EQ(reopened.GetString("SaveData"), kJson);
  EXPECT_EQ(reopened.GetString("SaveWord"), "second");
}

TEST(PreferenceStore, KeysSavedTogetherSurviveSigkillTogether) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  {
    PreferenceStore store(db);
    store.SetString("SaveData", "old");
    store.SetString("SaveLetter", "untouched");
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore store(db);
    // One call for both keys, killed right after it returns: both new values must be there, and
    // the key not named must keep its old one.
    store.SetStrings({{"SaveWord", kJson}, {"SaveData", "new"}});
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  PreferenceStore reopened(db);
  EXPECT_EQ(reopened.GetString("SaveWord"), kJson);
  EXPECT_EQ(reopened.GetString("SaveData"), "new");
  EXPECT_EQ(reopened.GetString("SaveLetter"), "untouched");
  // The store is back to one transaction per save afterwards.
  reopened.SetString("SaveLetter", "after");
  // Read through a second connection while `reopened` is still open. If the save had been left
  // inside an open transaction, this one would not see it.
  EXPECT_EQ(PreferenceStore(db).GetString("SaveLetter"), "after");
}

TEST(PreferenceStore, UnsetKeysAreEmptyAndValuesPersistVerbatim) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  // Quotes, a statement end and a comment mark: pasted into SQL text this would break the
  // statement or drop the table, so it proves that values are bound. The key with quotes below
  // does the same for keys.
  const std::string tricky = "it's '); DROP TABLE prefs; -- \"quoted\" \xD8\xA2";
  {
    PreferenceStore store(db);
    EXPECT_EQ(store.GetString("SaveCoins"), "");
    EXPECT_FALSE(store.HasKey("SaveCoins"));
    store.SetString("SaveData", kJson);
    store.SetString("key with 'quote'", tricky);
    store.SetString("empty", "");
    store.SetString("SaveData", kJson + " ");  // overwrite keeps one row
    store.Commit();
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");
  }
  PreferenceStore store(db);
  EXPECT_EQ(store.GetString("SaveData"), kJson + " ");
  EXPECT_EQ(store.GetString("key with 'quote'"), tricky);
  // GetString gives "" both for an empty value and for a key never set; HasKey is what tells them
  // apart.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("never"));
}

// Reads the file with the sqlite3 command line tool, which must be installed, while the store is
// still open. This fixes the table and column names for people who inspect a save by hand.
TEST(PreferenceStore, SqliteToolSeesTheValueUnderItsKey) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  PreferenceStore store(db);
  store.SetString("SaveData", kJson);
  store.SetString("SaveWord", "other");
  int status = -1;
  const std::string out =
      RunCommand("sqlite3 '" + db + "' \"select value from prefs where key='SaveData'\"", &status);
  ASSERT_EQ(status, 0) << "sqlite3 tool failed";
  // The newline is the tool's own and not part of the value.
  EXPECT_EQ(out, kJson + "\n");
  EXPECT_EQ(RunCommand("sqlite3 '" + db + "' 'select count(*) from prefs'", &status), "2\n");
}

TEST(PreferenceStore, QuarantineKeepsTheDamagedTextAndDropsTheKey) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  {
    PreferenceStore store(db);
    store.SetString("SaveLetter", "{not json");
    store.SetString("SaveWord", "kept");
    // Moves the text out of the way: the key reads as unset afterwards, while text, reason and
    // time go to the list that Damaged returns.
    store.Quarantine("SaveLetter", "{not json", "cannot parse: unexpected end");
    EXPECT_FALSE(store.HasKey("SaveLetter"));
    EXPECT_EQ(store.GetString("SaveLetter"), "");
    store.Quarantine("SaveLetter", "second bad", "again");  // key already gone: still kept
  }
  PreferenceStore store(db);
  EXPECT_EQ(store.GetString("SaveWord"), "kept");
  const auto damaged = store.Damaged();
  // Entries are added and never merged, so two quarantines of the same key give two entries,
  // oldest first.
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(damaged[0].key, "SaveLetter");
  EXPECT_EQ(damaged[0].text, "{not json");
  EXPECT_EQ(damaged[0].reason, "cannot parse: unexpected end");
  // Ten characters of date, a T, eight of time and a Z make 20.
  EXPECT_EQ(damaged[0].time.size(), 20u) << damaged[0].time;  // YYYY-MM-DDTHH:MM:SSZ
  EXPECT_EQ(damaged[1].text, "second bad");

  int status = -1;
  EXPECT_EQ(RunCommand("sqlite3 '" + db + "' \"select text from damaged where key='SaveLetter' order by id\"", &status),
            "{not json\nsecond bad\n");
}

TEST(PreferenceStore, UnopenablePathNamesThePath) {
  TempDir dir;
  const std::string bad = dir / "missing-folder/prefs.db";
  try {
    // The missing parent folder is not created by the store; its constructor throws instead.
    PreferenceStore store(bad);
    FAIL() << "opened " << bad;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
  }
}

TEST(Prefs, DropsAndReadsEmptyUntilAStoreIsInstalled) {
  TempDir dir;
  // Starts from no store, whatever ran before.
  engine::Prefs::Install(nullptr);
  // Without a store the value is dropped for good and not queued, unlike a save that meets a
  // locked store.
  engine::Prefs::SetString("SaveData", "lost");
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), "");
  EXPECT_FALSE(engine::Prefs::HasKey("SaveData"));
  engine::Prefs::Save();

  PreferenceStore store(dir / "prefs.db");
  engine::Prefs::Install(&store);
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), "");  // the dropped set never arrived
  engine::Prefs::SetString("SaveData", kJson);
  engine::Prefs::Save();
  EXPECT_EQ(store.GetString("SaveData"), kJson);
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), kJson);
  engine::Prefs::Quarantine("SaveData", kJson, "test");
  EXPECT_FALSE(store.HasKey("SaveData"));
  EXPECT_EQ(store.Damaged().size(), 1u);
  engine::Prefs::Install(nullptr);
  // Reading after the store is taken away gives empty again instead of following the old pointer.
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), "");
}

TEST(Prefs, ASaveThatFindsTheStoreLockedWaitsAndIsStoredOnceTheLockGoes) {
  TempDir dir;
  testsupport::LogCapture log;
  PreferenceStore store(dir / "prefs.db");
  engine::Prefs::Install(&store);
  engine::Prefs::SetString("SaveData", "level 4");

  // Taken after "level 4" is stored, so the saves below are the first to meet the lock.
  testsupport::OutsideLock lock(dir / "prefs.db");
  // Neither call throws: the game goes on, and reads back what it saved.
  engine::Prefs::SetStrings({{"SaveWord", "found"}, {"SaveData", "level 5"}});
  engine::Prefs::SetString("SaveBankWord", "bank");
  // "SaveWord" comes first because the order is that of the saves, and not that of the keys
  // already in the store.
  EXPECT_EQ(engine::Prefs::Waiting(), (std::vector<std::string>{"SaveWord", "SaveData", "SaveBankWord"}));
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), "level 5");
  EXPECT_TRUE(engine::Prefs::HasKey("SaveBankWord"));
  // Two calls failed by now, but only the change from working to failing is logged, so a long lock
  // does not flood the log.
  EXPECT_EQ(log.CountContaining("cannot save: another program holds the store locked ("), 1)
      << "one warning, naming the reason, when saving starts to fail";
  EXPECT_TRUE(log.Mentions("database is locked); keeping \"SaveWord\", \"SaveData\" and trying again"));
  // A failed retry changes nothing: the same three keys must still be there once the lock goes.
  EXPECT_FALSE(engine::Prefs::StoreWaiting()) << "still locked";

  lock.Release();
  EXPECT_TRUE(engine::Prefs::StoreWaiting());
  EXPECT_TRUE(engine::Prefs::Waiting().empty());
  EXPECT_TRUE(log.Mentions("stored the saves that waited: \"SaveWord\", \"SaveData\", \"SaveBankWord\""));
  engine::Prefs::Install(nullptr);
  PreferenceStore again(dir / "prefs.db");
  EXPECT_EQ(again.GetString("SaveWord"), "found");
  EXPECT_EQ(again.GetString("SaveData"), "level 5");
  EXPECT_EQ(again.GetString("SaveBankWord"), "bank");
}

// Removing keys takes their second copies and their waiting values with
// them, stores what else waits, and changes nothing while the file is locked.
TEST(Prefs, RemovedKeysGoWithTheirWaitingValuesAndALockedStoreKeepsThem) {
  TempDir dir;
  testsupport::LogCapture log;
  PreferenceStore store(dir / "prefs.db");
  engine::Prefs::Install(&store);
  // Six keys, two of them with second copies. "SaveBank/3" and "SaveBank/12" share the beginning
  // "SaveBank/", while "SaveBankLevels" lacks the slash and must not be caught with them.
  engine::Prefs::SetStrings({{"SaveData", "level 5"}, {"SaveWord", "found"}, {"SettingMusic", "1"},
                             {"SaveBank/3", "three"}, {"SaveBank/12", "twelve"}, {"SaveBankLevels", "[3,12]"}},
                            {{"SaveData", "level 5"}, {"SaveBank/3", "three"}});
  std::string why;
  {
    testsupport::OutsideLock lock(dir / "prefs.db");
    engine::Prefs::SetStrings({{"SaveData", "level 6"}, {"SettingSound", "0"}});
    ASSERT_EQ(engine::Prefs::Waiting().size(), 2u);
    // Takes exact keys, then key beginnings, and puts the reason for a refusal in `why`. A refused
    // removal must not drop the waiting "level 6" either, or the newest progress would be gone
    // while the older value stayed on disk.
    EXPECT_FALSE(engine::Prefs::RemoveKeys({"SaveData", "SaveWord"}, {}, why));
    EXPECT_NE(why.find("locked"), std::string::npos) << why;
    EXPECT_EQ(engine::Prefs::GetString("SaveData"), "level 6") << "still waits, not removed";
    lock.Release();
    // This key was stored before the lock and does not wait, so the answer comes from the store.
    EXPECT_EQ(engine::Prefs::GetString("SaveWord"), "found") << "nothing removed while locked";
    // A key that was never set does not make the removal fail.
    EXPECT_TRUE(engine::Prefs::RemoveKeys({"SaveData", "SaveWord", "NeverSet"}, {"SaveBank/"}, why)) << why;
  }
  // StoreWaiting is not called in this test, yet "SettingSound" no longer waits, and "SaveData"
  // must not come back through a late retry.
  EXPECT_TRUE(engine::Prefs::Waiting().empty());
  engine::Prefs::Install(nullptr);
  PreferenceStore again(dir / "prefs.db");
  EXPECT_FALSE(again.HasKey("SaveData"));
  EXPECT_EQ(again.GetCopy("SaveData"), "") << "its second copy goes with it";
  EXPECT_FALSE(again.HasKey("SaveBank/3")) << "keys by their beginning";
  EXPECT_FALSE(again.HasKey("SaveBank/12"));
  EXPECT_EQ(again.GetCopy("SaveBank/3"), "");
  EXPECT_EQ(again.GetString("SaveBankLevels"), "[3,12]") << "a key only like the beginning stays";
  EXPECT_FALSE(again.HasKey("SaveWord"));
  EXPECT_EQ(again.GetString("SettingMusic"), "1");
  EXPECT_EQ(again.GetString("SettingSound"), "0") << "what else waited is stored";
}

TEST(Prefs, WhatStillWaitsAtCloseIsStoredThenOrKeptForTheNextStartOnTheSameFile) {
  TempDir dir;
  testsupport::LogCapture log;
  // Shortened from the 2000 put back at the end, as the closes below happen under a lock that does
  // not go away.
  engine::Prefs::SetCloseWait(50);
  {
    PreferenceStore store(dir / "prefs.db");
    engine::Prefs::Install(&store);
    // Destroyed before the store, being declared after it, but still held when Install(nullptr)
    // runs below.
    testsupport::OutsideLock lock(dir / "prefs.db");
    engine::Prefs::SetString("SaveWord", "found");
    ASSERT_EQ(engine::Prefs::Waiting().size(), 1u);
    engine::Prefs::Install(nullptr);  // closing while still locked
    EXPECT_TRUE(log.Mentions("could not store \"SaveWord\""));
  }
  // The next run on the same file stores it at its first retry.
  PreferenceStore store(dir / "prefs.db");
  engine::Prefs::Install(&store);
  // Answered from the kept value: the store itself has no "SaveWord" until StoreWaiting runs on
  // the next line.
  EXPECT_EQ(engine::Prefs::GetString("SaveWord"), "found");
  EXPECT_TRUE(engine::Prefs::StoreWaiting());
  EXPECT_EQ(store.GetString("SaveWord"), "found");
  // Another file never receives it.
  TempDir other;
  testsupport::OutsideLock lock(dir / "prefs.db");
  engine::Prefs::SetString("SaveWord", "second");
  PreferenceStore elsewhere(other / "prefs.db");
  // Switching straight to a store on another file drops what waited for the first one, so one
  // player's saves cannot end up in another folder.
  engine::Prefs::Install(&elsewhere);
  EXPECT_TRUE(engine::Prefs::Waiting().empty());
  EXPECT_FALSE(elsewhere.HasKey("SaveWord"));
  engine::Prefs::Install(nullptr);
  engine::Prefs::SetCloseWait(2000);
}

// Sets or clears an environment variable for one test, then restores it.
class EnvVar {
 public:
  // A null `value` clears the variable. The old value is copied at once, because setenv may
  // invalidate the pointer getenv gave. `name` is kept as a pointer and must outlive the object,
  // which string literals do.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which is not the same as set to "": the destructor
  // unsets it in the first case and restores "" in the second.
  std::optional<std::string> old_;
};

TEST(DataFolder, OverrideThenXdgThenHome) {
  TempDir dir;
  const std::string home = dir / "home";
  const std::string xdg = dir / "xdg";
  // Set for the whole test, so the fallback lands in the temporary folder and not in the real
  // home.
  EnvVar h("HOME", home.c_str());
  {
    EnvVar x("XDG_DATA_HOME", xdg.c_str());
    // A folder given by the caller wins over the environment, is used as it is with no name added,
    // and is created with its missing parents.
    EXPECT_EQ(engine::ResolveDataFolder(dir / "given/deep"), dir / "given/deep");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "given/deep"));
    EXPECT_EQ(engine::ResolveDataFolder(""), xdg + "/timask");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/timask"));
  }
  // Unset, empty and relative values are all ignored in favour of HOME. The cast gives the list
  // one element type; a bare nullptr beside string literals would not compile.
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    EnvVar x("XDG_DATA_HOME", xdgValue);
    EXPECT_EQ(engine::ResolveDataFolder(""), home + "/.local/share/timask");
  }
  EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/timask"));
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the file exists before the folder
  // is asked for beneath it.
  std::ofstream(dir / "blocker") << "x";
  try {
    engine::ResolveDataFolder(dir / "blocker/timask");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "blocker/timask"), std::string::npos) << e.what();
  }
}

// Names directly inside `folder`, hidden ones included. They are sorted because directory
// iteration has no fixed order.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "save.data";
  // A missing file is nullopt and not an error; an existing empty file, further down, is "".
  EXPECT_EQ(engine::ReadWholeFile(path), std::nullopt);
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once: four raw bytes and " data" make 9.
  const std::string binary("\x00\x01\xFF\x0B data", 9);
  engine::WriteFileAtomically(path, binary);
  EXPECT_EQ(engine::ReadWholeFile(path), binary);
  engine::WriteFileAtomically(path, "second");
  EXPECT_EQ(engine::ReadWholeFile(path), "second");
  engine::WriteFileAtomically(path, "");
  EXPECT_EQ(engine::ReadWholeFile(path), "");
  // Three writes, the first creating the file and two replacing it, leave a single entry behind.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.data"});
}

TEST(Files, ARemovedFileStaysRemovedAndAFileThatCannotGoIsNamed) {
  TempDir dir;
  const std::string path = dir / "save.data";
  engine::WriteFileAtomically(path, "day");
  // True means a file was removed, false that there was none; a removal that cannot be done
  // throws.
  EXPECT_TRUE(engine::RemoveFileDurably(path));
  EXPECT_EQ(engine::ReadWholeFile(path), std::nullopt);
  EXPECT_FALSE(engine::RemoveFileDurably(path)) << "no file: nothing to remove";
  const std::string inside = path + "/x";
  engine::WriteFileAtomically(path, "a file where a folder would be");
  try {
    // The parent of `inside` is a regular file. That must be reported and not taken for "no such
    // file", which would return false.
    engine::RemoveFileDurably(inside);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(inside), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine::ReadWholeFile(path), "a file where a folder would be");
}

TEST(Files, FailedWriteNamesThePathAndKeepsTheOldFile) {
  TempDir dir;
  // A non-empty folder where the file should go: the rename over it fails
  // after the temporary file was written.
  std::filesystem::create_directories(dir / "save.data/inside");
  try {
    engine::WriteFileAtomically(dir / "save.data", "new");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "save.data"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "save.data/inside"));
  // The temporary file has to be cleaned up on the failing path as well.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.data"});

  // Unlike ResolveDataFolder, writing a file does not create missing folders.
  EXPECT_THROW(engine::WriteFileAtomically(dir / "no-folder/save.data", "x"), std::runtime_error);
  EXPECT_THROW(engine::ReadWholeFile(dir / "save.data"), std::runtime_error);  // a folder is not a missing file
}

// A pipe or a device where a file should be is refused at once: nothing
// waits for a writer, nothing reads on without end.
TEST(Files, APipeOrADeviceIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string pipe = dir / "save.data";
  // No process ever opens this pipe for writing, so an ordinary open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero")}) {
    try {
      engine::ReadWholeFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// The profile stays its owner's; a level pack or the reminder list is
// written readable by all, as it always was.
TEST(Files, ANewFileGetsTheModeAsked) {
  TempDir dir;
  const auto perms = [](const std::string& p) {
    return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
  };
  using P = std::filesystem::perms;
  engine::WriteFileAtomically(dir / "save.data", "x");
  // With no mode given, a new file gets 0600: read and write for its owner, nothing for others.
  EXPECT_EQ(perms(dir / "save.data"), P::owner_read | P::owner_write);
  engine::WriteFileAtomically(dir / "levels.json", "{}", 0644);
  EXPECT_EQ(perms(dir / "levels.json"), P::owner_read | P::owner_write | P::group_read | P::others_read);
  EXPECT_EQ(engine::ReadWholeFile(dir / "levels.json"), "{}");
}

// The browser build copies the data folder to lasting storage whenever the
// listener hears of a write, so every way of saving must tell it, and only
// once what it wrote can be read back by a new reader.
TEST(DurableWrite, EveryWayOfSavingTellsTheListenerOnceItIsOnDisk) {
  TempDir dir;
  const std::string db = dir / "prefs.db";
  const std::string file = dir / "save.data";
  PreferenceStore store(db);
  struct Case {
    const char* what;
    std::function<void()> write;
    std::function<bool()> visible;  // what a new reader sees at the listener's call
  };
  // The cases share one store and run in this order: Quarantine drops the "SaveWord" that
  // SetStrings wrote, and is the first to add a damaged entry, hence the count of 1.
  const Case cases[] = {
      {"SetString", [&] { store.SetString("SaveData", "one"); },
       [&] { return PreferenceStore(db).GetString("SaveData") == "one"; }},
      {"SetStrings", [&] { store.SetStrings({{"SaveWord", "two"}, {"SaveData", "three"}}); },
       [&] { return PreferenceStore(db).GetString("SaveWord") == "two" && PreferenceStore(db).GetString("SaveData") == "three"; }},
      {"Quarantine", [&] { store.Quarantine("SaveWord", "damaged", "test"); },
       [&] { return !PreferenceStore(db).HasKey("SaveWord") && PreferenceStore(db).Damaged().size() == 1; }},
      {"WriteFileAtomically", [&] { engine::WriteFileAtomically(file, "profile"); },
       [&] { return engine::ReadWholeFile(file) == std::optional<std::string>("profile"); }},
  };
  for (const Case& c : cases) {
    int calls = 0;
    bool seen = false;
    engine::SetDurableWriteListener([&] {
      ++calls;
      // Runs inside the listener, while the save has not yet returned, and opens the file anew.
      // Work still uncommitted at that moment would be invisible and leave `seen` false.
      seen = c.visible();
    });
    c.write();
    // Cleared in each round, because the listener refers to `calls`, `seen` and `c`, which end
    // with it.
    engine::SetDurableWriteListener(nullptr);
    // One call per save and not per key: SetStrings writes two keys, and Quarantine both adds an
    // entry and drops a key, yet each tells the listener once.
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_TRUE(seen) << c.what << ": the listener was told before the write could be read back";
  }

  // A write that fails tells nobody.
  int calls = 0;
  engine::SetDurableWriteListener([&] { ++calls; });
  EXPECT_THROW(engine::WriteFileAtomically(dir / "no-folder/save.data", "x"), std::runtime_error);
  engine::SetDurableWriteListener(nullptr);
  EXPECT_EQ(calls, 0);
}

}  // namespace
