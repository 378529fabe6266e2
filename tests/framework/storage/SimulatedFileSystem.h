#pragma once
// An in-memory folder for the storages that can fail one chosen operation,
// stop every operation after a chosen one (a killed process), and list every
// state a power cut at the current moment could leave on disk.
//
// The power-cut model is deliberately harsh: a file's bytes survive only as
// they were at its last Sync (a file never synced comes back empty), and of
// the name changes made since the last SyncDirectory any subset may survive
// (applied in their order; a rename is all or nothing). Real file systems
// keep more; a sequence that survives this survives them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/storage/StorageFileSystem.h"

namespace testsupport {

class SimulatedFileSystem final : public StorageFileSystem {
 public:
  // ---- setting up and looking ----------------------------------------------

  // A file that is already on disk for good.
  void Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
  bool Has(const std::filesystem::path& path) const;
  std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) const;
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

  // ---- faults ----------------------------------------------------------------

  // Operations that change something (create, write, sync, close, rename,
  // remove, sync the folder) are numbered from 0 as they are called.
  int Operations() const { return operations_; }
  // What each numbered operation was, for messages.
  const std::vector<std::string>& Journal() const { return journal_; }
  // Operation n fails and does nothing; the ones after it work.
  void FailOperation(int n) { failAt_ = n; }
  // Every operation after n fails and does nothing, as if the process died.
  void KillAfter(int n) { killAfter_ = n; }

  // The folder as it stands, with its faults cleared: what the next run sees
  // after a kill.
  SimulatedFileSystem Restarted() const;
  // Every folder a power cut now could leave, faults cleared.
  std::vector<SimulatedFileSystem> PowerCutOutcomes() const;

  // ---- StorageFileSystem ---------------------------------------------------------

  bool Exists(const std::filesystem::path& path) override;
  FileResult ReadAll(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) override;
  FileResult Create(const std::filesystem::path& path, std::unique_ptr<WritableFile>& file) override;
  FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  FileResult Remove(const std::filesystem::path& path) override;
  FileResult SyncDirectory(const std::filesystem::path& folder) override;

 private:
  class File;
  struct Inode {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> durable;
  };
  // A name change since the folder was last synced: unlink the name from
  // `from` when it still points there, then link `to` to the inode.
  struct NameChange {
    std::string from;
    std::string to;
    int inode = 0;
  };

  // Counts an operation and says whether it may run.
  bool Allow(const std::string& what);
  void Apply(const NameChange& change, std::map<std::string, int>& names) const;

  std::map<int, Inode> inodes_;
  int nextInode_ = 1;
  std::map<std::string, int> names_;
  std::map<std::string, int> durableNames_;
  std::vector<NameChange> pending_;

  int operations_ = 0;
  int failAt_ = -1;
  int killAfter_ = -1;
  std::vector<std::string> journal_;
};

}  // namespace testsupport
