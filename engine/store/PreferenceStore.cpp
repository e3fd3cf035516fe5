/*
 * Stores text by key in an SQLite file, with second copies and set-aside damaged values in tables
 * of their own. Impl owns the connection and its prepared statements, which Connect makes and
 * Finalize drops. Each writing method first calls WritableAgain, which may replace the connection
 * and all statements, then commits and only then calls NotifyDurableWrite. Changes of several rows
 * run in one transaction that Rollback undoes on an error. A file that can only be read still
 * serves reads, while writes throw a StoreError.
 */
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/store/DurableWrite.h"
#include "engine/store/StoreFault.h"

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
  // Borrows the statement; its Stmt in Impl stays the owner and must outlive this object.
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

// The statements belong to db and are useless without it, so the two are always replaced together.
struct PreferenceStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  bool readOnly = false;  // the connection cannot write the file
  // A statement on a table that a read-only file lacks is null.
  Stmt set, get, has, begin, commit, rollback, keep, drop, damaged, setCopy, getCopy, dropCopy, dropPrefix,
      dropCopyPrefix;

  ~Impl() {
    // Explicit, because members are destroyed only after this body, and sqlite3_close refuses a
    // connection that still has statements.
    Finalize();
    if (db) sqlite3_close(db);
  }

  void Connect(sqlite3* connection);
  void Finalize();
  void WritableAgain();

  // The reason is SQLite's own code for the failed call (`rc`), or the
  // connection's last one.
  [[noreturn]] void Fail(const std::string& what, int rc = SQLITE_OK) const {
    // A success code says nothing about the failure, so the connection's last extended code is
    // used instead.
    if (db && (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)) rc = sqlite3_extended_errcode(db);
    const StoreFault fault = db ? FaultOfSqliteCode(rc) : StoreFault::Other;
    // A thrown error never carries the fault None; a code that maps to it is reported as Other.
    throw StoreError("preference store " + path + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "cannot open"),
                     fault == StoreFault::None ? StoreFault::Other : fault);
  }

  void Exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      // Copied before sqlite3_free releases SQLite's buffer.
      const std::string msg = err ? err : "unknown error";
      sqlite3_free(err);
      const StoreFault fault = FaultOfSqliteCode(sqlite3_extended_errcode(db));
      throw StoreError("preference store " + path + ": " + msg, fault == StoreFault::None ? StoreFault::Other : fault);
    }
  }

  // On a read-only file a statement that cannot be prepared comes back null, since its table may
  // be missing; on a writable file the same failure throws.
  Stmt Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(s);
      if (readOnly) return Stmt();
      Fail("cannot prepare statement", rc);
    }
    return Stmt(s);
  }

  // A write on a statement a read-only file could not prepare.
  sqlite3_stmt* Writing(const Stmt& s) const {
    if (!s) throw StoreError("preference store " + path + ": the file is read-only", StoreFault::ReadOnly);
    return s.get();
  }

  void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so text need not outlive the call. The size
    // is passed in bytes, so a zero byte inside does not end the value.
    if (sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail("cannot bind value");
  }

  // Only for statements that return no rows: a SQLITE_ROW counts as a failure here.
  void StepDone(sqlite3_stmt* s, const std::string& what) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Fail(what, rc);
  }

  // Serves both set and setCopy, which share the same parameters: key first, value second.
  void SetRow(const Stmt& statement, const std::string& key, const std::string& value) {
    Use s(Writing(statement));
    Bind(s.get(), 1, key);
    Bind(s.get(), 2, value);
    StepDone(s.get(), "cannot save key \"" + key + "\"");
  }

  // A missing table, a missing row and a stored empty value all give an empty string; HasKey tells
  // the last one apart for prefs.
  std::string ReadText(const Stmt& statement, const std::string& key) {
    if (!statement) return {};
    Use s(statement.get());
    Bind(s.get(), 1, key);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) Fail("cannot read a value", rc);
    // The text is fetched before its size, because the size must be that of the converted text.
    // Both are copied out before Use resets the statement, which ends the pointer's life.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    const int size = sqlite3_column_bytes(s.get(), 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
  }
};

