/*
 * Routes callers to the one current plugin through a shared slot, and passes plugin messages to
 * that plugin's sink on the thread that sends them.
 */
#include "platform/native/NativePlugin.h"

#include "engine/core/Debug.h"
#include "platform/native/DesktopNativePlugin.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

constinit PortSlot<NativePlugin, DesktopNativePlugin> slot;

}  // namespace

NativePlugin::~NativePlugin() { slot.Release(this); }

void NativePlugin::SendNativeMessage(const NativeMessage& message) const {
  // Calling an empty std::function throws std::bad_function_call, so without a sink the message is
  // logged and dropped.
  if (!sink_) {
    engine::Debug::LogWarning("NativePlugin: no receiver for " + message.target + "." + message.method + "(" +
                              message.text + ")");
    return;
  }
  sink_(message);
}

NativePlugin& NativePlugin::Current() { return slot.Current(); }

void NativePlugin::Install(NativePlugin* plugin) { slot.Install(plugin); }

bool NativePlugin::IsInstalled(const NativePlugin* plugin) { return slot.IsInstalled(plugin); }

}  // namespace platform
