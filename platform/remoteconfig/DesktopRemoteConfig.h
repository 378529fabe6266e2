#pragma once
// The desktop stand-in for the remote-configuration service. A fetch reads
// "remote_config.json" from the data folder on a worker thread and reports
// back from that thread, as the phone services do.
//
// The file is one flat JSON object: {"BackgroundColor": "Dark", "Shop": "No"}.
// Texts are taken as they stand; numbers and bools are accepted and read as
// their text form (12 -> "12", 1.5 -> "1.5", true -> "true"), as a console
// that keeps every value as text would hand them out. Keys keep the file's
// order.
//
// - No file: the fetch fails with an info line; the defaults hold.
// - A malformed file (not JSON, not an object, a field holding null, an
//   array or an object): one error line naming the file and the field (or
//   the place of the syntax error), and the fetch fails.
//
// The object joins its worker threads when destroyed, so no fetch outlives
// it; a fetch asked for while it is being destroyed, or still held then,
// fails at once. It must not be destroyed from inside its own completion.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteValueStore.h"

namespace platform {

class DesktopRemoteConfig final : public RemoteConfigService {
 public:
  static constexpr std::string_view FileName = "remote_config.json";

  struct Options {
    // Empty: the engine's persistent data folder as it is when Fetch is
    // called; without an engine or a data folder every fetch fails.
    std::optional<std::filesystem::path> folder;
    // A fetch waits for DeliverHeld, so a run on a driven clock sees its
    // fetches complete on the same frame every time, whatever the threads'
    // timing.
    bool heldUntilDelivered = false;
  };

  DesktopRemoteConfig();
  // Reads from this folder.
  explicit DesktopRemoteConfig(std::filesystem::path folder);
  explicit DesktopRemoteConfig(Options options);
  ~DesktopRemoteConfig() override;
  DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
  DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

  void SetDefaults(RemoteDefaults defaults) override { store_.SetDefaults(std::move(defaults)); }
  void Fetch(FetchCompletion completion) override;
  bool Activate() override { return store_.Activate(); }

  // With heldUntilDelivered: reads every fetch waiting so far, each on its
  // worker thread, and returns once their completions have run.
  void DeliverHeld();
  std::vector<std::string> Keys() const override { return store_.Keys(); }
  RemoteConfigValue Value(std::string_view key) const override { return store_.Value(key); }

  // The values of a file's text; on a malformed text, nothing and the error
  // (naming fileName and the field) in *error.
  static std::optional<RemoteValues> Parse(std::string_view text, std::string_view fileName, std::string* error);

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  struct HeldFetch {
    std::filesystem::path file;
    FetchCompletion completion;
  };

  std::filesystem::path Folder() const;
  // Reads the file, stages what it holds and runs the completion.
  void RunFetch(const std::filesystem::path& file, const FetchCompletion& completion);
  // Starts a fetch's worker; the caller holds workersMutex_.
  void StartWorker(std::filesystem::path file, FetchCompletion completion);
  // Reads and parses the file; logs why when it cannot.
  static std::optional<RemoteValues> Load(const std::filesystem::path& file);
  void JoinFinishedWorkers();

  Options options_;
  RemoteValueStore store_;
  std::mutex workersMutex_;
  std::vector<Worker> workers_;
  std::vector<HeldFetch> held_;
  bool closing_ = false;
};

}  // namespace platform