PreferenceStore::PreferenceStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  sqlite3* db = nullptr;
  if (const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. Impl takes it so that Fail
    // can read its message and ~Impl closes it as the exception leaves.
    impl_->db = db;
    impl_->Fail("cannot open database", rc);
  }
  impl_->Connect(db);
}

// Takes ownership of the connection first, so that ~Impl closes it if a later step throws. The
// order matters: readOnly must be known before the tables are made and before Prepare decides
// whether a failure may pass.
void PreferenceStore::Impl::Connect(sqlite3* connection) {
  db = connection;
  sqlite3_extended_result_codes(db, 1);
  // Another connection's lock is waited for up to 2 seconds before a call fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // A rollback journal keeps the whole store in this one file whenever no
  // save is running, so copying the file is a complete backup; FULL syncs
  // journal and database before each commit returns.
  Exec("PRAGMA journal_mode=DELETE");
  Exec("PRAGMA synchronous=FULL");
  // SQLite opens a file it may not write read-only: the game still reads
  // what was saved, and its saves wait (a table a read-only file lacks
  // reads as empty).
  readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (!readOnly)
    Exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS damaged(id INTEGER PRIMARY KEY, key TEXT NOT NULL, text TEXT NOT NULL,"
        " reason TEXT NOT NULL, time TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS copies(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);");
  // Updates in place when the key exists, so saving a key twice leaves one row with the later
  // value.
  set = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  get = Prepare("SELECT value FROM prefs WHERE key = ?1");
  has = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
  // IMMEDIATE takes the write lock at the start, so a store locked by someone else fails here,
  // before any row has changed.
  begin = Prepare("BEGIN IMMEDIATE");
  commit = Prepare("COMMIT");
  rollback = Prepare("ROLLBACK");
  keep = Prepare(
      "INSERT INTO damaged(key, text, reason, time) VALUES(?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))");
  drop = Prepare("DELETE FROM prefs WHERE key = ?1");
  damaged = Prepare("SELECT key, text, reason, time FROM damaged ORDER BY id");
  setCopy = Prepare("INSERT INTO copies(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  getCopy = Prepare("SELECT value FROM copies WHERE key = ?1");
  dropCopy = Prepare("DELETE FROM copies WHERE key = ?1");
  // Compares the leading characters instead of using LIKE, where % and _ are wildcards: "lv_"
  // removes "lv_1" but not "lvx1". An empty prefix matches every key.
  dropPrefix = Prepare("DELETE FROM prefs WHERE substr(key, 1, length(?1)) = ?1");
  dropCopyPrefix = Prepare("DELETE FROM copies WHERE substr(key, 1, length(?1)) = ?1");
}

// Must run before the connection is closed; a new statement member has to be added here too.
void PreferenceStore::Impl::Finalize() {
  set.reset(); get.reset(); has.reset(); begin.reset(); commit.reset();
  rollback.reset(); keep.reset(); drop.reset(); damaged.reset(); setCopy.reset(); getCopy.reset();
  dropCopy.reset(); dropPrefix.reset(); dropCopyPrefix.reset();
}

void PreferenceStore::Impl::WritableAgain() {
  // A file opened read-only stays so for its connection; once the file can
  // be written (the folder made writable again) a new one takes its place.
  if (!readOnly) return;
  sqlite3* fresh = nullptr;
  // No CREATE flag, so a file that has gone missing is not replaced by an empty one. The old
  // connection stays in use until the new one is known to be writable.
  if (sqlite3_open_v2(path.c_str(), &fresh, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_db_readonly(fresh, "main") != 0) {
    sqlite3_close(fresh);
    return;
  }
  // Statements go before their connection, and db is cleared so that it never points at a closed
  // one.
  Finalize();
  sqlite3_close(db);
  db = nullptr;
  Connect(fresh);
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::SetLockWait(int milliseconds) { sqlite3_busy_timeout(impl_->db, milliseconds); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  // Comes before any statement is picked up, since a reconnection destroys the old ones.
  impl_->WritableAgain();
  // Outside an explicit transaction SQLite commits (and syncs) this one
  // statement before step returns.
  impl_->SetRow(impl_->set, key, value);
  NotifyDurableWrite();
}

void PreferenceStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  SetStrings(values, {});
}

// Values and copies share one transaction, so a crash or an error leaves either all of them saved
// or none.
void PreferenceStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values,
                                 const std::vector<std::pair<std::string, std::string>>& copies) {
  impl_->WritableAgain();
  {
    // The block resets the BEGIN statement before the rows are written. It stands outside the try,
    // as a failed BEGIN leaves nothing to roll back.
    Use b(impl_->Writing(impl_->begin));
    impl_->StepDone(b.get(), "cannot start saving several keys");
  }
  try {
    for (const auto& [key, value] : values) impl_->SetRow(impl_->set, key, value);
    for (const auto& [key, value] : copies) impl_->SetRow(impl_->setCopy, key, value);
    // If COMMIT fails, unwinding resets this statement before the handler runs Rollback.
    Use c(impl_->commit.get());
    impl_->StepDone(c.get(), "cannot commit saving several keys");
    NotifyDurableWrite();
  } catch (...) {
    Rollback();
    throw;
  }
}

// Removes exact keys and whole prefixes in one transaction. A key that does not exist is no error:
// its DELETE matches no row.
void PreferenceStore::RemoveKeys(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes) {
  impl_->WritableAgain();
  {
    Use b(impl_->Writing(impl_->begin));
    impl_->StepDone(b.get(), "cannot start removing keys");
  }
  try {
    // A key goes with its second copy, which would otherwise stand in for it.
    for (const std::string& key : keys)
      for (const Stmt* statement : {&impl_->drop, &impl_->dropCopy}) {
        Use d(impl_->Writing(*statement));
        impl_->Bind(d.get(), 1, key);
        impl_->StepDone(d.get(), "cannot remove key \"" + key + "\"");
      }
    for (const std::string& prefix : prefixes)
      for (const Stmt* statement : {&impl_->dropPrefix, &impl_->dropCopyPrefix}) {
        Use d(impl_->Writing(*statement));
        impl_->Bind(d.get(), 1, prefix);
        impl_->StepDone(d.get(), "cannot remove the keys \"" + prefix + "...\"");
      }
    Use c(impl_->commit.get());
    impl_->StepDone(c.get(), "cannot commit removing keys");
    NotifyDurableWrite();
  } catch (...) {
    Rollback();
    throw;
  }
}

// Reads prefs only; falling back to the second copy is left to the caller through GetCopy.
std::string PreferenceStore::GetString(const std::string& key) const { return impl_->ReadText(impl_->get, key); }

std::string PreferenceStore::GetCopy(const std::string& key) const { return impl_->ReadText(impl_->getCopy, key); }

// Returns an empty string for a sound file, otherwise the problems joined with "; ". SQLite's own
// errors come back as text too instead of being thrown, so a badly damaged file can still be
// described.
std::string PreferenceStore::QuickCheck() const {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(impl_->db, "PRAGMA quick_check", -1, &raw, nullptr);
  Stmt s(raw);
  if (rc != SQLITE_OK) return sqlite3_errmsg(impl_->db);
  std::string problems;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    const std::string line = text ? text : "";
    if (line == "ok") continue;
    if (!problems.empty()) problems += "; ";
    problems += line;
    if (problems.size() > 300) break;  // enough to name the damage
  }
  // SQLITE_ROW is let through because the break above leaves the loop with it; other codes mean
  // that the check itself failed.
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) return problems.empty() ? sqlite3_errmsg(impl_->db) : problems;
  return problems;
}

