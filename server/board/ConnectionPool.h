#pragma once
// Connections to the board's database, shared by the request threads: each
// request borrows one and gives it back when done. Connections are opened as
// needed, up to one per thread that asks at once, and one that failed is
// dropped instead of given back.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/board/Database.h"

namespace board {

class ConnectionPool {
 public:
  explicit ConnectionPool(std::string database) : database_(std::move(database)) {}

  class Borrowed {
   public:
    Borrowed(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Borrowed();
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    Connection& operator*() { return *connection_; }
    // Call when the connection failed: it is closed instead of reused.
    void Discard() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
  };

  Borrowed Borrow();
  const std::string& Database() const { return database_; }

 private:
  std::string database_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace board
