/*
 * Keeps a folder in memory as maps: paths lead to inode numbers, and inode numbers to two copies
 * of the bytes, the current one and the one fixed at the last file sync. Every create, write,
 * sync, close, rename and remove first asks Allow, which numbers the call and decides whether it
 * fails. Name changes take effect at once and also wait in a queue until the folder is synced.
 * PowerCutOutcomes replays subsets of that queue over the durable names, while Restarted carries
 * the current state over whole. Open files write into the inode table of the object that created
 * them, so that object must outlive them.
 */
#include "tests/framework/storage/SimulatedFileSystem.h"

#include <algorithm>

namespace testsupport {

// Remembers the inode number rather than the path, so a handle goes on writing to the same content
// after its name is renamed or removed. Entries are never erased from the inode table, which keeps
// that number valid.
class SimulatedFileSystem::File final : public StorageFileSystem::WritableFile {
 public:
  File(SimulatedFileSystem& files, int inode, std::string name) : files_(files), inode_(inode), name_(std::move(name)) {}

  FileResult Write(std::span<const std::uint8_t> bytes) override {
    if (!files_.Allow("write " + name_)) return FileResult::Fail("write failed");
    std::vector<std::uint8_t>& content = files_.inodes_[inode_].bytes;
    // Only the current bytes grow here; a power cut before the next Sync loses what was appended.
    content.insert(content.end(), bytes.begin(), bytes.end());
    return FileResult::Ok();
  }
  FileResult Sync() override {
    if (!files_.Allow("sync " + name_)) return FileResult::Fail("sync failed");
    Inode& inode = files_.inodes_[inode_];
    // The whole content is copied, so a truncation done by Create becomes durable here too.
    inode.durable = inode.bytes;
    return FileResult::Ok();
  }
  FileResult Close() override {
    // Closing does not make bytes durable; it is only a numbered point at which a fault can
    // strike.
    if (!files_.Allow("close " + name_)) return FileResult::Fail("close failed");
    return FileResult::Ok();
  }

 private:
  SimulatedFileSystem& files_;
  int inode_;
  std::string name_;
};

void SimulatedFileSystem::Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const int inode = nextInode_++;
  inodes_[inode] = {bytes, bytes};
  names_[path.string()] = inode;
  durableNames_[path.string()] = inode;
}

bool SimulatedFileSystem::Has(const std::filesystem::path& path) const { return names_.contains(path.string()); }

std::vector<std::uint8_t> SimulatedFileSystem::Bytes(const std::filesystem::path& path) const {
  const auto it = names_.find(path.string());
  // A missing file and an empty one both give an empty vector; Has tells them apart.
  return it == names_.end() ? std::vector<std::uint8_t>{} : inodes_.at(it->second).bytes;
}

std::vector<std::string> SimulatedFileSystem::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, inode] : names_) names.push_back(std::filesystem::path(name).filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool SimulatedFileSystem::Allow(const std::string& what) {
  const int n = operations_++;
  journal_.push_back(what);
  // KillAfter(2) lets operations 0, 1 and 2 run and fails 3 onwards, while FailOperation(2) fails
  // number 2 alone. Refused calls are numbered and journaled too. The default of -1 disables both,
  // as n starts at 0.
  if (killAfter_ >= 0 && n > killAfter_) return false;
  return n != failAt_;
}

void SimulatedFileSystem::Apply(const NameChange& change, std::map<std::string, int>& names) const {
  if (!change.from.empty()) {
    const auto it = names.find(change.from);
    // The inode check matters when earlier changes were left out of the subset. Say durable "tmp"
    // is inode 1, then it is removed, created again as inode 2 and renamed to "data": if only the
    // rename survives, "data" gets inode 2 and "tmp" must stay on inode 1.
    if (it != names.end() && it->second == change.inode) names.erase(it);
  }
  if (!change.to.empty()) names[change.to] = change.inode;
}

SimulatedFileSystem SimulatedFileSystem::Restarted() const {
  SimulatedFileSystem next;
  next.nextInode_ = nextInode_;
  next.names_ = names_;
  // A killed process loses nothing already written, so the current names and bytes become the
  // durable ones, synced or not.
  next.durableNames_ = names_;
  for (const auto& [id, inode] : inodes_) next.inodes_[id] = {inode.bytes, inode.bytes};
  return next;
}

std::vector<SimulatedFileSystem> SimulatedFileSystem::PowerCutOutcomes() const {
  std::vector<SimulatedFileSystem> outcomes;
  const std::size_t count = pending_.size();
  // Each bit of the mask keeps or drops one pending change: three changes give 8 outcomes, and
  // mask 5 applies changes 0 and 2. Every further unsynced change doubles the list, so sync the
  // folder often enough to keep the count small.
  for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << count); ++mask) {
    SimulatedFileSystem next;
    next.nextInode_ = nextInode_;
    next.names_ = durableNames_;
    for (std::size_t i = 0; i < count; ++i) {
      if (mask & (std::uint64_t{1} << i)) Apply(pending_[i], next.names_);
    }
    next.durableNames_ = next.names_;
    for (const auto& [id, inode] : inodes_) next.inodes_[id] = {inode.durable, inode.durable};
    outcomes.push_back(std::move(next));
  }
  return outcomes;
}