// Reads the file directly, without a query, so a caller can compare two results to notice that the
// database was written in between.
std::optional<uint32_t> PreferenceStore::ChangeCounter() const {
  const int fd = ::open(impl_->path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  unsigned char bytes[4];
  // Bytes 24-27 of a database file: the change counter, big-endian.
  const ssize_t got = ::pread(fd, bytes, sizeof bytes, 24);
  ::close(fd);
  // A file too short to hold the header, such as a new empty one, has no counter.
  if (got != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
  // Highest byte first: 00 00 01 02 gives 256 + 2 = 258.
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// True for a key whose value is empty, which GetString cannot tell from a missing one. A read-only
// file without the table has no keys.
bool PreferenceStore::HasKey(const std::string& key) const {
  if (!impl_->has) return false;
  Use s(impl_->has.get());
  impl_->Bind(s.get(), 1, key);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Fail("cannot read a value", rc);
  return rc == SQLITE_ROW;
}

// Nothing is left to do, as each writing method commits before it returns.
void PreferenceStore::Commit() {}

// Moves a value out of prefs into the damaged table in one transaction, so the text is never lost
// between the two steps nor present in both. The row in copies stays, so GetCopy can still return
// it.
void PreferenceStore::Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason) {
  impl_->WritableAgain();
  {
    Use b(impl_->Writing(impl_->begin));
    impl_->StepDone(b.get(), "cannot start setting a damaged value aside");
  }
  try {
    {
      Use k(impl_->Writing(impl_->keep));
      impl_->Bind(k.get(), 1, key);
      impl_->Bind(k.get(), 2, damagedText);
      impl_->Bind(k.get(), 3, reason);
      impl_->StepDone(k.get(), "cannot keep a damaged value");
    }
    {
      Use d(impl_->Writing(impl_->drop));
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
  // The result is ignored: callers are about to rethrow the first error, which a second one must
  // not replace.
  sqlite3_step(r.get());
}

// Lists the entries in the order they were set aside, since id grows with each insert. Without the
// table the list is empty.
std::vector<DamagedEntry> PreferenceStore::Damaged() const {
  std::vector<DamagedEntry> out;
  if (!impl_->damaged) return out;
  Use s(impl_->damaged.get());
  auto column = [&](int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s.get(), i))) : std::string();
  };
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) out.push_back({column(0), column(1), column(2), column(3)});
  if (rc != SQLITE_DONE) impl_->Fail("cannot read the damaged values", rc);
  return out;
}

