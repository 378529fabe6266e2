/*
 * Loads and saves one file through three names: the path, a "-bak" backup and a "-tmp" temporary.
 * Save moves the old file to the backup, writes the temporary, renames it to the path and deletes
 * the backup last, so an interrupted save leaves the old content under one of the names. Load
 * relies on that order: a missing path sends it to the backup, and so does an unreadable one.
 * Unreadable files are renamed aside rather than deleted.
 */
#include "framework/storage/StorageFile.h"

#include <memory>
#include <optional>
#include <vector>

#include "foundation/logging/Logger.h"

namespace {

constexpr std::string_view kTag = "DataStorage";
constexpr int kMaxCorruptCopies = 1000;

using Status = StorageFile::ReadOutcome::Status;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  // Appends to the file name without a separator, so "settings.dat" gives "settings.dat-bak" in
  // the same folder.
  result += std::string(suffix);
  return result;
}

// A file that cannot be read, or exceeds the size limit, counts as Failed just like damaged
// content, and the reader is not called.
StorageFile::ReadOutcome ReadOne(StorageFileSystem& files, const std::filesystem::path& file,
                                 const StorageFile::Reader& read) {
  std::vector<std::uint8_t> bytes;
  if (const FileResult result = files.ReadAll(file, StorageFile::kMaxFileBytes, bytes); !result) {
    return {Status::Failed, result.error, {}};
  }
  return read(bytes);
}

void LogUnreadable(const std::filesystem::path& file, std::string_view typeName, const StorageFile::ReadOutcome& r) {
  Logger::Error(kTag, "Exception deserialize {0} as {1}: {2} {3}", file.string(), typeName, r.error, r.where);
}

// Moves an unreadable file to the first free "-corrupt" name beside the path.
std::optional<std::filesystem::path> KeepCorrupt(StorageFileSystem& files, const std::filesystem::path& file,
                                                 const std::filesystem::path& path) {
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    // Names follow the path even when the file is the backup: "-corrupt" first, then "-corrupt-2"
    // up to "-corrupt-1000".
    const std::filesystem::path target = WithSuffix(path, n == 1 ? "-corrupt" : "-corrupt-" + std::to_string(n));
    // A rename replaces its target, so this test keeps earlier copies from being overwritten.
    if (files.Exists(target)) continue;
    if (const FileResult moved = files.Rename(file, target); !moved) {
      Logger::Error(kTag, "Cannot keep the unreadable {0}: {1}", file.string(), moved.error);
      return std::nullopt;
    }
    return target;
  }
  Logger::Error(kTag, "Cannot keep the unreadable {0}: every -corrupt name is taken", file.string());
  return std::nullopt;
}

std::string NameOf(const std::optional<std::filesystem::path>& kept, const std::filesystem::path& file) {
  return kept ? kept->string() : file.string() + " (left in place)";
}

}  // namespace

std::filesystem::path StorageFile::BackupPath(const std::filesystem::path& path) { return WithSuffix(path, "-bak"); }
std::filesystem::path StorageFile::TemporaryPath(const std::filesystem::path& path) {
  return WithSuffix(path, "-tmp");
}

