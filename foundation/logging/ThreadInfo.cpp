#include "foundation/logging/ThreadInfo.h"

#include <atomic>

namespace TarsinExtra {
namespace {

std::atomic<int> nextId{1};
thread_local std::string currentName;

// Taken during static initialisation, which runs on the main thread.
[[maybe_unused]] const int mainThreadId = ThreadInfo::CurrentId();

}  // namespace

int ThreadInfo::CurrentId() {
  thread_local const int id = nextId.fetch_add(1);
  return id;
}

const std::string& ThreadInfo::CurrentName() { return currentName; }

void ThreadInfo::SetCurrentName(std::string name) { currentName = std::move(name); }

}  // namespace TarsinExtra