const std::string& PreferenceStore::Path() const { return impl_->path; }

bool PreferenceStore::ReadOnly() const { return impl_->readOnly; }

// Also true when the store was writable all along, as WritableAgain then returns at once.
bool PreferenceStore::ReopenIfWritable() {
  impl_->WritableAgain();
  return !impl_->readOnly;
}

void PreferenceStore::SetRepair(StoreRepair repair) { repair_ = std::move(repair); }
const StoreRepair& PreferenceStore::Repair() const { return repair_; }

StoreFault FaultOfSqliteCode(int code) {
  // Extended codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR. One case therefore covers a whole family.
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return StoreFault::None;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:  // the file or its journal cannot be made in the folder
      return StoreFault::ReadOnly;
    case SQLITE_FULL:
      return StoreFault::Full;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreFault::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return StoreFault::Damaged;
    case SQLITE_IOERR:
      return StoreFault::Io;
    default:
      return StoreFault::Other;
  }
}

const char* FaultWords(StoreFault fault) {
  // No default, so that compilers can warn when a new StoreFault has no words; the return after
  // the switch covers values outside the enumeration.
  switch (fault) {
    case StoreFault::None: return "no fault";
    case StoreFault::ReadOnly: return "the data folder or the store file is read-only";
    case StoreFault::Full: return "the disk is full";
    case StoreFault::Locked: return "another program holds the store locked";
    case StoreFault::Damaged: return "the store file is damaged";
    case StoreFault::Io: return "the disk failed to read or write";
    case StoreFault::Other: return "the store failed";
  }
  return "the store failed";
}

}  // namespace engine
