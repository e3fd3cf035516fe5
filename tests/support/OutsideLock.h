#pragma once
// Another program holding a store file locked, as the sqlite3 tool does
// inside a transaction, until released or destroyed.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace testsupport {

class OutsideLock {
 public:
  explicit OutsideLock(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    Exec("BEGIN EXCLUSIVE");
  }
  ~OutsideLock() { sqlite3_close(db_); }
  OutsideLock(const OutsideLock&) = delete;
  OutsideLock& operator=(const OutsideLock&) = delete;
  void Release() { Exec("COMMIT"); }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_ = nullptr;
};

}  // namespace testsupport
