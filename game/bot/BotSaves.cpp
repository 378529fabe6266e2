/*
 * Reads saved values straight from the data folder and hands each back as an optional, empty when
 * a step of the read fails. SavedGold unpacks the binary data file, while SavedText and SavedInt
 * go through ReadEntry, which opens the preference database afresh for one row and closes it
 * again. Nothing is kept between calls, so a caller that is waiting for a save can simply ask
 * again.
 */
#include "game/bot/BotSaves.h"

#include <sqlite3.h>

#include <variant>

#include "engine/core/FileBytes.h"
#include "framework/storage/AbstractDataStorage.h"
#include "framework/storage/BinarySerializer.h"

namespace {

// The preference store's row types (engine/prefs/PrefsStore.cpp).
constexpr int kIntType = 1;
constexpr int kStringType = 3;

struct Entry {
  int type = -1;
  int stored = SQLITE_NULL;
  std::string text;
  long long number = 0;
};

// One row of the preference file, read only: the game keeps the file open
// and writes through, so a reader sees every committed write.
std::optional<Entry> ReadEntry(const std::filesystem::path& folder, std::string_view key) {
  const std::filesystem::path file = folder / BotSaves::kPrefsFile;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<Entry> entry;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // If a writer holds the lock, SQLite retries for about 100 ms before it gives up; the entry
    // then counts as missing.
    sqlite3_busy_timeout(db, 100);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW) {
      Entry row;
      row.type = sqlite3_column_int(select, 0);
      row.stored = sqlite3_column_type(select, 1);
      if (row.stored == SQLITE_INTEGER) row.number = sqlite3_column_int64(select, 1);
      if (row.stored == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // The text is copied, as SQLite's pointer is no longer valid once the statement is
        // finalized. The byte count is asked after the text, so it belongs to the UTF-8 form.
        row.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
      }
      entry = std::move(row);
    }
    sqlite3_finalize(select);
  }
  // SQLite can hand out a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return entry;
}

}  // namespace

std::optional<double> BotSaves::SavedGold(const std::filesystem::path& folder) {
  const engine::FileBytes file = engine::ReadFileBytes(folder / BinaryDataStorage::FileName, kMaxFileBytes);
  if (!file.ok()) return std::nullopt;
  const auto read = BinarySerializer().Deserialize(file.bytes);
  if (read.status != DeserializeResult<ObjectDictionary>::Status::Ok) return std::nullopt;
  const BoxedValue* gold = read.value.Find(AbstractDataStorage::KeyGold);
  const auto* secured = gold ? std::get_if<SecuredDouble>(gold) : nullptr;
  if (!secured) return std::nullopt;
  return secured->Value();
}

std::optional<std::string> BotSaves::SavedText(const std::filesystem::path& folder, std::string_view key) {
  const std::optional<Entry> entry = ReadEntry(folder, key);
  // The row's own type mark and SQLite's storage class must both say text.
  if (!entry || entry->type != kStringType || entry->stored != SQLITE_TEXT) return std::nullopt;
  return entry->text;
}

std::optional<int> BotSaves::SavedInt(const std::filesystem::path& folder, std::string_view key) {
  const std::optional<Entry> entry = ReadEntry(folder, key);
  if (!entry || entry->type != kIntType || entry->stored != SQLITE_INTEGER) return std::nullopt;
  return static_cast<int>(entry->number);
}
