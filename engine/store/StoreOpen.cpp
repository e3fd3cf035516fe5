#include "engine/store/StoreOpen.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoreFault.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;

struct Damaged {
  std::string key, text, reason, time;
};

// What could still be read from a damaged file.
struct Salvage {
  Rows prefs, copies;
  std::vector<Damaged> damaged;
  std::vector<std::string> missed;  // keys whose values could not be read
};

std::string Column(sqlite3_stmt* s, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// Runs `sql` and hands each row to `row` until the end or the first error
// (a damaged page ends the walk; what came before it is kept).
template <class Row>
void Walk(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
  sqlite3_finalize(s);
}

// A key/value table read twice: along the table itself, then along its key
// index, each key missed by the first walk looked up on its own, so that a
// damaged page of one walk does not hide what the other still reaches.
void ReadTable(sqlite3* db, const std::string& table, Rows& out, std::vector<std::string>& missed) {
  Walk(db, ("SELECT key, value FROM " + table + " NOT INDEXED").c_str(),
       [&](sqlite3_stmt* s) { out.emplace(Column(s, 0), Column(s, 1)); });
  std::vector<std::string> keys;
  Walk(db, ("SELECT key FROM " + table + " ORDER BY key").c_str(), [&](sqlite3_stmt* s) { keys.push_back(Column(s, 0)); });
  sqlite3_stmt* one = nullptr;
  if (sqlite3_prepare_v2(db, ("SELECT value FROM " + table + " WHERE key = ?1").c_str(), -1, &one, nullptr) != SQLITE_OK)
    one = nullptr;
  for (const std::string& key : keys) {
    if (out.count(key)) continue;
    bool read = false;
    if (one) {
      sqlite3_bind_text(one, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(one) == SQLITE_ROW) {
        out.emplace(key, Column(one, 0));
        read = true;
      }
      sqlite3_reset(one);
    }
    if (!read) missed.push_back(key);
  }
  sqlite3_finalize(one);
}

Salvage ReadWhatCanBeRead(const std::string& path) {
  Salvage salvage;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    ReadTable(db, "prefs", salvage.prefs, salvage.missed);
    std::vector<std::string> copiesMissed;  // a lost copy costs nothing while its value is read
    ReadTable(db, "copies", salvage.copies, copiesMissed);
    Walk(db, "SELECT key, text, reason, time FROM damaged ORDER BY id", [&](sqlite3_stmt* s) {
      salvage.damaged.push_back({Column(s, 0), Column(s, 1), Column(s, 2), Column(s, 3)});
    });
  }
  sqlite3_close(db);
  return salvage;
}

void Exec(sqlite3* db, const char* sql, const std::string& path) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string msg = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    throw StoreError("preference store " + path + ": " + msg, FaultOfSqliteCode(sqlite3_extended_errcode(db)));
  }
}

void Insert(sqlite3* db, const char* sql, const std::vector<std::string>& fields, const std::string& path) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
    throw StoreError("preference store " + path + ": " + sqlite3_errmsg(db), StoreFault::Other);
  for (size_t i = 0; i < fields.size(); ++i)
    sqlite3_bind_text(s, static_cast<int>(i + 1), fields[i].data(), static_cast<int>(fields[i].size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE)
    throw StoreError("preference store " + path + ": " + sqlite3_errmsg(db), FaultOfSqliteCode(sqlite3_extended_errcode(db)));
}

// Writes the salvage into a fresh store file at `path` (its tables made by
// the store itself), in one transaction.
void WriteFresh(const std::string& path, const Salvage& salvage) {
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(path + "-journal", ec);
  { PreferenceStore make(path); }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw StoreError("preference store " + path + ": cannot open the fresh copy", StoreFault::Other);
  }
  try {
    Exec(db, "PRAGMA synchronous=FULL; BEGIN IMMEDIATE", path);
    for (const auto& [key, value] : salvage.prefs)
      Insert(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", {key, value}, path);
    for (const auto& [key, value] : salvage.copies)
      Insert(db, "INSERT INTO copies(key, value) VALUES(?1, ?2)", {key, value}, path);
    for (const Damaged& d : salvage.damaged)
      Insert(db, "INSERT INTO damaged(key, text, reason, time) VALUES(?1, ?2, ?3, ?4)", {d.key, d.text, d.reason, d.time}, path);
    Exec(db, "COMMIT", path);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

StoreFault FaultOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return StoreFault::Full;
    case EROFS:
    case EACCES:
    case EPERM:
      return StoreFault::ReadOnly;
    case EIO:
      return StoreFault::Io;
    default:
      return StoreFault::Other;
  }
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

void SyncFolder(const std::string& file) {
  const std::string folder = fs::path(file).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Any problem that opening or the quick check finds; empty when sound.
std::string ProblemOf(const std::string& path) {
  try {
    PreferenceStore store(path);
    return store.QuickCheck();
  } catch (const StoreError& e) {
    if (e.fault() == StoreFault::Damaged) return e.what();
    throw;
  }
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path) {
  const std::string problem = ProblemOf(path);
  if (problem.empty()) {
    auto store = std::make_unique<PreferenceStore>(path);
    if (store->ReadOnly())
      Log::Warning("the store " + path + " can only be read (" + FaultWords(StoreFault::ReadOnly) +
                   "); saves wait until it can be written");
    return store;
  }

  Log::Error("the store " + path + " is damaged (" + problem + "); rebuilding it from what can still be read");
  const Salvage salvage = ReadWhatCanBeRead(path);
  StoreRepair repair;
  repair.rebuilt = true;
  repair.problem = problem;
  repair.keysKept = salvage.prefs.size();
  repair.keysMissed = salvage.missed.size();
  repair.missedKeys = salvage.missed;
  const std::string fresh = path + ".rebuilt";
  const std::string aside = path + ".damaged-" + UtcStamp();
  try {
    WriteFresh(fresh, salvage);
    // The damaged file gets its second name before the rebuilt one takes
    // the first (one rename, which replaces it), so that a stop at any
    // moment leaves the store's name on one or the other, never on nothing.
    std::error_code ec;
    if (::link(path.c_str(), aside.c_str()) != 0) {
      fs::copy_file(path, aside, ec);
      if (ec) throw StoreError("cannot keep a copy of " + path + ": " + ec.message(), FaultOfErrno(ec.value()));
    }
    // A journal left beside the damaged file belongs to it, never to the
    // rebuilt one.
    if (fs::exists(path + "-journal", ec)) fs::rename(path + "-journal", aside + "-journal", ec);
    fs::rename(fresh, path, ec);
    if (ec) {
      fs::remove(aside, ec);
      throw StoreError("cannot put the rebuilt store in place of " + path + ": " + ec.message(), StoreFault::ReadOnly);
    }
    SyncFolder(path);
    repair.setAside = aside;
  } catch (const StoreError& e) {
    std::error_code ec;
    fs::remove(fresh, ec);
    fs::remove(fresh + "-journal", ec);
    Log::Error(std::string("could not rebuild the store: ") + e.what());
    // The damaged file is used as it is when it opens at all.
    auto store = std::make_unique<PreferenceStore>(path);
    repair.rebuilt = false;
    store->SetRepair(repair);
    return store;
  }
  Log::Warning("rebuilt the store " + path + ": " + std::to_string(repair.keysKept) + " values kept, " +
               std::to_string(repair.keysMissed) + " could not be read; the damaged file is " + aside);
  auto store = std::make_unique<PreferenceStore>(path);
  store->SetRepair(repair);
  return store;
}

}  // namespace engine
