/*
 * Lends out connections: Borrow takes the one returned last or opens another, and the destructor
 * of Borrowed puts it back unless Discard emptied it.
 */
#include "server/board/ConnectionPool.h"

namespace board {

ConnectionPool::Borrowed::~Borrowed() {
  if (!connection_) return;
  std::lock_guard lock(pool_.mutex_);
  pool_.idle_.push_back(std::move(connection_));
}

ConnectionPool::Borrowed ConnectionPool::Borrow() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Borrowed(*this, std::move(connection));
    }
  }
  // Connecting happens outside the lock, so a slow connect does not hold up other threads.
  return Borrowed(*this, Connect(database_));
}

}  // namespace board
