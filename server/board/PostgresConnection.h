#pragma once
// A PostgreSQL database as the board's: several boards may share one.
// Parameters travel as text (bytes in PostgreSQL's hex form), so the server
// infers each parameter's type from the statement, as SQLite does.
#include <map>
#include <memory>
#include <string>

#include "server/board/Database.h"

namespace board {

class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;

  std::vector<Row> Run(std::string_view sql, const std::vector<Value>& parameters) override;
  void RunScript(std::string_view sql) override;
  void LockSchema() override;

 protected:
  void Begin(Access access) override;
  void Commit() override;
  void Rollback() override;

 private:
  struct Session;  // the library's connection and the transaction under way
  std::unique_ptr<Session> session_;
  std::map<std::string, std::string, std::less<>> statements_;  // text -> prepared name
};

}  // namespace board
