#pragma once
// The preference store: typed key/value pairs (32-bit int, float, string)
// kept in one SQLite file and written through on every set, so nothing is
// lost when the app is killed. Reads come from an in-memory copy loaded at
// Open. When the file cannot be opened the store logs why and carries on in
// memory only, so the game still runs (persistent() tells which). A damaged
// file is kept beside it as "<file>-corrupt" and a fresh one started, so one
// bad page costs the preferences once, not in every later run.
//
// A write the file refuses (another process holding it, a full disk) is
// logged and kept pending in memory; it is tried again before the next
// write and at Save, so nothing set is dropped while the store runs.
//
// A value is read back only with the type it was stored with; any other read
// gives the caller's default. Keys and values are arbitrary NUL-free UTF-8 and
// always reach SQLite as bound parameters. Main thread only, like the rest of
// the engine's scene-facing API.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  PrefsStore() = default;  // in memory until Open succeeds
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Creates the folder and the file when missing and loads what the file
  // holds. On failure logs an error naming the file and the cause and keeps
  // the values already in memory; returns whether the file is in use.
  // A damaged file is moved aside (logged as an error) and the store opens
  // a fresh, empty one.
  bool Open(const std::filesystem::path& file);
  // Lets go of the file after a last try at the pending writes; the values
  // stay available in memory.
  void Close();
  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes what is pending, then folds the write-ahead log into the main
  // file. Every set is already durable on its own unless it was refused.
  void Save();
  // Changes the file refused so far, waiting to be written.
  std::size_t pendingWrites() const { return pending_.size() + (pendingClear_ ? 1 : 0); }

 private:
  // The stored type tags; they are written to the file, so never renumber.
  enum class Type : int { Int = 1, Float = 2, String = 3 };
  using Value = std::variant<int, float, std::string>;
  enum class Connected { Ok, Damaged, Failed };

  void Store(std::string_view key, Value value);
  // Writes the pending changes in order; stops at the first refused one.
  void Flush();
  bool WriteThrough(std::string_view key, const Value& value);
  bool DeleteThrough(std::string_view key);
  bool ClearThrough();
  Connected Connect();
  Connected Check();
  bool MoveAside();
  bool Prepare();
  bool LoadRows();
  void ReportFailure(std::string_view what) const;
  void FinalizeStatements();

  std::map<std::string, Value, std::less<>> values_;
  // Refused changes by key: a value to write, or none for a delete.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool pendingClear_ = false;  // a refused DeleteAll, written before pending_
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace engine
