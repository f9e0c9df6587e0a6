#pragma once
// The board's tables, created and brought up to date when a server starts.
// Each migration is applied once, in order, in one transaction with the
// version it reaches, so a server that stops half-way leaves the database
// as it was, and servers starting together apply each migration once.
#include "server/board/Database.h"

namespace board {

// Applies the migrations the database lacks; returns the version it is at.
// Throws DatabaseError when the database is newer than this server.
int64_t Migrate(Connection& connection);

}  // namespace board
