#include "platform/native/NativePlugin.h"

#include "engine/core/Debug.h"
#include "platform/native/DesktopNativePlugin.h"

namespace platform {

namespace {

NativePlugin* installed = nullptr;

NativePlugin& PrivateStandIn() {
  static DesktopNativePlugin standIn;
  return standIn;
}

}  // namespace

NativePlugin::~NativePlugin() {
  if (installed == this) installed = nullptr;
}

void NativePlugin::SendNativeMessage(const NativeMessage& message) const {
  if (!sink_) {
    engine::Debug::LogWarning("NativePlugin: no receiver for " + message.target + "." + message.method + "(" +
                              message.text + ")");
    return;
  }
  sink_(message);
}

NativePlugin& NativePlugin::Current() { return installed ? *installed : PrivateStandIn(); }

void NativePlugin::Install(NativePlugin* plugin) { installed = plugin; }

bool NativePlugin::IsInstalled(const NativePlugin* plugin) { return plugin && installed == plugin; }

}  // namespace platform
