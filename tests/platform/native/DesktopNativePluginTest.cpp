/*
 * Calls the desktop plugin by class and method name and checks its result, the messages it passes
 * to a sink, the dialogs it puts into the engine and the lines it logs. The fixture owns one
 * plugin whose sink appends to a shared vector, so a test makes a call, steps frames and then
 * reads that vector. An alert takes several steps: the call opens a dialog object, a press marks
 * it answered, and a later frame delivers the message and removes the dialog. Failures come back
 * as error text in the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Fingers.h"
#include "platform/native/DesktopDialog.h"
#include "platform/native/DesktopNativePlugin.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::DesktopDialog;
using platform::DesktopNativePlugin;
using platform::NativeClasses;
using platform::NativeMessage;
using platform::NativeResult;
using platform::NativeValue;

class DesktopNativePluginTest : public testsupport::EngineTest {
 protected:
  // Finger and screen state is reached through static calls and so outlives a single test. It is
  // set here before anything is pressed, and the destructor resets the fingers again so that a tap
  // does not carry over into the next test.
  DesktopNativePluginTest() {
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
    plugin.SetMessageSink([this](const NativeMessage& m) { messages.push_back(m); });
  }
  ~DesktopNativePluginTest() override { engine::FingerInput::Reset(); }

  NativeResult Call(std::string_view className, std::string_view method, std::vector<NativeValue> args = {}) {
    return plugin.CallStatic(className, method, args);
  }
  // Only the last two button texts vary. The texts go in as OK, cancel, more and become buttons 0,
  // 1 and 2, and std::monostate plays the part of a null text.
  NativeResult Alert(NativeValue cancel, NativeValue more) {
    return Call(NativeClasses::Utils, "showAlertDialog",
                {std::string("Title"), std::string("Message"), std::string("OK"), std::move(cancel), std::move(more)});
  }
  // Looks the dialog up anew on each call and gives nullptr when none is open. Pointers taken
  // earlier must not be used once an answered dialog has been stepped away.
  static DesktopDialog* OpenDialog() { return engine::FindObjectOfType<DesktopDialog>(); }

  DesktopNativePlugin plugin;
  std::vector<NativeMessage> messages;
};

TEST_F(DesktopNativePluginTest, ClickedAlertButtonAnswersOnTheNextFrame) {
  ASSERT_TRUE(Alert(std::string("Cancel"), std::monostate{}).ok());
  Step();
  DesktopDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->HasButton(0));
  EXPECT_TRUE(dialog->HasButton(1));
  EXPECT_FALSE(dialog->HasButton(2)) << "a null text leaves the button out";

  // Goes through finger input at the button itself, while the next test calls Press directly. Both
  // end in the same answered state.
  Tap(dialog->ButtonObject(1));
  EXPECT_TRUE(messages.empty()) << "the answer waits for the frame after the press";
  EXPECT_TRUE(dialog->answered());

  Step();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].target, "Bootstrap");
  EXPECT_EQ(messages[0].method, "OnNativeMessage");
  // The text is the word dialog, a colon and the index of the pressed button, here 1 for Cancel.
  EXPECT_EQ(messages[0].text, "dialog:1");
  Step();
  EXPECT_EQ(OpenDialog(), nullptr) << "the dialog is gone after answering";
}

TEST_F(DesktopNativePluginTest, DialogAnswersOnceAndNotAfterItsPluginIsGone) {
  ASSERT_TRUE(Alert(std::string("Cancel"), std::string("More")).ok());
  DesktopDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Two presses fall in the same frame. The first one wins, so the message says 2, and the three
  // frames after it leave time for a second message to show up if the press on 0 counted.
  dialog->Press(2);
  dialog->Press(0);
  Run(3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "dialog:2");

  // Declared outside the block because the sink refers to it and it is read after the plugin is
  // gone.
  std::vector<NativeMessage> lost;
  {
    DesktopNativePlugin shortLived;
    shortLived.SetMessageSink([&](const NativeMessage& m) { lost.push_back(m); });
    const std::vector<NativeValue> args{std::string("T"), std::string("M"), std::string("OK"), std::monostate{},
                                        std::monostate{}};
    ASSERT_TRUE(shortLived.CallStatic(NativeClasses::Utils, "showAlertDialog", args).ok());
    // OpenDialog searches by type, so this relies on the first dialog having left during the
    // frames above. The press is made but no frame runs before the plugin is destroyed, which
    // leaves the answer pending at that moment.
    OpenDialog()->Press(0);
  }
  Run(3);
  EXPECT_TRUE(lost.empty());
}

TEST_F(DesktopNativePluginTest, AppFactsComeFromTheEngine) {
  engine::ApplicationState& app = engine::Application::State();
  app.versionCode = 27;
  app.version = "1.4.0";
  app.identifier = "com.example.wood";
  const testsupport::TempFolder data;
  app.persistentDataPath = data.path();

  struct Case {
    std::string_view className;
    std::string_view method;
    NativeValue expected;
  };
  // The expected values carry their exact type, such as std::int32_t for the version code, because
  // a NativeValue with the same number in another integer type is a different value.
  const std::vector<Case> cases{
      {NativeClasses::Utils, "getAppVersionCode", std::int32_t{27}},
      {NativeClasses::Utils, "getAppVersionName", std::string("1.4.0")},
      {NativeClasses::Utils, "getPackageName", std::string("com.example.wood")},
      {NativeClasses::Utils, "isTablet", false},
      {NativeClasses::Utils, "isAppInstalled", false},
      {NativeClasses::FileUtils, "getDocumentDirectory", data.path().string()},
  };
  for (const Case& c : cases) {
    std::vector<NativeValue> args;
    // The other methods are called without arguments, and the plugin refuses surplus ones, as the
    // getPackageName case in the last test shows.
    if (c.method == "isAppInstalled") args.emplace_back(std::string("com.other"));
    const NativeResult result = Call(c.className, c.method, args);
    ASSERT_TRUE(result.ok()) << c.method << ": " << result.error;
    EXPECT_EQ(result.value, c.expected) << c.method;
  }
}

TEST_F(DesktopNativePluginTest, StorePageIsOpenedThroughTheSeamOrLoggedWithoutAWindow) {
  std::vector<std::string> opened;
  DesktopNativePlugin::Options options;
  options.storePageAddress = "https://store.example/app?id=";
  // The returned text is the outcome: empty means the page was opened, anything else becomes the
  // error of the call, as "no browser" does below.
  options.openUrl = [&](const std::string& address) {
    opened.push_back(address);
    return std::string();
  };
  DesktopNativePlugin withSeam(options);
  ASSERT_TRUE(
      withSeam.CallStatic(NativeClasses::StoreUtils, "openStore", std::vector<NativeValue>{std::string("com.a")}).ok());
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app?id=com.a"});

  options.openUrl = [](const std::string&) { return std::string("no browser"); };
  DesktopNativePlugin failing(options);
  const NativeResult failed =
      failing.CallStatic(NativeClasses::StoreUtils, "openStore", std::vector<NativeValue>{std::string("com.a")});
  EXPECT_EQ(failed.error, "no browser");

  // The fixture's plugin has no openUrl of its own. With a headless engine the address is then
  // only logged and the call still succeeds, so the headless state is checked first.
  ASSERT_TRUE(engine::Application::isHeadless());
  ASSERT_TRUE(Call(NativeClasses::StoreUtils, "openDeveloperStore", {std::string("dev7")}).ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "open https://play.google.com/store/apps/dev?id=dev7"));
}

TEST_F(DesktopNativePluginTest, VibrationIsLogged) {
  // Milliseconds must be a 64-bit integer and the amplitude a 32-bit one. The same 45 given as
  // std::int32_t is an error in the test below.
  ASSERT_TRUE(Call(NativeClasses::Vibrator, "vibrate", {std::int64_t{45}}).ok());
  ASSERT_TRUE(Call(NativeClasses::Vibrator, "vibrate", {std::int64_t{30}, std::int32_t{128}}).ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vibrate 45 ms"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vibrate 30 ms, amplitude 128"));
}

TEST_F(DesktopNativePluginTest, UnknownCallsAndWrongArgumentsFailWithTheirName) {
  struct Case {
    std::string_view className;
    std::string_view method;
    std::vector<NativeValue> args;
    std::string_view inError;
  };
  // Each error must name what was wrong: the class, the method or the expected argument. In the
  // second full alert the OK text is null, which is refused, although the cancel and more texts
  // may be null.
  const std::vector<Case> cases{
      {"com.example.Nothing", "call", {}, "com.example.Nothing"},
      {NativeClasses::Utils, "getBatteryLevel", {}, "getBatteryLevel"},
      {NativeClasses::Utils, "getPackageName", {std::string("extra")}, "getPackageName"},
      {NativeClasses::Vibrator, "vibrate", {std::int32_t{45}}, "long milliseconds"},
      {NativeClasses::Utils, "showAlertDialog", {std::string("T"), std::string("M")}, "showAlertDialog"},
      {NativeClasses::Utils,
       "showAlertDialog",
       {std::string("T"), std::string("M"), std::monostate{}, std::monostate{}, std::monostate{}},
       "showAlertDialog"},
      {NativeClasses::Notification, "cancel", {std::string("7")}, "int code"},
  };
  for (const Case& c : cases) {
    const NativeResult result = plugin.CallStatic(c.className, c.method, c.args);
    EXPECT_FALSE(result.ok()) << c.method;
    EXPECT_NE(result.error.find(c.inError), std::string::npos) << result.error;
  }
  EXPECT_EQ(OpenDialog(), nullptr) << "a malformed alert opens nothing";
}

}  // namespace
