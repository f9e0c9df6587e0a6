/*
 * Gives typed access to result rows and picks the database behind a connection string by its
 * prefix. The accessors convert nothing: a missing column or another type throws DatabaseError,
 * which inside a transaction also rolls it back.
 */
#include "server/board/Database.h"

#include "server/board/PostgresConnection.h"
#include "server/board/SqliteConnection.h"

namespace board {

namespace {

// The reference points into the row, so it must not outlive it. NULL has no place in Value, and
// callers name the exact type they expect.
template <typename T>
const T& Get(const Row& row, size_t column, const char* what) {
  if (column >= row.values.size()) throw DatabaseError("a row has no column " + std::to_string(column));
  const T* value = std::get_if<T>(&row.values[column]);
  if (!value) throw DatabaseError("column " + std::to_string(column) + " is not " + what);
  return *value;
}

}  // namespace

int64_t Row::Int(size_t column) const { return Get<int64_t>(*this, column, "an integer"); }
const std::string& Row::Text(size_t column) const { return Get<std::string>(*this, column, "text"); }
const std::string& Row::Data(size_t column) const { return Get<Bytes>(*this, column, "bytes").data; }

bool IsPostgres(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<Connection> Connect(const std::string& database) {
  if (IsPostgres(database)) return std::make_unique<PostgresConnection>(database);
  return std::make_unique<SqliteConnection>(database);
}

}  // namespace board