bool SimulatedFileSystem::Exists(const std::filesystem::path& path) { return Has(path); }

FileResult SimulatedFileSystem::ReadAll(const std::filesystem::path& path, std::size_t limit,
                                        std::vector<std::uint8_t>& bytes) {
  const auto it = names_.find(path.string());
  if (it == names_.end()) return FileResult::Fail("no such file " + path.string());
  bytes = inodes_[it->second].bytes;
  // A file of exactly limit bytes is accepted. A larger one leaves the output empty, whereas a
  // missing file leaves it as the caller passed it.
  if (bytes.size() > limit) {
    bytes.clear();
    return FileResult::Fail("too large");
  }
  return FileResult::Ok();
}

FileResult SimulatedFileSystem::Create(const std::filesystem::path& path, std::unique_ptr<WritableFile>& file) {
  const std::string name = path.string();
  if (!Allow("create " + path.filename().string())) return FileResult::Fail("create failed");
  const auto it = names_.find(name);
  int inode = 0;
  if (it != names_.end()) {
    inode = it->second;
    inodes_[inode].bytes.clear();  // truncated; the durable bytes stay until a sync
  } else {
    inode = nextInode_++;
    inodes_[inode] = {};
    names_[name] = inode;
    // The new name is pending as well, so syncing the file alone does not save it: the outcome
    // with no changes applied lacks the name.
    pending_.push_back({"", name, inode});
  }
  file = std::make_unique<File>(*this, inode, path.filename().string());
  return FileResult::Ok();
}

FileResult SimulatedFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!Allow("rename " + from.filename().string() + " to " + to.filename().string())) {
    return FileResult::Fail("rename failed");
  }
  const auto it = names_.find(from.string());
  if (it == names_.end()) return FileResult::Fail("no such file " + from.string());
  const int inode = it->second;
  names_.erase(it);
  // An existing target is replaced; its old inode stays in the table, so durable names can still
  // lead to it.
  names_[to.string()] = inode;
  pending_.push_back({from.string(), to.string(), inode});
  return FileResult::Ok();
}

FileResult SimulatedFileSystem::Remove(const std::filesystem::path& path) {
  if (!Allow("remove " + path.filename().string())) return FileResult::Fail("remove failed");
  const auto it = names_.find(path.string());
  // Removing an absent file succeeds and queues nothing, though it has used up an operation
  // number.
  if (it == names_.end()) return FileResult::Ok();
  pending_.push_back({path.string(), "", it->second});
  names_.erase(it);
  return FileResult::Ok();
}

FileResult SimulatedFileSystem::SyncDirectory(const std::filesystem::path&) {
  if (!Allow("sync the folder")) return FileResult::Fail("folder sync failed");
  // The folder argument is ignored, so names in all folders become durable together. File bytes do
  // not: a file that was never synced keeps its name but comes back empty.
  durableNames_ = names_;
  pending_.clear();
  return FileResult::Ok();
}

}  // namespace testsupport
