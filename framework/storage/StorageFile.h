#pragma once
// StorageFile: the load and save sequences of a file-backed storage over the
// bytes of its file, with the backup ("-bak") and temporary ("-tmp")
// companions beside it.
//
// Save(path): the old file moves to the backup, the bytes go to the
// temporary file, which is synced to disk before it is moved over the path;
// the folder is synced before the backup is deleted. At every point the last
// saved content is on disk under the path or under the backup. A save that
// fails after creating the temporary file deletes it again. The temporary
// file is always made anew (StorageFileSystem::Create), so a stale one, a
// FIFO or a link planted under its name is replaced, never written through.
//
// Load(path): a backup without the file is moved back first. A file that
// cannot be read (missing bytes, damage) is not lost: the backup is tried,
// and each file that nothing could read is kept under "-corrupt" (then
// "-corrupt-2", ...) instead of being replaced by the next save. What is not
// a regular file (a FIFO, a link, a folder) is unreadable in the same way:
// the load never waits on it and never follows it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/storage/StorageFileSystem.h"

class StorageFile {
 public:
  // A longer file is not read at all.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // What handing one file's bytes to the serializer gave.
  struct ReadOutcome {
    enum class Status { Ok, OtherType, Failed };
    Status status = Status::Failed;
    std::string error;
    std::string where;
  };
  // Keeps the object when it answers Ok.
  using Reader = std::function<ReadOutcome(std::span<const std::uint8_t> bytes)>;

  // True when a file was read into the storage's object; false leaves the
  // storage to start empty (no file, another type, nothing readable).
  static bool Load(StorageFileSystem& files, const std::filesystem::path& path, std::string_view typeName,
                   const Reader& read);
  // False, after logging the path, the reason and the step, when a step failed.
  static bool Save(StorageFileSystem& files, const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  static std::filesystem::path BackupPath(const std::filesystem::path& path);
  static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};