bool StorageFile::Load(StorageFileSystem& files, const std::filesystem::path& path, std::string_view typeName,
                       const Reader& read) {
  const std::filesystem::path backup = BackupPath(path);
  std::filesystem::path source = path;
  if (!files.Exists(path)) {
    if (!files.Exists(backup)) return false;
    Logger::Error(kTag, "Recover {0} from {1}", path.string(), backup.string());
    if (const FileResult moved = files.Rename(backup, path); !moved) {
      Logger::Error(kTag, "Cannot move {0} back: {1}", backup.string(), moved.error);
      source = backup;  // read it where it is
    }
  }

  const ReadOutcome main = ReadOne(files, source, read);
  if (main.status == Status::Ok) return true;
  // Well-formed content of another type is not damage: the file stays in place, and the backup is
  // not tried.
  if (main.status == Status::OtherType) return false;
  LogUnreadable(source, typeName, main);
  // The path is missing and the backup could not be moved, so there is no second copy to try.
  if (source == backup) {
    const auto kept = KeepCorrupt(files, backup, path);
    Logger::Error(kTag, "Nothing could read {0}; it is kept as {1} and the game starts with fresh data",
                  path.string(), NameOf(kept, backup));
    return false;
  }

  if (files.Exists(backup)) {
    const ReadOutcome fallback = ReadOne(files, backup, read);
    if (fallback.status == Status::Ok) {
      // The damaged file moves aside and the backup takes its place, so the
      // next save backs up good content.
      const auto kept = KeepCorrupt(files, path, path);
      // Only once the damaged file is aside may the backup take the path, since the rename would
      // otherwise destroy it.
      if (kept) {
        if (const FileResult moved = files.Rename(backup, path); !moved) {
          Logger::Error(kTag, "Cannot move {0} back: {1}", backup.string(), moved.error);
        }
      }
      Logger::Error(kTag, "Recover {0} from {1}; the unreadable file is kept as {2}", path.string(), backup.string(),
                    NameOf(kept, path));
      // True even if a move failed, because the reader has already accepted the backup's content.
      return true;
    }
    LogUnreadable(backup, typeName, fallback);
    // The backup is moved first, so with no earlier copies it becomes "-corrupt" and the main file
    // "-corrupt-2".
    const auto keptBackup = KeepCorrupt(files, backup, path);
    Logger::Error(kTag, "The backup {0} could not be read either; it is kept as {1}", backup.string(),
                  NameOf(keptBackup, backup));
  }
  const auto kept = KeepCorrupt(files, path, path);
  Logger::Error(kTag, "Nothing could read {0}; it is kept as {1} and the game starts with fresh data", path.string(),
                NameOf(kept, path));
  return false;
}

bool StorageFile::Save(StorageFileSystem& files, const std::filesystem::path& path,
                       std::span<const std::uint8_t> bytes) {
  const std::filesystem::path backup = BackupPath(path);
  const std::filesystem::path temporary = TemporaryPath(path);
  const auto fail = [&path](const FileResult& result, std::string_view step) {
    Logger::Error(kTag, "Saving {0} error {1} {2}", path.string(), result.error, "while " + std::string(step));
    return false;
  };

  if (files.Exists(path)) {
    // An old backup is deleted only while the path exists. With the path missing, the backup may
    // be the last good copy and stays until the new file is in place.
    if (files.Exists(backup)) {
      if (const FileResult r = files.Remove(backup); !r) return fail(r, "deleting the old backup");
    }
    if (const FileResult r = files.Rename(path, backup); !r) return fail(r, "moving the file to the backup");
  }

  std::unique_ptr<StorageFileSystem::WritableFile> file;
  if (const FileResult r = files.Create(temporary, file); !r) return fail(r, "creating the temporary file");
  // From here a failure leaves no temporary file behind: the last saved
  // content is under the path or the backup, and a half-written copy is litter.
  const auto failWithTemporary = [&](const FileResult& result, std::string_view step) {
    fail(result, step);
    if (const FileResult removed = files.Remove(temporary); !removed) {
      Logger::Error(kTag, "Cannot delete the temporary file {0}: {1}", temporary.string(), removed.error);
    }
    return false;
  };
  FileResult written = file->Write(bytes);
  // Content must reach the disk before the rename, or a crash could leave the path naming an
  // incomplete file.
  if (written) written = file->Sync();
  const FileResult closed = file->Close();  // also after a failed write
  if (!written) return failWithTemporary(written, "writing the temporary file");
  if (!closed) return failWithTemporary(closed, "closing the temporary file");

  if (const FileResult r = files.Rename(temporary, path); !r) {
    return failWithTemporary(r, "moving the temporary file to the path");
  }
  // The new name must be on disk before the backup, the last good copy, goes.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // The temporary name is gone by now, so plain fail is enough. The backup stays, and the new
  // content is already under the path although the result is false.
  if (const FileResult r = files.SyncDirectory(folder); !r) return fail(r, "syncing the folder");
  if (files.Exists(backup)) {
    if (const FileResult r = files.Remove(backup); !r) return fail(r, "deleting the backup");
  }
  return true;
}
