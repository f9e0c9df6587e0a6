/*
 * Keeps players, submitted games and best scores in SQL over one borrowed connection. A submission
 * starts out pending or already rejected; ClaimNext puts a pending one under a lease, Finish
 * settles it and updates the best score in the same transaction, and Release hands unfinished
 * leases back. Claiming and finishing both ask for the pending state, so a settled submission is
 * not taken or judged again. Top and Around both list through Page, and the rank Around counts
 * holds only while both use the same order.
 */
#include "server/board/BoardStore.h"

#include <algorithm>

#include "server/board/Secrets.h"

namespace board {

namespace {

using Access = Connection::Access;

// Columns are read by position, so a SELECT feeding this must list them in the field order of
// Submission, with claimed_score before score.
Submission ToSubmission(const Row& row) {
  return Submission{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4),
                    row.Int(5),  row.Int(6),  row.Int(7),  row.Int(8)};
}

}  // namespace

NewPlayer BoardStore::CreatePlayer(const std::string& name, int64_t now) {
  // The token leaves only in the returned value. The table gets its digest, so a lost token cannot
  // be read back from the database.
  NewPlayer player{RandomHex(16), name, RandomHex(32)};
  const std::string digest = TokenDigest(player.token);
  // A taken name gets a short number; the odds of ten taken in a row are nil
  // until a name has tens of thousands of holders, and then longer numbers follow.
  for (int attempt = 0;; ++attempt) {
    // ON CONFLICT DO NOTHING turns a taken name into an empty result instead of an exception, so
    // no rows means another name must be tried. Each try is a transaction of its own.
    const bool added = db_.InTransaction([&] {
      return !db_.Run(
                     "INSERT INTO players (id, name, token_hash, created_at) VALUES ($1, $2, $3, $4) "
                     "ON CONFLICT DO NOTHING RETURNING id",
                     {player.id, player.name, digest, now})
                  .empty();
    });
    if (added) return player;
    // The suffix goes on the original name, not on the last try, so suffixes do not pile up.
    // Attempts 0 to 9 ask for the short form, later ones for the longer.
    player.name = name + " #" + RandomHex(attempt < 10 ? 2 : 4);
  }
}

std::optional<std::string> BoardStore::PlayerOfToken(const std::string& token) {
  // Only digests are stored, so the token given is digested the same way and matched against them.
  auto rows = db_.InTransaction(
      [&] { return db_.Run("SELECT id FROM players WHERE token_hash = $1", {TokenDigest(token)}); }, Access::Read);
  if (rows.empty()) return std::nullopt;
  return rows.front().Text(0);
}

std::string BoardStore::AddSubmission(const std::string& playerId, const std::string& board, const std::string& tape,
                                      int64_t now, const std::string& rejectedWhy) {
  const std::string id = RandomHex(16);
  // A reason decides the whole row: without one it is pending with finished_at 0, with one it is
  // rejected and finished at `now`, and ClaimNext passes it by. The tape goes in as Bytes because
  // TapeOf and ClaimNext read it back with Data, which refuses text.
  db_.InTransaction([&] {
    db_.Run(
        "INSERT INTO submissions (id, player_id, board, tape, state, reason, created_at, finished_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        {id, playerId, board, Bytes{tape}, rejectedWhy.empty() ? kPending : kRejected, rejectedWhy, now,
         rejectedWhy.empty() ? int64_t(0) : now});
  });
  return id;
}

std::optional<Submission> BoardStore::FindSubmission(const std::string& id) {
  auto rows = db_.InTransaction(
      [&] {
        return db_.Run(
            "SELECT id, player_id, board, state, reason, claimed_score, score, created_at, finished_at "
            "FROM submissions WHERE id = $1",
            {id});
      },
      Access::Read);
  if (rows.empty()) return std::nullopt;
  return ToSubmission(rows.front());
}

std::optional<std::string> BoardStore::TapeOf(const std::string& submissionId) {
  auto rows = db_.InTransaction([&] { return db_.Run("SELECT tape FROM submissions WHERE id = $1", {submissionId}); },
                                Access::Read);
  if (rows.empty()) return std::nullopt;
  return rows.front().Data(0);
}

std::optional<ClaimedGame> BoardStore::ClaimNext(const std::string& owner, int64_t now, int64_t leaseMs) {
  // The condition is checked again on the row itself: of two servers that
  // pick the same submission at once, the second finds it held and takes none.
  auto rows = db_.InTransaction([&] {
    // Claim and lease are one statement. With now 1000 and a lease of 60000, lease_until becomes
    // 61000; since the comparison is strict, another verifier can take the submission from 61001
    // on. Release and Finish write 0, which is below any real time. The id in the ordering settles
    // equal creation times.
    return db_.Run(
        "UPDATE submissions SET lease_owner = $1, lease_until = $2 "
        "WHERE id = (SELECT id FROM submissions WHERE state = 'pending' AND lease_until < $3 "
        "ORDER BY created_at, id LIMIT 1) AND state = 'pending' AND lease_until < $3 "
        "RETURNING id, board, tape",
        {owner, now + leaseMs, now});
  });
  if (rows.empty()) return std::nullopt;
  return ClaimedGame{rows.front().Text(0), rows.front().Text(1), rows.front().Data(2)};
}

