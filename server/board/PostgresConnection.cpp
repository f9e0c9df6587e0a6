/*
 * Runs the board's statements through libpqxx, turning its exceptions into DatabaseError. A
 * session pairs the connection with at most one open transaction; Begin creates that transaction,
 * Run and RunScript need it, and Commit or Rollback drops it. Parameters go out as text, and each
 * returned field is turned back into a Value by its column type.
 */
#include "server/board/PostgresConnection.h"

#include <charconv>
#include <pqxx/pqxx>

namespace board {

namespace {

// The object ids PostgreSQL gives these built-in types; they are the same in each database.
constexpr unsigned kByteaType = 17, kInt8Type = 20, kInt2Type = 21, kInt4Type = 23;

// The bytes 01 AB become the text \x01ab.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\\x";
  out.reserve(2 + bytes.size() * 2);
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw DatabaseError("a bytea value is not in hex form");
}

// The size must be even because the two-character prefix is followed by two digits a byte: \x01ab
// has 6 characters and yields 6 / 2 - 1 = 2 bytes.
std::string FromHex(std::string_view text) {
  if (!text.starts_with("\\x") || text.size() % 2 != 0) throw DatabaseError("a bytea value is not in hex form");
  std::string out;
  out.reserve(text.size() / 2 - 1);
  for (size_t i = 2; i < text.size(); i += 2) out += char(Nibble(text[i]) << 4 | Nibble(text[i + 1]));
  return out;
}

// A null comes back as an empty string, so a caller cannot tell the two apart. Types not listed
// here keep the server's text form.
Value FromField(const pqxx::field& field) {
  if (field.is_null()) return std::string();
  const std::string_view text(field.c_str(), field.size());
  switch (unsigned(field.type())) {
    case kByteaType:
      return Bytes{FromHex(text)};
    case kInt8Type:
    case kInt4Type:
    case kInt2Type: {
      int64_t n = 0;
      std::from_chars(text.data(), text.data() + text.size(), n);
      return n;
    }
    default:
      return std::string(text);
  }
}

}  // namespace

// The order of the members matters: the transaction refers to the connection, and being declared
// last it is destroyed first.
struct PostgresConnection::Session {
  explicit Session(const std::string& url) : connection(url) {}
  pqxx::work& Transaction() {
    if (!transaction) throw DatabaseError("a statement ran outside a transaction");
    return *transaction;
  }
  pqxx::connection connection;
  std::unique_ptr<pqxx::work> transaction;
};

PostgresConnection::PostgresConnection(const std::string& url) {
  try {
    session_ = std::make_unique<Session>(url);
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("cannot connect to the database: ") + e.what());
  }
}

PostgresConnection::~PostgresConnection() = default;

std::vector<Row> PostgresConnection::Run(std::string_view sql, const std::vector<Value>& parameters) {
  try {
    auto found = statements_.find(sql);
    // A text is prepared on its first use, as s0, s1 and so on. Prepared statements belong to the
    // database session and not to the transaction, so these names stay valid after a rollback.
    if (found == statements_.end()) {
      const std::string name = "s" + std::to_string(statements_.size());
      session_->connection.prepare(name, std::string(sql));
      found = statements_.emplace(std::string(sql), name).first;
    }
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const Value& value : parameters) {
      if (const auto* n = std::get_if<int64_t>(&value)) {
        texts.push_back(std::to_string(*n));
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        texts.push_back(*text);
      } else {
        texts.push_back(Hex(std::get<Bytes>(value).data));
      }
    }
    const pqxx::result result =
        session_->Transaction().exec_prepared(found->second, pqxx::prepare::make_dynamic_params(texts));
    std::vector<Row> rows;
    rows.reserve(result.size());
    for (const auto& source : result) {
      Row row;
      row.values.reserve(source.size());
      for (const auto& field : source) row.values.push_back(FromField(field));
      rows.push_back(std::move(row));
    }
    return rows;
  } catch (const DatabaseError&) {
    // Errors raised above, such as a missing transaction or a value not in hex form, keep their
    // own message.
    throw;
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("a statement failed: ") + e.what());
  }
}

void PostgresConnection::RunScript(std::string_view sql) {
  try {
    session_->Transaction().exec(std::string(sql));
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("a statement failed: ") + e.what());
  }
}

// Held to the end of the transaction: a second server starting at the same
// moment waits, then finds the migrations applied.
void PostgresConnection::LockSchema() { RunScript("SELECT pg_advisory_xact_lock(4242001)"); }

void PostgresConnection::Begin(Access) {
  try {
    // The new transaction is built before the pointer lets go of an old one, and libpqxx allows
    // one at a time on a connection, so the last must have been committed or rolled back by now.
    session_->transaction = std::make_unique<pqxx::work>(session_->connection);
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("cannot begin a transaction: ") + e.what());
  }
}

void PostgresConnection::Commit() {
  try {
    session_->transaction->commit();
    session_->transaction.reset();
  } catch (const std::exception& e) {
    // Dropped after a failure too, so that the connection can begin another.
    session_->transaction.reset();
    throw DatabaseError(std::string("cannot commit: ") + e.what());
  }
}

// Destroying a transaction that was not committed aborts it; with none open this does nothing.
void PostgresConnection::Rollback() { session_->transaction.reset(); }

}  // namespace board
