/*
 * Checks the C++ wrappers over the native plugin by scripting what the plugin answers and reading
 * back the calls it recorded. A test sets an answer or a failure for a class and method, calls the
 * wrapper, then compares the returned value, the recorded arguments and the captured log. Dialog
 * answers travel the other way: PressDialogButton plays the user's choice, which reaches the
 * callback of the alert shown before it. Recorded calls add up within a test, so counts are
 * running totals unless ClearCalls comes first.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/platform/DeviceHandler.h"
#include "framework/platform/Notifications.h"
#include "framework/platform/StoreUtils.h"
#include "framework/platform/Utils.h"
#include "tests/framework/platform/PlatformBridgeFixture.h"

namespace {

using platform::NativeValue;
using platformtest::NativeClasses;

class UtilsTest : public platformtest::PlatformBridgeTest {};

// There is one pending callback, not a queue. The second alert takes the first one's place and
// logs an error, yet both dialogs still reach the plugin, as the two recorded calls show.
TEST_F(UtilsTest, OnlyTheNewestAlertReceivesTheAnswer) {
  std::vector<std::string> answers;
  Utils::ShowSystemAlert("First", "m", "OK", std::nullopt, std::nullopt,
                         [&](int b) { answers.push_back("first " + std::to_string(b)); });
  Utils::ShowSystemAlert("Second", "m", "OK", "No", std::nullopt,
                         [&](int b) { answers.push_back("second " + std::to_string(b)); });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Alert callback is not null"));

  // The first press uses up the pending callback, so the press of button 0 after it finds nobody
  // to tell.
  plugin.PressDialogButton(1);
  EXPECT_EQ(answers, std::vector<std::string>{"second 1"});
  plugin.PressDialogButton(0);
  EXPECT_EQ(answers.size(), 1u) << "an answer with no pending alert is ignored";

  const auto shown = plugin.CallsTo(NativeClasses::Utils, "showAlertDialog");
  ASSERT_EQ(shown.size(), 2u);
  // An absent third button is sent as an empty value, so the argument count stays at five whatever
  // buttons are given.
  EXPECT_EQ(shown[1].args, (std::vector<NativeValue>{std::string("Second"), std::string("m"), std::string("OK"),
                                                     std::string("No"), std::monostate{}}));
}

// The pending callback has to be taken out before it runs. If it were cleared afterwards, the
// alert opened inside it would either log the error or lose its own callback.
TEST_F(UtilsTest, AnAnswerMayOpenTheNextAlert) {
  int secondAnswer = -1;
  Utils::ShowSystemAlert("First", "m", "OK", std::nullopt, std::nullopt, [&](int) {
    Utils::ShowSystemAlert("Next", "m", "OK", std::nullopt, std::nullopt, [&](int b) { secondAnswer = b; });
  });
  plugin.PressDialogButton(0);
  EXPECT_TRUE(Utils::HasPendingAlert()) << "the alert opened by the answer stays pending";
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Alert callback is not null"));
  plugin.PressDialogButton(2);
  EXPECT_EQ(secondAnswer, 2);
}

TEST_F(UtilsTest, TheRateAnswerOpensThisAppsStorePageOnlyForTheFirstButton) {
  plugin.SetAnswer(NativeClasses::Utils, "getPackageName", std::string("com.woodpiece.game"));
  // Each prompt is answered before the next one opens. Buttons 1 and 2 come first, so the single
  // openStore call after three rounds can only come from button 0.
  for (int button : {1, 2, 0}) {
    Utils::ShowRatePopup("Enjoy?", "Rate", "OK", "Later");
    plugin.PressDialogButton(button);
  }
  const auto opened = plugin.CallsTo(NativeClasses::StoreUtils, "openStore");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].args, std::vector<NativeValue>{std::string("com.woodpiece.game")});
  EXPECT_EQ(plugin.CallsTo(NativeClasses::Utils, "showAlertDialog")[0].args[4], NativeValue(std::monostate{}))
      << "the rate prompt has no third button";

  // The failure replaces the name scripted above. The openStore count stays at the 1 left by the
  // loop, which shows that no store page was opened with an empty name.
  plugin.SetFailure(NativeClasses::Utils, "getPackageName", "no context");
  Utils::ShowRatePopup("Enjoy?", "Rate", "OK", "Later");
  plugin.PressDialogButton(0);
  EXPECT_EQ(plugin.CountOf(NativeClasses::StoreUtils, "openStore"), 1u) << "a failed name opens nothing";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "com.ferrundo.vantle.utils.Utils.getPackageName: no context"));
}

TEST_F(UtilsTest, FailedOrMistypedAnswersGiveTheEmptyAnswerAndALogLine) {
  plugin.SetFailure(NativeClasses::Utils, "getAppVersionCode", "boom");
  EXPECT_EQ(Utils::GetAppVersionCode(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "com.ferrundo.vantle.utils.Utils.getAppVersionCode: boom"));

  // An integer where text is expected counts as a failed call: the caller gets the empty string
  // and the log shows the value that came.
  plugin.SetAnswer(NativeClasses::Utils, "getAppVersionName", std::int32_t{3});
  EXPECT_EQ(Utils::GetAppVersionName(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unexpected answer 3"));

  plugin.SetAnswer(NativeClasses::Utils, "getAppVersionCode", std::int32_t{27});
  EXPECT_EQ(Utils::GetAppVersionCode(), 27);
}

TEST_F(UtilsTest, TheTabletQuestionIsAskedOncePerRun) {
  plugin.SetAnswer(NativeClasses::Utils, "isTablet", true);
  // Three questions make one native call, because the first answer is kept.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Device::IsTablet());
  EXPECT_EQ(plugin.CountOf(NativeClasses::Utils, "isTablet"), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Device Detected: IsTablet ? True"));

  // Aspect is width over height: 540 / 960 = 0.5625.
  engine::Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(Device::Aspect(), 0.5625f);
  EXPECT_FALSE(Device::IsAndroid());
}

TEST_F(UtilsTest, TheDocumentFolderIsAskedOnceAndJoinedWithTheName) {
  // With no folder known, the bare file name comes back. The total of 2 below is this failed call
  // plus the first good one; the third path is joined from the stored folder.
  plugin.SetFailure(NativeClasses::FileUtils, "getDocumentDirectory", "not yet");
  EXPECT_EQ(FileUtils::GetDocumentPath("data.dat"), "data.dat");
  plugin.SetAnswer(NativeClasses::FileUtils, "getDocumentDirectory", std::string("/data/app"));
  EXPECT_EQ(FileUtils::GetDocumentPath("data.dat"), "/data/app/data.dat") << "a failure is not cached";
  EXPECT_EQ(FileUtils::GetDocumentPath("shot.png"), "/data/app/shot.png");
  EXPECT_EQ(plugin.CountOf(NativeClasses::FileUtils, "getDocumentDirectory"), 2u);
}

TEST_F(UtilsTest, JsonTextOfADictionaryIsForLogLines) {
  EXPECT_EQ(Utils::ToJsonString(std::map<std::string, std::string>{}), "{}");
  EXPECT_EQ(Utils::ToJsonString({{"level", "3"}, {"name", "a\"b"}}), "{\"level\" : \"3\", \"name\" : \"a\"b\"}");
}

TEST_F(UtilsTest, CallsCarryTheirArgumentsInTheWireOrder) {
  struct Case {
    std::function<void()> call;
    std::string_view className;
    std::string_view method;
    std::vector<NativeValue> args;
  };
  // The expected lists also fix what is left out or changed on the way: the store call sends only
  // its second argument, 3600.9 seconds lose their fraction and become 3600, and the flag passed
  // to Schedule is not sent. Integer widths count too, with durations in 64 bits and the second
  // vibrate argument in 32.
  const std::vector<Case> cases{
      {[] { StoreUtils::OpenAppOrInGameStore("com.other", "com.app"); },
       NativeClasses::StoreUtils,
       "openAppOrInGameStore",
       {std::string("com.app")}},
      {[] { Utils::OpenDeveloperStore("dev"); }, NativeClasses::StoreUtils, "openDeveloperStore", {std::string("dev")}},
      {[] { Notifications::Schedule(7, 3600.9, "Come back", true); },
       NativeClasses::Notification,
       "schedule",
       {std::int32_t{7}, std::int32_t{3600}, std::string(), std::string("Come back"),
        std::string("notification_small_icon"), std::string("notification_large")}},
      {[] { Notifications::Clear(7); }, NativeClasses::Notification, "cancel", {std::int32_t{7}}},
      {[] { Vibrator::Pop(); }, NativeClasses::Vibrator, "vibrate", {std::int64_t{75}}},
      {[] { Vibrator::Vibrate(20, 90); }, NativeClasses::Vibrator, "vibrate", {std::int64_t{20}, std::int32_t{90}}},
  };
  for (const Case& c : cases) {
    // Starting from an empty record makes entry 0 the call of this case.
    plugin.ClearCalls();
    c.call();
    ASSERT_EQ(plugin.calls().size(), 1u) << c.method;
    EXPECT_EQ(plugin.calls()[0].className, c.className);
    EXPECT_EQ(plugin.calls()[0].method, c.method);
    EXPECT_EQ(plugin.calls()[0].args, c.args) << c.method;
  }
  plugin.ClearCalls();
  Utils::OpenFacebook("wood");
  EXPECT_TRUE(plugin.calls().empty()) << "social links open nothing here";
  EXPECT_EQ(Utils::FacebookUri("wood"), "fb://profile/wood");
}

// Condition and listener are set after AddComponent, so the handler must not evaluate anything
// while it is being added. Three frames then give one event, not three.
TEST_F(UtilsTest, ADeviceHandlerRaisesItsConditionOnItsFirstFrame) {
  plugin.SetAnswer(NativeClasses::Utils, "isTablet", true);
  auto* handler = engine::GameObject::Create("Tablet only")->AddComponent<DeviceHandler>();
  handler->condition = [] { return Device::IsTablet(); };
  std::vector<bool> raised;
  handler->onCondition.Add(engine::Event<bool>::Handler::FromCallable([&](bool value) { raised.push_back(value); }));
  EXPECT_TRUE(raised.empty());
  Run(3);
  EXPECT_EQ(raised, std::vector<bool>{true});
}

}  // namespace
