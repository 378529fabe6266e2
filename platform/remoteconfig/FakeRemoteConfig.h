#pragma once
// A remote-configuration service for tests: a fetch succeeds with the
// values of a map the test sets, or fails, and its completion comes back
// inline, from a worker thread (after an optional delay), or only when the
// test releases it. It counts fetches and activations and keeps the last
// defaults handed over.
//
// Worker threads are joined when the fake is destroyed (or by
// WaitForDeliveries), so no delivery outlives it.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteValueStore.h"

namespace platform {

class FakeRemoteConfig final : public RemoteConfigService {
 public:
  enum class Outcome { Succeed, Fail };
  enum class Delivery {
    Inline,        // inside Fetch, on the calling thread
    WorkerThread,  // on a thread of its own, after the delay
    Held,          // when the test calls DeliverHeld, on the test's thread
  };

  explicit FakeRemoteConfig(RemoteValues values = {});
  ~FakeRemoteConfig() override;
  FakeRemoteConfig(const FakeRemoteConfig&) = delete;
  FakeRemoteConfig& operator=(const FakeRemoteConfig&) = delete;

  // What later fetches find; a fetch takes its values when it completes.
  void SetValues(RemoteValues values);
  void SetOutcome(Outcome outcome);
  void SetDelivery(Delivery delivery, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  // Completes every held fetch now; returns how many there were.
  std::size_t DeliverHeld();
  // Joins every worker-thread delivery started so far.
  void WaitForDeliveries();

  int fetchCount() const;
  int activateCount() const;
  RemoteDefaults lastDefaults() const { return store_.Defaults(); }

  void SetDefaults(RemoteDefaults defaults) override { store_.SetDefaults(std::move(defaults)); }
  void Fetch(FetchCompletion completion) override;
  bool Activate() override;
  std::vector<std::string> Keys() const override { return store_.Keys(); }
  RemoteConfigValue Value(std::string_view key) const override { return store_.Value(key); }

 private:
  void Complete(const FetchCompletion& completion, Outcome outcome);

  mutable std::mutex mutex_;
  RemoteValues values_;
  Outcome outcome_ = Outcome::Succeed;
  Delivery delivery_ = Delivery::Inline;
  std::chrono::milliseconds delay_{0};
  std::vector<std::pair<FetchCompletion, Outcome>> held_;
  std::vector<std::thread> workers_;
  int fetchCount_ = 0;
  int activateCount_ = 0;
  RemoteValueStore store_;
};

}  // namespace platform
