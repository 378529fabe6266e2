/*
 * Serves configuration values from a JSON file. Fetch settles the path on the calling thread; a
 * worker then loads and parses the file, stages the result in store_ and runs the completion.
 * Staged values stay out of Keys and Value until Activate. With heldUntilDelivered a fetch is
 * queued instead, and DeliverHeld runs it. workersMutex_ guards workers_, held_ and closing_; no
 * thread holds it while running a completion, because a completion may call Fetch again.
 */
#include "platform/remoteconfig/DesktopRemoteConfig.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace platform {

namespace {

constexpr std::string_view Tag = "DesktopRemoteConfig: ";

template <class Number>
std::string NumberText(Number value) {
  // The shortest form of a double needs at most 24 characters and a 64-bit integer at most 20, so
  // the buffer cannot run out. to_chars writes no terminator, hence the explicit end pointer
  // below.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// The text form of a field's value, or nothing for a kind the file may not hold.
std::optional<std::string> FieldText(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
      return NumberText(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return NumberText(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return NumberText(value.get<double>());
    // Null, arrays and objects end here, and the empty result makes Parse reject the whole file.
    default:
      return std::nullopt;
  }
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig() = default;

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path folder)
    : DesktopRemoteConfig(Options{std::move(folder), false}) {}

DesktopRemoteConfig::DesktopRemoteConfig(Options options) : options_(std::move(options)) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  std::vector<Worker> workers;
  std::vector<HeldFetch> held;
  {
    // Setting closing_ and emptying both lists under one lock leaves a concurrent Fetch two
    // outcomes: its entry is in the swapped lists, or it sees closing_ and fails.
    std::lock_guard lock(workersMutex_);
    closing_ = true;
    workers.swap(workers_);
    held.swap(held_);
  }
  // A completion that fetches again while we wait is answered at once
  // (closing_), so nothing is added behind this swap.
  for (Worker& worker : workers) worker.thread.join();
  // Held fetches fail without reading their file, on the destroying thread and after the workers
  // have ended.
  for (HeldFetch& fetch : held)
    if (fetch.completion) fetch.completion(false);
}

std::filesystem::path DesktopRemoteConfig::Folder() const {
  // A folder set in the options wins even if its path is empty, in which case the fetch fails
  // rather than falling back to the engine's folder.
  if (options_.folder) return *options_.folder;
  engine::Engine* context = engine::Engine::TryGet();
  return context ? context->application().persistentDataPath : std::filesystem::path();
}

void DesktopRemoteConfig::Fetch(FetchCompletion completion) {
  // Without a data folder there is nothing to read: never the working directory.
  const std::filesystem::path folder = Folder();
  std::filesystem::path file = folder.empty() ? std::filesystem::path() : folder / std::string(FileName);
  std::unique_lock lock(workersMutex_);
  if (closing_) {
    // Unlock first: a completion that calls Fetch would otherwise lock a mutex its own thread
    // already holds.
    lock.unlock();
    if (completion) completion(false);
    return;
  }
  // The path is settled now but the file is read at delivery, so changes made to it in between are
  // seen.
  if (options_.heldUntilDelivered) {
    held_.push_back(HeldFetch{std::move(file), std::move(completion)});
    return;
  }
  JoinFinishedWorkers();
  StartWorker(std::move(file), std::move(completion));
}

void DesktopRemoteConfig::RunFetch(const std::filesystem::path& file, const FetchCompletion& completion) {
  std::optional<RemoteValues> values = Load(file);
  const bool success = values.has_value();
  // Staging comes before the completion, so whoever it notifies can call Activate straight away. A
  // failed fetch stages nothing and leaves an earlier waiting one in place.
  if (success) store_.Stage(std::move(*values));
  if (completion) completion(success);
}

void DesktopRemoteConfig::StartWorker(std::filesystem::path file, FetchCompletion completion) {
  // The Worker entry may move when the vector grows or is pruned, so the flag lives on the heap,
  // shared by entry and thread.
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back(Worker{std::thread([this, file = std::move(file), done, completion = std::move(completion)] {
                              RunFetch(file, completion);
                              // Set last, because JoinFinishedWorkers joins under workersMutex_:
                              // joining a thread whose completion still had to enter Fetch would
                              // deadlock.
                              done->store(true);
                            }),
                            done});
}

void DesktopRemoteConfig::DeliverHeld() {
  std::vector<HeldFetch> held;
  {
    std::lock_guard lock(workersMutex_);
    held.swap(held_);
  }
  // Each on a thread of its own, as an unheld fetch; a completion that
  // fetches again is held for the next delivery.
  std::vector<std::thread> threads;
  // held stays untouched until the joins below, so each thread can refer to its own element. With
  // several fetches the completions may overlap and come in any order.
  threads.reserve(held.size());
  for (HeldFetch& fetch : held)
    threads.emplace_back([this, &fetch] { RunFetch(fetch.file, fetch.completion); });
  for (std::thread& thread : threads) thread.join();
}

void DesktopRemoteConfig::JoinFinishedWorkers() {
  // A fetch started from inside a completion finds its own worker not yet
  // done, so a thread never joins itself here.
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.done->load()) return false;
    worker.thread.join();
    return true;
  });
}

std::optional<RemoteValues> DesktopRemoteConfig::Load(const std::filesystem::path& file) {
  if (file.empty()) {
    engine::Debug::Log(std::string(Tag) + "no data folder; the fetch fails and the defaults hold");
    return std::nullopt;
  }
  // With an error code, a failed check counts as a missing file instead of throwing; an exception
  // leaving the worker thread would end the process.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    engine::Debug::Log(std::string(Tag) + "no " + file.string() + "; the fetch fails and the defaults hold");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Debug::LogError(std::string(Tag) + "cannot read " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<RemoteValues> values = Parse(text.str(), file.filename().string(), &error);
  if (!values) engine::Debug::LogError(std::string(Tag) + error);
  return values;
}

std::optional<RemoteValues> DesktopRemoteConfig::Parse(std::string_view text, std::string_view fileName,
                                                       std::string* error) {
  // Parsing is all or nothing: {"A": 1, "B": null} fails on field "B", and the value already read
  // for "A" is discarded.
  const auto fail = [&](std::string why) -> std::optional<RemoteValues> {
    if (error) *error = std::string(fileName) + ": " + std::move(why);
    return std::nullopt;
  };
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return fail("not valid JSON at byte " + NumberText(e.byte));
  }
  // An empty object passes and gives an empty list, which still counts as a successful fetch.
  if (!root.is_object()) return fail("the top level must be an object of texts");
  RemoteValues values;
  values.reserve(root.size());
  for (const auto& item : root.items()) {
    std::optional<std::string> valueText = FieldText(item.value());
    if (!valueText) {
      return fail("field \"" + item.key() + "\" must be a text, a number or a bool, not " + item.value().type_name());
    }
    values.emplace_back(item.key(), std::move(*valueText));
  }
  return values;
}

}  // namespace platform