bool BoardStore::Finish(const std::string& id, const std::string& owner, const Verdict& verdict, int64_t now) {
  return db_.InTransaction([&] {
    // The test is on the owner, not on lease_until: a verdict that comes after the lease ran out
    // still counts if nobody else has claimed the submission since. This needs each verifier to
    // use an owner name of its own. RETURNING gives the player and board for the score below.
    auto rows = db_.Run(
        "UPDATE submissions SET state = $2, score = $3, claimed_score = $4, reason = $5, finished_at = $6, "
        "lease_owner = '', lease_until = 0 "
        "WHERE id = $1 AND state = 'pending' AND lease_owner = $7 RETURNING player_id, board",
        {id, verdict.verified ? kVerified : kRejected, verdict.score, verdict.claimedScore, verdict.reason, now,
         owner});
    if (rows.empty()) return false;
    if (verdict.verified) {
      // One row per board and player. The strict comparison keeps the older row on a tie: a second
      // 500 leaves the first 500 with its earlier date, which ranks ahead of later equal scores.
      db_.Run(
          "INSERT INTO best_scores (board, player_id, score, submission_id, achieved_at) "
          "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, "
          "submission_id = excluded.submission_id, achieved_at = excluded.achieved_at "
          "WHERE excluded.score > best_scores.score",
          {rows.front().Text(1), rows.front().Text(0), verdict.score, id, now});
    }
    return true;
  });
}

void BoardStore::Release(const std::string& owner) {
  db_.InTransaction([&] {
    db_.Run("UPDATE submissions SET lease_owner = '', lease_until = 0 WHERE state = 'pending' AND lease_owner = $1",
            {owner});
  });
}

std::vector<BoardEntry> BoardStore::Page(const std::string& board, int64_t limit, int64_t offset) {
  auto rows = db_.InTransaction(
      [&] {
        // Equal scores go to the earlier date, then to the smaller player id. That makes the order
        // total, so pages at different offsets do not shuffle tied players.
        return db_.Run(
            "SELECT b.player_id, p.name, b.submission_id, b.score, b.achieved_at FROM best_scores b "
            "JOIN players p ON p.id = b.player_id WHERE b.board = $1 "
            "ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT $2 OFFSET $3",
            {board, limit, offset});
      },
      Access::Read);
  std::vector<BoardEntry> entries;
  entries.reserve(rows.size());
  for (const Row& row : rows) {
    // The size is read before the new entry goes in: at offset 20 the third row gets 20 + 2 + 1 =
    // 23. Tied scores still get different ranks.
    entries.push_back(BoardEntry{offset + int64_t(entries.size()) + 1, row.Text(0), row.Text(1), row.Text(2),
                                 row.Int(3), row.Int(4)});
  }
  return entries;
}

std::vector<BoardEntry> BoardStore::Top(const std::string& board, int64_t limit) { return Page(board, limit, 0); }

std::vector<BoardEntry> BoardStore::Around(const std::string& board, const std::string& playerId, int64_t limit) {
  // The player's rank: everyone ahead in the order the board is listed in.
  const std::optional<int64_t> ahead = db_.InTransaction(
      [&]() -> std::optional<int64_t> {
        auto mine = db_.Run("SELECT score, achieved_at FROM best_scores WHERE board = $1 AND player_id = $2",
                            {board, playerId});
        if (mine.empty()) return std::nullopt;
        const int64_t score = mine.front().Int(0), at = mine.front().Int(1);
        // This condition is Page's ORDER BY written out as "comes before me". Change the two
        // together, or the window will be centred on the wrong rank.
        return db_
            .Run(
                "SELECT COUNT(*) FROM best_scores WHERE board = $1 AND (score > $2 OR (score = $2 AND "
                "(achieved_at < $3 OR (achieved_at = $3 AND player_id < $4))))",
                {board, score, at, playerId})
            .front()
            .Int(0);
      },
      Access::Read);
  if (!ahead) return {};
  // Half the window goes above the player. With 10 ahead and limit 5 the offset is 10 - 2 = 8,
  // giving ranks 9 to 13 with the player at 11. Near the top the offset stops at 0, and the extra
  // rows come from below.
  return Page(board, limit, std::max<int64_t>(0, *ahead - (limit - 1) / 2));
}

int64_t BoardStore::CountInState(const char* state) {
  auto rows = db_.InTransaction(
      [&] { return db_.Run("SELECT COUNT(*) FROM submissions WHERE state = $1", {std::string(state)}); }, Access::Read);
  // COUNT without grouping returns one row even when nothing matches, so front() has a row to
  // read.
  return rows.front().Int(0);
}

}  // namespace board
