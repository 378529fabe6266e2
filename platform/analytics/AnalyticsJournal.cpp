/*
 * Turns each analytics event into one line of JSON and appends it to a file that stays open
 * between events. Append builds the text before it takes the mutex, then under the lock asks Path
 * for the file, lets OpenLocked reuse or switch the stream, and writes.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace platform {

namespace {

double UtcSecondsNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsJournal& AnalyticsJournal::Shared() {
  static AnalyticsJournal journal;
  return journal;
}

// An empty result means there is nowhere to write, which Append counts as a failure.
std::filesystem::path AnalyticsJournal::Path() const {
  if (fixedFile_) return *fixedFile_;
  // Without an engine or a data folder there is nowhere to write: never the
  // working directory.
  engine::Engine* context = engine::Engine::TryGet();
  if (!context) return {};
  const std::filesystem::path& folder = context->application().persistentDataPath;
  if (folder.empty()) return {};
  return folder / FileName;
}

// The caller holds mutex_. openFile_ is set only after a successful open, so a failed one is tried
// again at the next call.
bool AnalyticsJournal::OpenLocked(const std::filesystem::path& file) {
  if (out_.is_open() && openFile_ == file) return true;
  out_.close();
  out_.clear();
  openFile_.clear();
  out_.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_) return false;
  openFile_ = file;
  return true;
}

bool AnalyticsJournal::Append(std::string_view sdk, std::string_view event, nlohmann::ordered_json params) {
  nlohmann::ordered_json line;
  line["ts"] = UtcSecondsNow();
  line["sdk"] = sdk;
  line["event"] = event;
  line["params"] = params.is_null() ? nlohmann::ordered_json::object() : std::move(params);
  // Invalid UTF-8 in an outside text is replaced, never thrown.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  std::lock_guard lock(mutex_);
  const std::filesystem::path file = Path();
  bool written = false;
  if (!file.empty() && OpenLocked(file)) {
    out_ << text << '\n';
    out_.flush();
    // Checked after the flush, so that an error in writing out the buffered text counts too.
    written = static_cast<bool>(out_);
    // A failed stream stays failed: reopen on the next event.
    if (!written) out_.close();
  }
  // Three failures, a success and another failure log two errors: at the first and the fifth
  // event.
  if (written) {
    reportedFailure_ = false;
  } else if (!reportedFailure_) {
    reportedFailure_ = true;
    engine::Debug::LogError("AnalyticsJournal: cannot write " +
                            (file.empty() ? std::string(FileName) + " (no data folder)" : file.string()) +
                            "; analytics events are dropped");
  }
  return written;
}

}  // namespace platform
