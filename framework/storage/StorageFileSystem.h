#pragma once
// StorageFileSystem: the few file operations the storages make, behind an
// interface so that tests can fail any one of them or stop the sequence in
// the middle as a killed process or a power cut would.
//
// Every operation reports an error text instead of throwing. A write is
// durable only after Sync on the file, and a new name (create, rename,
// remove) only after SyncDirectory on its folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct FileResult {
  std::string error;  // empty on success

  explicit operator bool() const { return error.empty(); }
  static FileResult Ok() { return {}; }
  static FileResult Fail(std::string message) { return {std::move(message)}; }
};

class StorageFileSystem {
 public:
  class WritableFile {
   public:
    virtual ~WritableFile() = default;
    virtual FileResult Write(std::span<const std::uint8_t> bytes) = 0;
    virtual FileResult Sync() = 0;  // the bytes written so far reach the disk
    virtual FileResult Close() = 0;
  };

  virtual ~StorageFileSystem() = default;

  // True when anything stands under the name, a link (even a broken one) included.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // The whole file; a file longer than limit is an error, and so is anything
  // but a regular file under the name (a link, a FIFO, a folder): it is
  // neither followed nor waited on.
  virtual FileResult ReadAll(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) = 0;
  // A new, empty regular file for writing. A file, link or FIFO under the
  // name is removed first (a folder there is an error): a link is replaced,
  // never written through.
  virtual FileResult Create(const std::filesystem::path& path, std::unique_ptr<WritableFile>& file) = 0;
  // Replaces `to` when it exists; a link under either name is moved or
  // replaced itself.
  virtual FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // The name goes; a link goes, not what it names. No file is no error.
  virtual FileResult Remove(const std::filesystem::path& path) = 0;
  virtual FileResult SyncDirectory(const std::filesystem::path& folder) = 0;

  // The machine's own file system.
  static StorageFileSystem& Default();
};
