/*
 * Forwards store requests to the native plugin. The results of the calls are dropped, so a failure
 * shows up only in the error log and the caller is not told.
 */
#include "framework/platform/StoreUtils.h"

#include <string>

#include "framework/platform/NativeCall.h"

namespace {
constexpr std::string_view kStore = platform::NativeClasses::StoreUtils;
}

void StoreUtils::OpenStore(std::string_view appId) { NativeCall::Run(kStore, "openStore", {std::string(appId)}); }

void StoreUtils::OpenInGameStore(std::string_view appId) { NativeCall::Run(kStore, "openStore", {std::string(appId)}); }

void StoreUtils::OpenAppOrInGameStore(std::string_view /*identifier*/, std::string_view appId) {
  NativeCall::Run(kStore, "openAppOrInGameStore", {std::string(appId)});
}
