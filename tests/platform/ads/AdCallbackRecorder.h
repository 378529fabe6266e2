/*
 * Turns the calls an ad SDK makes into text, so that a test can compare a whole run of callbacks
 * with one expected list. Callbacks() builds the set of lambdas to hand to the SDK, and each
 * appends its line and the calling thread under one mutex. A test then reads copies of the lists,
 * and may clear them to look only at what comes next.
 */
#pragma once
// Records every ad SDK callback as one line ("rewardReceived(unit, coins, 2.5)")
// with the thread it arrived on; safe to fill from any thread.

#include <charconv>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace adtest {

class AdCallbackRecorder {
 public:
  // The lambdas capture this, so the recorder must outlive the SDK that keeps them.
  platform::AdSdkCallbacks Callbacks() {
    platform::AdSdkCallbacks c;
    c.initialised = [this](std::optional<bool> applicable) {
      // The test for an empty optional comes first, since the value may be read only when there is
      // one.
      Add("initialised(" + std::string(!applicable ? "none" : *applicable ? "true" : "false") + ")");
    };
    c.bannerLoaded = [this](const std::string& u, float h) { Add("bannerLoaded(" + u + ", " + Number(h) + ")"); };
    c.bannerFailed = [this](const std::string& u, const std::string& r) { Add("bannerFailed(" + u + ", " + r + ")"); };
    c.interstitialLoaded = [this](const std::string& u) { Add("interstitialLoaded(" + u + ")"); };
    c.interstitialFailed = [this](const std::string& u, const std::string& e) {
      Add("interstitialFailed(" + u + ", " + e + ")");
    };
    c.interstitialDismissed = [this](const std::string& u) { Add("interstitialDismissed(" + u + ")"); };
    c.interstitialExpired = [this](const std::string& u) { Add("interstitialExpired(" + u + ")"); };
    c.interstitialShown = [this](const std::string& u) { Add("interstitialShown(" + u + ")"); };
    c.interstitialClicked = [this](const std::string& u) { Add("interstitialClicked(" + u + ")"); };
    c.rewardedLoaded = [this](const std::string& u) { Add("rewardedLoaded(" + u + ")"); };
    c.rewardedFailedToLoad = [this](const std::string& u, const std::string& e) {
      Add("rewardedFailedToLoad(" + u + ", " + e + ")");
    };
    c.rewardedFailedToPlay = [this](const std::string& u, const std::string& e) {
      Add("rewardedFailedToPlay(" + u + ", " + e + ")");
    };
    c.rewardedShown = [this](const std::string& u) { Add("rewardedShown(" + u + ")"); };
    c.rewardedClosed = [this](const std::string& u) { Add("rewardedClosed(" + u + ")"); };
    c.rewardedExpired = [this](const std::string& u) { Add("rewardedExpired(" + u + ")"); };
    c.rewardedClicked = [this](const std::string& u) { Add("rewardedClicked(" + u + ")"); };
    c.rewardReceived = [this](const std::string& u, const std::string& l, float a) {
      Add("rewardReceived(" + u + ", " + l + ", " + Number(a) + ")");
    };
    // The JSON is kept apart from the line, which stays short enough to compare exactly. This
    // takes the lock itself instead of calling Add, so that all three lists grow in one step;
    // calling Add with the lock held would lock the same mutex twice.
    c.impressionTracked = [this](const std::string& u, const std::string& json) {
      std::lock_guard lock(mutex_);
      impressions_.push_back(json);
      lines_.push_back("impressionTracked(" + u + ")");
      threads_.push_back(std::this_thread::get_id());
    };
    return c;
  }

  // The readers return copies, because a callback may append from another thread once the lock is
  // gone.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> impressions() const {
    std::lock_guard lock(mutex_);
    return impressions_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  // The lists are emptied together, so that threads()[i] still belongs to lines()[i].
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    impressions_.clear();
    threads_.clear();
  }

 private:
  static std::string Number(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale: 50
    // gives "50" and 2.5 gives "2.5".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "?";
  }
  void Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    threads_.push_back(std::this_thread::get_id());
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> impressions_;
  std::vector<std::thread::id> threads_;
};

}  // namespace adtest
