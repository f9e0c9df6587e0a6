#pragma once
// The board's storage, one interface over two databases: SQLite (a single
// file, the default) and PostgreSQL (a server several boards can share).
// Both run the same SQL text: parameters are written $1, $2, ... which both
// accept, every statement is prepared once per connection and reused, and
// values travel as 64-bit integers, text or bytes.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace board {

// Bytes, kept apart from text so that each database stores them as bytes.
struct Bytes {
  std::string data;
};

using Value = std::variant<int64_t, std::string, Bytes>;

struct Row {
  std::vector<Value> values;

  int64_t Int(size_t column) const;
  const std::string& Text(size_t column) const;
  const std::string& Data(size_t column) const;
};

// Any failure of the database: lost connection, constraint, bad statement.
struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Connection {
 public:
  virtual ~Connection() = default;
  enum class Access { Read, Write };
  // Runs `work` in one transaction: committed when it returns, rolled back
  // when it throws (the exception goes on). Statements run only inside. A
  // reading transaction lets others read and write meanwhile.
  template <typename Work>
  auto InTransaction(Work&& work, Access access = Access::Write) {
    Begin(access);
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Commit();
      } else {
        auto result = work();
        Commit();
        return result;
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }
  // One prepared statement with its parameters; the rows it returns.
  virtual std::vector<Row> Run(std::string_view sql, const std::vector<Value>& parameters) = 0;
  // Statements without parameters, run as they are (the schema's).
  virtual void RunScript(std::string_view sql) = 0;
  // Serializes the schema's migrations across every server sharing the database.
  virtual void LockSchema() = 0;

 protected:
  virtual void Begin(Access access) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is
// the path of an SQLite file, created when missing.
std::unique_ptr<Connection> Connect(const std::string& database);
bool IsPostgres(const std::string& database);

}  // namespace board
