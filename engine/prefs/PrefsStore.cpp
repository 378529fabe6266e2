/*
 * Keeps preferences in a map in memory and mirrors each change into an SQLite file. Reads are
 * answered from values_ alone; a change updates values_ first, then waits in pending_ or
 * pendingClear_ until Flush gets it into the file. A refused change stays queued and is tried
 * again at the next change, at Save or at Close. Open checks the file, moves a damaged one aside
 * and loads the rows; if it fails, db_ is null and the same calls work in memory only.
 */
#include "engine/prefs/PrefsStore.h"

#include <limits>
#include <string>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each value in the class it was bound
// with, which LoadRows compares with the type column. The primary key is what makes INSERT OR
// REPLACE overwrite a key's old row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

std::string Quoted(const std::filesystem::path& file) { return '\'' + file.string() + '\''; }

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // The length is passed, so the view needs no terminator, and SQLITE_TRANSIENT makes SQLite copy
  // the text before the call returns.
  return sqlite3_bind_text64(stmt, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its size because fetching may convert the value to UTF-8 and change
  // the byte count. The result is a copy, as SQLite's pointer dies with the next step or finalize.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Runs a statement that needs no parameters and whose rows, if any, are not needed.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Whether the last failure on `db` says the file itself is damaged.
bool SaysDamaged(sqlite3* db) {
  // The low byte is the primary code; extended codes add detail above it. For example 267 & 0xff
  // is 11, SQLITE_CORRUPT.
  const int code = sqlite3_errcode(db) & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& file) {
  // Must run before file_ changes: changes still queued belong to the earlier file, and Close
  // flushes and reports them under its name.
  Close();
  file_ = file;
  const std::filesystem::path folder = file.parent_path();
  // A bare file name has an empty parent path, and there is no folder to create.
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Debug::LogError("PlayerPrefs: cannot create the folder of " + Quoted(file) + ": " + error.message() +
                      "; keeping preferences in memory only");
      return false;
    }
  }
  Connected connected = Connect();
  if (connected == Connected::Damaged) {
    // The message belongs to the connection, so it is copied before Close releases it.
    const std::string cause = db_ ? sqlite3_errmsg(db_) : "damaged";
    Close();
    if (!MoveAside()) return false;
    Debug::LogError("PlayerPrefs: " + Quoted(file) + " is damaged (" + cause + "); kept as " +
                    Quoted(file.string() + "-corrupt") + ", starting with no preferences");
    // One retry, on the fresh file. If this fails too, even as damaged, the store stays in memory.
    connected = Connect();
  }
  if (connected != Connected::Ok) {
    // Reported before Close, while db_ still holds the error text.
    ReportFailure("cannot open");
    Close();
    return false;
  }
  return true;
}

PrefsStore::Connected PrefsStore::Connect() {
  // Judges by the connection's last error, so it has to be called before another SQLite call
  // replaces that error.
  const auto outcome = [this] { return db_ && SaysDamaged(db_) ? Connected::Damaged : Connected::Failed; };
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return outcome();
  // Short, so a file held by another process costs a frame, not a second,
  // per write; a refused write waits in memory for the next try.
  sqlite3_busy_timeout(db_, 100);
  // The journal mode is answered as a row; anything but "wal" means the
  // file system refused it, which costs speed, not safety.
  sqlite3_stmt* journal = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) != SQLITE_OK ||
      sqlite3_step(journal) != SQLITE_ROW) {
    sqlite3_finalize(journal);
    return outcome();
  }
  // Copied before the statement that owns the text is finalized.
  const std::string mode = ColumnText(journal, 0);
  sqlite3_finalize(journal);
  if (mode != "wal") {
    Debug::LogWarning("PlayerPrefs: " + Quoted(file_) + " runs in journal mode '" + mode + "', not WAL");
  }
  // Checked before the schema and the rows, so no preferences are loaded from a damaged file.
  if (const Connected checked = Check(); checked != Connected::Ok) return checked;
  // The order matters: Prepare needs the table to exist, and LoadRows runs a statement Prepare
  // made. With FULL, SQLite syncs the log at each commit, so a committed change outlasts a power
  // cut.
  if (!Exec(db_, "PRAGMA synchronous=FULL") || !Exec(db_, kSchema) || !Prepare() || !LoadRows()) return outcome();
  return Connected::Ok;
}

