/*
 * Holds the schema as an ordered list of SQL scripts and brings a database up to the end of that
 * list. The stored version is the number of scripts already applied, so it is also the index of
 * the next one to run.
 */
#include "server/board/Schema.h"

#include <array>
#include <string_view>

namespace board {

namespace {

// Written in the SQL both databases understand: text ids, 64-bit integers,
// bytes as BYTEA (SQLite keeps them as they are given). Never edit one that
// has shipped: add the next.
constexpr std::array<std::string_view, 1> kMigrations = {
    R"sql(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  token_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL
);
CREATE TABLE submissions (
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  board TEXT NOT NULL,
  tape BYTEA NOT NULL,
  state TEXT NOT NULL,
  claimed_score BIGINT NOT NULL DEFAULT 0,
  score BIGINT NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL,
  finished_at BIGINT NOT NULL DEFAULT 0,
  lease_owner TEXT NOT NULL DEFAULT '',
  lease_until BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX submissions_waiting ON submissions (state, created_at);
CREATE TABLE best_scores (
  board TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  score BIGINT NOT NULL,
  submission_id TEXT NOT NULL REFERENCES submissions(id),
  achieved_at BIGINT NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE INDEX best_scores_ranked ON best_scores (board, score DESC, achieved_at);
)sql",
};

}  // namespace

int64_t Migrate(Connection& connection) {
  return connection.InTransaction([&] {
    // The lock comes before the version is read; otherwise two servers starting together could
    // both read the old version and run the same script twice.
    connection.LockSchema();
    connection.RunScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    auto rows = connection.Run("SELECT version FROM schema_version", {});
    int64_t version = rows.empty() ? 0 : rows.front().Int(0);
    // A new database gets its one row here, since the UPDATE below changes a row but does not add
    // one.
    if (rows.empty()) connection.Run("INSERT INTO schema_version (version) VALUES (0)", {});
    if (version > int64_t(kMigrations.size())) {
      throw DatabaseError("the database is at schema version " + std::to_string(version) +
                          ", newer than this server's " + std::to_string(kMigrations.size()));
    }
    // At version 0 this runs script 0 and ends at 1; at a version equal to the list's size it runs
    // nothing.
    for (; version < int64_t(kMigrations.size()); ++version) connection.RunScript(kMigrations[size_t(version)]);
    connection.Run("UPDATE schema_version SET version = $1", {version});
    return version;
  });
}

}  // namespace board
