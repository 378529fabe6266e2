/*
 * Finds asset files by name, runs their loaders and keeps the results. Load and LoadQuiet both end
 * in LoadAny, which tries the cache, checks the name, searches the roots, calls the loader and
 * stores what it made. Exceptions from the loader become an error text there, either logged or
 * handed to the caller. JSON records pass through ReadJsonAsset, which reads and parses the file
 * and gives its top node to a callback.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"

#if !defined(WOODPIECE_BUILD_ASSETS) || !defined(WOODPIECE_SOURCE_ASSETS)
#error "the build defines WOODPIECE_BUILD_ASSETS and WOODPIECE_SOURCE_ASSETS for every target"
#endif

namespace engine {
namespace {

// The assets of one engine, kept in its services: a new engine starts with
// an empty cache and the default roots. Main thread only, like the rest of
// the engine; a loader may load the assets its asset names (a texture field).
struct State {
  // Kept apart from roots because an empty list is a valid choice: SetRoots({}) must not bring the
  // defaults back.
  bool rootsChosen = false;
  std::vector<std::filesystem::path> roots;
  // The type is part of the key, so one name can be loaded as two types. Each shared_ptr<void>
  // comes from a shared_ptr<T> and still destroys its object as a T.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  // Overwritten by each recorded failure; a later success leaves it alone.
  std::string lastError;
};

// The current engine's state, or null without an engine.
State* Current() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  if (State* state = engine->FindService<State>()) return state;
  // Added on first use, so the functions below need no set-up call.
  return &engine->AddService(std::make_shared<State>());
}

constexpr std::string_view kNoEngine = "no engine is running: assets are kept by an engine::Engine";

// Empty parts are skipped: "a::b:" gives a and b, and ":" gives no roots at all, while an unset or
// empty variable gives the two build paths.
std::vector<std::filesystem::path> DefaultRoots() {
  const char* fromEnvironment = std::getenv("WOODPIECE_ASSETS");
  if (!fromEnvironment || !*fromEnvironment) return {WOODPIECE_BUILD_ASSETS, WOODPIECE_SOURCE_ASSETS};
  std::vector<std::filesystem::path> roots;
  std::string_view list = fromEnvironment;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view root = list.substr(0, colon);
    if (!root.empty()) roots.emplace_back(root);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return roots;
}

const std::vector<std::filesystem::path>& CurrentRoots(State& state) {
  // The roots are worked out once and then reused, so a change of the environment shows only after
  // ResetRoots drops the flag.
  if (!state.rootsChosen) {
    state.roots = DefaultRoots();
    state.rootsChosen = true;
  }
  return state.roots;
}

// Names come from data files and must never reach a file outside the roots.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // A backslash separates folders on Windows, and a zero byte would cut the path short where the
  // system takes a C string.
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  // Compares whole parts between slashes: "a/b" and "a..b" pass, while "a//b", "a/" and "a/../b"
  // are refused.
  while (true) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

std::string RootList(const std::vector<std::filesystem::path>& roots) {
  if (roots.empty()) return "(no asset roots)";
  std::string list;
  for (const auto& root : roots) {
    if (!list.empty()) list += ", ";
    list += root.string();
  }
  return list;
}

bool FindFile(const std::vector<std::filesystem::path>& roots, const std::string& fileName,
              std::filesystem::path& found) {
  for (const auto& root : roots) {
    std::filesystem::path candidate = root / fileName;
    // With an error code, a root that is missing or cannot be read counts as no match instead of
    // throwing, and the search goes on. The first root holding the file wins.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      found = std::move(candidate);
      return true;
    }
  }
  return false;
}

// The parser reports the byte where it stopped; lines and columns count as its own message does.
std::string MalformedText(const AssetFile& file, std::string_view text, const nlohmann::json::parse_error& e) {
  // The parser's count can pass the end when the text breaks off early, so it is clamped before
  // cutting.
  const std::size_t end = std::min<std::size_t>(e.byte, text.size());
  const std::string_view read = text.substr(0, end);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
  const std::size_t lastBreak = read.rfind('\n');
  const std::size_t column = e.byte - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1);

  std::string_view message = e.what();
  // Drops the library's "[json.exception...] " tag and then its "parse error at line ..., column
  // ...: ", since the position is written again below.
  if (const std::size_t tag = message.find("] "); tag != std::string_view::npos) message.remove_prefix(tag + 2);
  if (message.starts_with("parse error")) {
    if (const std::size_t colon = message.find(": "); colon != std::string_view::npos) message.remove_prefix(colon + 2);
  }
  return file.displayName() + ": malformed JSON at line " + std::to_string(line) + ", column " +
         std::to_string(column) + ": " + std::string(message);
}

}  // namespace

std::vector<std::uint8_t> ReadAssetBytes(const AssetFile& file, std::uint64_t maxBytes) {
  FileBytes read = ReadFileBytes(file.path, maxBytes);
  if (!read.ok()) throw AssetError(file.displayName() + " " + read.error);
  // A member is not moved implicitly on return, so without std::move the whole file would be
  // copied.
  return std::move(read.bytes);
}

namespace detail {

void ReadJsonAsset(const AssetFile& file, void (*read)(JsonReader& in, void* target), void* target) {
  const std::vector<std::uint8_t> bytes = ReadAssetBytes(file, kMaxJsonAssetBytes);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  nlohmann::json document;
  try {
    // Only syntax errors are turned into AssetError here; other exceptions of the library travel
    // on to LoadAny, which catches them as std::exception.
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(MalformedText(file, text, e));
  }
  // Needs a named local: the reader keeps just a pointer to the string, and a temporary would be
  // gone before read runs.
  const std::string displayName = file.displayName();
  JsonReader in(document, displayName);
  read(in, target);
}

}  // namespace detail

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
  State* state = Current();
  if (!state) {
    Debug::LogError("Resources: " + std::string(kNoEngine) + "; the asset roots stay the default ones");
    return;
  }
  // The cache is left as it is, so names already loaded keep giving the asset from the former
  // roots until ClearCache.
  state->roots = std::move(roots);
  state->rootsChosen = true;
}

std::vector<std::filesystem::path> Resources::Roots() {
  State* state = Current();
  return state ? CurrentRoots(*state) : DefaultRoots();
}

void Resources::ResetRoots() {
  if (State* state = Current()) state->rootsChosen = false;
}

void Resources::ClearCache() {
  if (State* state = Current()) {
    state->cache.clear();
    state->lastError.clear();
  }
}

std::string Resources::LastError() {
  const State* state = Current();
  return state ? state->lastError : std::string();
}

// The untyped core of both loads. The callers pass type and loader for the same T, which is what
// makes their cast of the returned pointer valid. A null quietError means that failures are
// logged.
void* Resources::LoadAny(std::type_index type, std::string_view name, std::string_view extension, Loader loader,
                         std::string* quietError) {
  State* current = Current();
  if (!current) {
    const std::string error = std::string(name) + ": not loaded, " + std::string(kNoEngine);
    if (quietError) {
      *quietError = error;
    } else {
      Debug::LogError(error);
    }
    return nullptr;
  }
  State& state = *current;
  auto key = std::make_pair(type, std::string(name));
  // A hit touches neither quietError nor lastError. Looking here before checking the name is fine,
  // since refused names are not stored.
  if (auto cached = state.cache.find(key); cached != state.cache.end()) return cached->second.get();

  std::string error;
  void* result = nullptr;
  const std::string fileName = std::string(name) + std::string(extension);
  AssetFile file{std::string(name), {}};
  if (!IsSafeName(name)) {
    error = "'" + std::string(name) +
            "': refused asset name (names are relative and '/'-separated, without '.', '..' or '\\')";
  } else if (!FindFile(CurrentRoots(state), fileName, file.path)) {
    error = std::string(name) + ": no asset file " + fileName + " under " + RootList(CurrentRoots(state));
  } else {
    try {
      // The loader may come back into LoadAny for assets its own asset names. If such a load fails
      // and the loader throws, lastError is first set to the inner text and then to the outer one.
      std::shared_ptr<void> made = loader(file);
      if (made) {
        // Taken before made is moved into the cache, which leaves made empty.
        result = made.get();
        state.cache.emplace(std::move(key), std::move(made));
      } else {
        error = file.displayName() + ": the loader gave nothing";
      }
    } catch (const AssetError& e) {
      // The text is used as it stands because readers already put the file in it; other exceptions
      // get the file name in front. AssetError derives from std::exception, so its handler has to
      // come first.
      error = e.what();
    } catch (const std::exception& e) {
      error = file.displayName() + ": " + e.what();
    }
  }
  // An empty text means success. Failures are not cached, so asking again searches and loads
  // again.
  if (error.empty()) return result;
  // Recorded for quiet loads too, and copied before the text is moved out to the caller.
  state.lastError = error;
  if (quietError) {
    *quietError = std::move(error);
  } else {
    Debug::LogError(error);
  }
  return nullptr;
}

}  // namespace engine
