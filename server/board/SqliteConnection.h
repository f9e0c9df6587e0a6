#pragma once
// An SQLite file as the board's database: write-ahead logging so that readers
// never wait for the writer, and a busy wait for the one writer at a time.
#include <map>
#include <string>

#include "server/board/Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace board {

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<Row> Run(std::string_view sql, const std::vector<Value>& parameters) override;
  void RunScript(std::string_view sql) override;
  void LockSchema() override {}  // the transaction around the migrations holds the file's write lock

 protected:
  void Begin(Access access) override;
  void Commit() override;
  void Rollback() override;

 private:
  sqlite3_stmt* Prepared(std::string_view sql);
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace board
