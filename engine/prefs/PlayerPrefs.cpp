#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

PrefsStore* installed = nullptr;

PrefsStore& FallbackStore() {
  static PrefsStore store;
  return store;
}

}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) { installed = store; }

PrefsStore& PlayerPrefs::Store() { return installed ? *installed : FallbackStore(); }

}  // namespace engine
