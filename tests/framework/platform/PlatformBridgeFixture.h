#pragma once
// A headless engine with the scripted native plugin installed and every
// cache of the platform bridge forgotten.

#include "framework/platform/Device.h"
#include "framework/platform/FileUtils.h"
#include "framework/platform/Utils.h"
#include "framework/platform/Vibrator.h"
#include "platform/native/FakeNativePlugin.h"
#include "tests/support/EngineFixture.h"

namespace platformtest {

using platform::NativeClasses;

class PlatformBridgeTest : public testsupport::EngineTest {
 protected:
  PlatformBridgeTest() {
    ResetBridge();
    platform::NativePlugin::Install(&plugin);
    // The bootstrap's part: a pressed button reaches the pending alert.
    plugin.SetMessageSink([](const platform::NativeMessage& m) {
      if (m.text.rfind("dialog:", 0) == 0) Utils::OnNativeDialogClicked(std::stoi(m.text.substr(7)));
    });
  }
  ~PlatformBridgeTest() override {
    platform::NativePlugin::Install(nullptr);
    ResetBridge();
  }

  static void ResetBridge() {
    Utils::ResetForTests();
    Device::ResetForTests();
    FileUtils::ResetForTests();
    Vibrator::ResetForTests();
  }

  platform::FakeNativePlugin plugin;
};

}  // namespace platformtest
