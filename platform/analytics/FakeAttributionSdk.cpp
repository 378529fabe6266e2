/*
 * Stores the arguments of each call and hands them back to the test. One mutex guards all the
 * records, so calls and queries may come from different threads.
 */
#include "platform/analytics/FakeAttributionSdk.h"

namespace platform {

void FakeAttributionSdk::Start(const AttributionConfig& config) {
  std::lock_guard lock(mutex_);
  starts_.push_back(config);
}

void FakeAttributionSdk::TrackEvent(std::string_view eventToken) {
  std::lock_guard lock(mutex_);
  // Makes an owned string, since the view may not outlive the call.
  tokens_.emplace_back(eventToken);
}

void FakeAttributionSdk::TrackAdRevenue(std::string_view source, std::string_view json) {
  std::lock_guard lock(mutex_);
  revenues_.push_back({std::string(source), std::string(json)});
}

void FakeAttributionSdk::ForgetUser() {
  std::lock_guard lock(mutex_);
  ++forgets_;
}

// Returns a copy made under the lock, which stays valid while other threads go on recording.
std::vector<AttributionConfig> FakeAttributionSdk::Starts() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

std::vector<std::string> FakeAttributionSdk::TrackedTokens() const {
  std::lock_guard lock(mutex_);
  return tokens_;
}

std::vector<FakeAttributionSdk::AdRevenue> FakeAttributionSdk::AdRevenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

int FakeAttributionSdk::ForgetCount() const {
  std::lock_guard lock(mutex_);
  return forgets_;
}

// Clears everything under one lock, so a concurrent call is recorded either wholly before or
// wholly after.
void FakeAttributionSdk::ClearCalls() {
  std::lock_guard lock(mutex_);
  starts_.clear();
  tokens_.clear();
  revenues_.clear();
  forgets_ = 0;
}

}  // namespace platform
