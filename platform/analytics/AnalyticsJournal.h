#pragma once
// The file the desktop analytics stand-ins write: one JSON object per line,
// {"ts": seconds since 1970 (UTC), "sdk": "mobile", "event": name,
// "params": {...}}, appended and flushed line by line, so a crash loses at
// most the line being written and another program can follow the file.
//
// One shared journal serves the three stand-ins; a mutex keeps lines whole
// when events arrive from several threads. The file is "analytics.jsonl" in
// the app's data folder, looked up at each write (the data folder may be
// set after the first event). A file that cannot be opened or written logs
// one error naming it and the event is dropped; the game goes on, and the
// next event tries again (with another error only after a success).

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class AnalyticsJournal {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";

  // Writes to FileName in the data folder.
  AnalyticsJournal() = default;
  // Writes to file (tests).
  explicit AnalyticsJournal(std::filesystem::path file) : fixedFile_(std::move(file)) {}
  AnalyticsJournal(const AnalyticsJournal&) = delete;
  AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

  // The journal of the stand-ins.
  static AnalyticsJournal& Shared();

  // params is an object (or null for none); its keys keep their order. Returns whether the line was written.
  bool Append(std::string_view sdk, std::string_view event, nlohmann::ordered_json params);
  std::filesystem::path Path() const;

 private:
  bool OpenLocked(const std::filesystem::path& file);

  std::optional<std::filesystem::path> fixedFile_;
  mutable std::mutex mutex_;
  std::ofstream out_;
  std::filesystem::path openFile_;
  bool reportedFailure_ = false;
};

}  // namespace platform
