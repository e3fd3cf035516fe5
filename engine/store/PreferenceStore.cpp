#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/store/DurableWrite.h"

namespace engine {
namespace {

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Resets a cached statement on every exit path so it never holds a read
// lock or stale bindings between calls.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace

struct PreferenceStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  Stmt set, get, has, begin, commit, rollback, keep, drop, damaged;

  ~Impl() {
    set.reset(); get.reset(); has.reset(); begin.reset(); commit.reset();
    rollback.reset(); keep.reset(); drop.reset(); damaged.reset();
    if (db) sqlite3_close(db);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("preference store " + path + ": " + what + ": " +
                             (db ? sqlite3_errmsg(db) : "cannot open"));
  }

  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string msg = err ? err : "unknown error";
      sqlite3_free(err);
      throw std::runtime_error("preference store " + path + ": " + msg);
    }
  }

  Stmt Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Fail("cannot prepare statement");
    return Stmt(s);
  }

  void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    if (sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail("cannot bind value");
  }

  void StepDone(sqlite3_stmt* s, const std::string& what) {
    if (sqlite3_step(s) != SQLITE_DONE) Fail(what);
  }
};

PreferenceStore::PreferenceStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  if (sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    impl_->Fail("cannot open database");
  sqlite3_extended_result_codes(impl_->db, 1);
  sqlite3_busy_timeout(impl_->db, 2000);
  // A rollback journal keeps the whole store in this one file whenever no
  // save is running, so copying the file is a complete backup; FULL syncs
  // journal and database before each commit returns.
  impl_->Exec("PRAGMA journal_mode=DELETE");
  impl_->Exec("PRAGMA synchronous=FULL");
  impl_->Exec(
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS damaged(id INTEGER PRIMARY KEY, key TEXT NOT NULL, text TEXT NOT NULL,"
      " reason TEXT NOT NULL, time TEXT NOT NULL);");
  impl_->set = impl_->Prepare(
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  impl_->get = impl_->Prepare("SELECT value FROM prefs WHERE key = ?1");
  impl_->has = impl_->Prepare("SELECT 1 FROM prefs WHERE key = ?1");
  impl_->begin = impl_->Prepare("BEGIN IMMEDIATE");
  impl_->commit = impl_->Prepare("COMMIT");
  impl_->rollback = impl_->Prepare("ROLLBACK");
  impl_->keep = impl_->Prepare(
      "INSERT INTO damaged(key, text, reason, time) VALUES(?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))");
  impl_->drop = impl_->Prepare("DELETE FROM prefs WHERE key = ?1");
  impl_->damaged = impl_->Prepare("SELECT key, text, reason, time FROM damaged ORDER BY id");
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::SetLockWait(int milliseconds) { sqlite3_busy_timeout(impl_->db, milliseconds); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  // Outside an explicit transaction SQLite commits (and syncs) this one
  // statement before step returns.
  Use s(impl_->set.get());
  impl_->Bind(s.get(), 1, key);
  impl_->Bind(s.get(), 2, value);
  impl_->StepDone(s.get(), "cannot save key \"" + key + "\"");
  NotifyDurableWrite();
}

void PreferenceStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  {
    Use b(impl_->begin.get());
    impl_->StepDone(b.get(), "cannot start saving several keys");
  }
  try {
    for (const auto& [key, value] : values) {
      Use s(impl_->set.get());
      impl_->Bind(s.get(), 1, key);
      impl_->Bind(s.get(), 2, value);
      impl_->StepDone(s.get(), "cannot save key \"" + key + "\"");
    }
    Use c(impl_->commit.get());
    impl_->StepDone(c.get(), "cannot commit saving several keys");
    NotifyDurableWrite();
  } catch (...) {
    Rollback();
    throw;
  }
}

std::string PreferenceStore::GetString(const std::string& key) const {
  Use s(impl_->get.get());
  impl_->Bind(s.get(), 1, key);
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) impl_->Fail("cannot read a value");
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
  const int size = sqlite3_column_bytes(s.get(), 0);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool PreferenceStore::HasKey(const std::string& key) const {
  Use s(impl_->has.get());
  impl_->Bind(s.get(), 1, key);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Fail("cannot read a value");
  return rc == SQLITE_ROW;
}

void PreferenceStore::Commit() {}

void PreferenceStore::Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason) {
  {
    Use b(impl_->begin.get());
    impl_->StepDone(b.get(), "cannot start setting a damaged value aside");
  }
  try {
    {
      Use k(impl_->keep.get());
      impl_->Bind(k.get(), 1, key);
      impl_->Bind(k.get(), 2, damagedText);
      impl_->Bind(k.get(), 3, reason);
      impl_->StepDone(k.get(), "cannot keep a damaged value");
    }
    {
      Use d(impl_->drop.get());
      impl_->Bind(d.get(), 1, key);
      impl_->StepDone(d.get(), "cannot remove a damaged value");
    }
    Use c(impl_->commit.get());
    impl_->StepDone(c.get(), "cannot commit setting a damaged value aside");
    NotifyDurableWrite();
  } catch (...) {
    Rollback();
    throw;
  }
}

void PreferenceStore::Rollback() {
  // A failed COMMIT may already have ended the transaction.
  if (sqlite3_get_autocommit(impl_->db)) return;
  Use r(impl_->rollback.get());
  sqlite3_step(r.get());
}

std::vector<DamagedEntry> PreferenceStore::Damaged() const {
  std::vector<DamagedEntry> out;
  Use s(impl_->damaged.get());
  auto column = [&](int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s.get(), i))) : std::string();
  };
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) out.push_back({column(0), column(1), column(2), column(3)});
  if (rc != SQLITE_DONE) impl_->Fail("cannot read the damaged values");
  return out;
}

const std::string& PreferenceStore::Path() const { return impl_->path; }

}  // namespace engine