// A damaged page shows in the check, even one no read would reach today. A
// check that could not run (the file busy, a read error) is no proof of
// damage: the file is then left where it is.
PrefsStore::Connected PrefsStore::Check() {
  sqlite3_stmt* check = nullptr;
  Connected result = Connected::Failed;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    // A sound file answers with the single row "ok"; otherwise the first row already describes a
    // problem, so one step is enough.
    result = ColumnText(check, 0) == "ok" ? Connected::Ok : Connected::Damaged;
  } else if (SaysDamaged(db_)) {
    result = Connected::Damaged;
  }
  sqlite3_finalize(check);
  return result;
}

// Keeps the damaged file, and its log, beside the fresh one for whoever looks.
bool PrefsStore::MoveAside() {
  const std::string kept = file_.string() + "-corrupt";
  std::error_code error;
  // Replaces a file kept from earlier damage, so only the latest one remains.
  std::filesystem::rename(file_, kept, error);
  if (error) {
    Debug::LogError("PlayerPrefs: " + Quoted(file_) + " is damaged and cannot be moved aside: " + error.message() +
                    "; keeping preferences in memory only");
    return false;
  }
  std::error_code ignored;
  // A log left under the old name would sit beside the new database as if it were its own. There
  // may be no log, so errors are ignored; the -shm file is only an index that SQLite rebuilds.
  std::filesystem::rename(file_.string() + "-wal", kept + "-wal", ignored);
  std::filesystem::remove(file_.string() + "-shm", ignored);
  return true;
}

void PrefsStore::Close() {
  // The last try needs the prepared statements, so it comes before they are finalized. values_ is
  // left alone, and reads keep working after closing.
  if (db_ && pendingWrites() > 0) Flush();
  if (pendingWrites() > 0) {
    Debug::LogError("PlayerPrefs: " + std::to_string(pendingWrites()) + " preference change(s) never reached " +
                    Quoted(file_) + "; they are lost when the game ends");
  }
  pending_.clear();
  pendingClear_ = false;
  // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while
  // any of its statements exists.
  FinalizeStatements();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsStore::FinalizeStatements() {
  for (sqlite3_stmt** stmt : {&upsert_, &deleteKey_, &deleteAll_, &selectAll_}) {
    // Finalizing null does nothing, so this also cleans up after a Prepare that stopped halfway.
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

bool PrefsStore::Prepare() {
  return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                            SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &deleteKey_,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &selectAll_, nullptr) == SQLITE_OK;
}

bool PrefsStore::LoadRows() {
  // Rows are gathered apart from values_, so a read that fails midway leaves the preferences in
  // memory as they were.
  std::map<std::string, Value, std::less<>> loaded;
  sqlite3_reset(selectAll_);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    std::string key = ColumnText(selectAll_, 0);
    const auto type = static_cast<Type>(sqlite3_column_int(selectAll_, 1));
    const int stored = sqlite3_column_type(selectAll_, 2);
    // A row is accepted only if its type and stored value fit; accepted rows continue, and the
    // others fall through to the warning. The key is moved only on the accepting paths, so the
    // warning can still print it.
    if (type == Type::Int && stored == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(selectAll_, 2);
      // SQLite integers have 64 bits: 3000000000 does not fit an int and is skipped rather than
      // cut down.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        loaded[std::move(key)] = static_cast<int>(v);
        continue;
      }
    } else if (type == Type::Float && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      loaded[std::move(key)] = static_cast<float>(sqlite3_column_double(selectAll_, 2));
      continue;
    } else if (type == Type::Float && stored == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      loaded[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
      continue;
    } else if (type == Type::String) {
      // The stored class is not checked: SQLite renders a number as text, and NULL becomes an
      // empty string.
      loaded[std::move(key)] = ColumnText(selectAll_, 2);
      continue;
    }
    Debug::LogWarning("PlayerPrefs: skipping the unreadable entry '" + key + "' in " + Quoted(file_));
  }
  sqlite3_reset(selectAll_);
  // The loop also ends on an error, and only SQLITE_DONE means that the last row was read.
  if (step != SQLITE_DONE) return false;
  // The file is the truth once it opens: what was set in memory before is replaced.
  values_ = std::move(loaded);
  return true;
}

void PrefsStore::ReportFailure(std::string_view what) const {
  // SQLite hands out a connection even when opening fails, except when it cannot allocate one.
  const char* message = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Debug::LogError("PlayerPrefs: " + std::string(what) + " " + Quoted(file_) + ": " + message +
                  "; keeping preferences in memory only");
}

void PrefsStore::Store(std::string_view key, Value value) {
  // Queued before the value is moved into values_ below. A key has one entry, so a newer value
  // replaces a waiting one or a waiting delete.
  if (db_) pending_.insert_or_assign(std::string(key), value);
  auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Flush();
}

void PrefsStore::Flush() {
  if (!db_) return;
  // The clear goes first because queued entries are newer than it. If a, then DeleteAll, then b
  // were refused, only the clear and b are waiting; writing b first would lose it.
  if (pendingClear_) {
    if (!ClearThrough()) return;
    pendingClear_ = false;
  }
  while (!pending_.empty()) {
    const auto& [key, value] = *pending_.begin();
    // An entry without a value stands for a delete. The first failure ends the flush, and that
    // entry stays queued with the rest; key and value refer into the entry, so it is erased only
    // afterwards.
    if (!(value ? WriteThrough(key, *value) : DeleteThrough(key))) return;
    pending_.erase(pending_.begin());
  }
}

bool PrefsStore::WriteThrough(std::string_view key, const Value& value) {
  // SQLite refuses to bind to a statement that has been stepped and not reset.
  sqlite3_reset(upsert_);
  bool bound = BindText(upsert_, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    bound = bound && sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Int)) == SQLITE_OK &&
            sqlite3_bind_int(upsert_, 3, *i) == SQLITE_OK;
  } else if (const float* f = std::get_if<float>(&value)) {
    // Widening to double is exact, so LoadRows gets the same float back.
    bound = bound && sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Float)) == SQLITE_OK &&
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)) == SQLITE_OK;
  } else {
    bound = bound && sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::String)) == SQLITE_OK &&
            BindText(upsert_, 3, std::get<std::string>(value));
  }
  const bool written = bound && sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  // A reset keeps the bindings, so the copied key and text are released here.
  sqlite3_clear_bindings(upsert_);
  if (!written) {
    Debug::LogError("PlayerPrefs: cannot write the key '" + std::string(key) + "' to " + Quoted(file_) + ": " +
                    sqlite3_errmsg(db_) + "; kept to try again at the next save");
  }
  return written;
}

