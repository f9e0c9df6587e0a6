#include "server/board/SqliteConnection.h"

#include <sqlite3.h>

namespace board {

SqliteConnection::SqliteConnection(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually leaves a handle even when opening fails; it carries the message, so that is
    // copied before the handle is closed.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("cannot open the database " + path + ": " + why);
  }
  sqlite3_busy_timeout(db_, 10000);
  // Foreign keys are enforced per connection, and the setting has no effect inside a transaction,
  // so it is made here.
  RunScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection() {
  // SQLite refuses to close a handle that still has unfinalized statements.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& what) const { throw DatabaseError(what + ": " + sqlite3_errmsg(db_)); }

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
  if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  // Only the first statement of the text is compiled; several at once need RunScript.
  if (sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    Fail("cannot prepare a statement");
  }
  statements_.emplace(std::string(sql), statement);
  return statement;
}

std::vector<Row> SqliteConnection::Run(std::string_view sql, const std::vector<Value>& parameters) {
  sqlite3_stmt* statement = Prepared(sql);
  sqlite3_reset(statement);
  // A reset keeps the old bindings, and those may point into the parameters of an earlier call.
  // Once cleared, a parameter the caller leaves out is null.
  sqlite3_clear_bindings(statement);
  for (size_t i = 0; i < parameters.size(); ++i) {
    // $1 is the first parameter wherever it appears in the text.
    const std::string name = "$" + std::to_string(i + 1);
    const int at = sqlite3_bind_parameter_index(statement, name.c_str());
    if (at == 0) throw DatabaseError("a statement has no parameter " + name);
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<int64_t>(&parameters[i])) {
      rc = sqlite3_bind_int64(statement, at, *n);
    } else if (const auto* text = std::get_if<std::string>(&parameters[i])) {
      // SQLITE_STATIC makes no copy: the caller's parameters must stay unchanged until the last
      // step, which they outlive here because the rows are gathered before returning.
      rc = sqlite3_bind_text64(statement, at, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      const std::string& bytes = std::get<Bytes>(parameters[i]).data;
      rc = sqlite3_bind_blob64(statement, at, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
    if (rc != SQLITE_OK) Fail("cannot bind " + name);
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      sqlite3_reset(statement);
      Fail("a statement failed");
    }
    Row row;
    const int columns = sqlite3_column_count(statement);
    row.values.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
          row.values.emplace_back(int64_t(sqlite3_column_int64(statement, c)));
          break;
        case SQLITE_BLOB: {
          const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
          // An empty blob comes back as a null pointer with size 0.
          row.values.emplace_back(Bytes{std::string(data ? data : "", size_t(sqlite3_column_bytes(statement, c)))});
          break;
        }
        case SQLITE_NULL:
          row.values.emplace_back(std::string());
          break;
        default: {
          // Fetched before its size is asked for, because a floating-point value is converted to
          // text by this call.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          row.values.emplace_back(std::string(text ? text : "", size_t(sqlite3_column_bytes(statement, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(statement);
  return rows;
}

void SqliteConnection::RunScript(std::string_view sql) {
  char* error = nullptr;
  // The copy supplies the terminating zero that sqlite3_exec needs.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("a statement failed: " + why);
  }
}

// A writer takes the write lock at once (IMMEDIATE), so two writers wait at
// the start (within the busy timeout) instead of failing half-way; readers
// read a snapshot and never wait.
void SqliteConnection::Begin(Access access) { RunScript(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN"); }
void SqliteConnection::Commit() { RunScript("COMMIT"); }
void SqliteConnection::Rollback() {
  // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail. The
  // result is ignored, so this does not throw.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace board