bool PrefsStore::DeleteThrough(std::string_view key) {
  sqlite3_reset(deleteKey_);
  // Deleting a key with no row also ends in SQLITE_DONE, as for a key whose write had not reached
  // the file.
  const bool deleted = BindText(deleteKey_, 1, key) && sqlite3_step(deleteKey_) == SQLITE_DONE;
  sqlite3_reset(deleteKey_);
  sqlite3_clear_bindings(deleteKey_);
  if (!deleted) {
    Debug::LogError("PlayerPrefs: cannot delete the key '" + std::string(key) + "' from " + Quoted(file_) + ": " +
                    sqlite3_errmsg(db_) + "; kept to try again at the next save");
  }
  return deleted;
}

bool PrefsStore::ClearThrough() {
  sqlite3_reset(deleteAll_);
  const bool deleted = sqlite3_step(deleteAll_) == SQLITE_DONE;
  sqlite3_reset(deleteAll_);
  if (!deleted) {
    Debug::LogError("PlayerPrefs: cannot clear " + Quoted(file_) + ": " + sqlite3_errmsg(db_) +
                    "; kept to try again at the next save");
  }
  return deleted;
}

void PrefsStore::SetInt(std::string_view key, int value) { Store(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto found = values_.find(key);
  // The type must match and nothing is converted: after SetInt("n", 3), GetFloat("n", 1.5f)
  // returns 1.5.
  const int* value = found != values_.end() ? std::get_if<int>(&found->second) : nullptr;
  return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto found = values_.find(key);
  const float* value = found != values_.end() ? std::get_if<float>(&found->second) : nullptr;
  return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = values_.find(key);
  const std::string* value = found != values_.end() ? std::get_if<std::string>(&found->second) : nullptr;
  return value ? *value : std::string(defaultValue);
}

// True for a value of any type, so a getter of another type may still return its default.
bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  if (!db_) return;
  // Takes the place of a write still waiting for this key, which then does not reach the file.
  pending_.insert_or_assign(std::string(key), std::nullopt);
  Flush();
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  // Older queued changes are void once the table is to be emptied; left here, they would be
  // written after the clear and come back.
  pending_.clear();
  pendingClear_ = true;
  Flush();
}

void PrefsStore::Save() {
  if (!db_) return;
  // Flushed first so that retried changes are in the log when the checkpoint copies it into the
  // database file and cuts it to zero length.
  Flush();
  const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy means another connection is reading; the log is folded in later.
  if (result != SQLITE_OK && result != SQLITE_BUSY) {
    Debug::LogError("PlayerPrefs: cannot checkpoint " + Quoted(file_) + ": " + sqlite3_errmsg(db_));
  }
}

}  // namespace engine
