/*
 * Checks the scripted remote config that other tests can use without files. An outcome and a
 * delivery are chosen first; Fetch then completes inline, on a worker, or when DeliverHeld is
 * called, and Activate applies the values only after a success. Completions write to a list under
 * a mutex, and each test makes sure they have run before it reads the list directly. A last test
 * covers how default values are turned into text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace {

using platform::FakeRemoteConfig;
using platform::RemoteConfigService;
using platform::RemoteConfigValue;
using Delivery = FakeRemoteConfig::Delivery;
using Outcome = FakeRemoteConfig::Outcome;

// What the completions reported, written from any thread.
struct Reports {
  std::mutex mutex;
  std::vector<bool> results;
  std::vector<std::thread::id> threads;

  // The returned function keeps a pointer to this object, so the object must live until the last
  // completion has run. Result and thread id are pushed under one lock and share an index.
  RemoteConfigService::FetchCompletion Completion() {
    return [this](bool success) {
      std::lock_guard lock(mutex);
      results.push_back(success);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return results.size();
  }
};

struct FakeCase {
  const char* name;
  Outcome outcome;
  Delivery delivery;
};

class FakeRemoteConfigDelivery : public ::testing::TestWithParam<FakeCase> {};

TEST_P(FakeRemoteConfigDelivery, CompletesOnceWhereAskedAndActivatesOnlySuccess) {
  const FakeCase& c = GetParam();
  FakeRemoteConfig fake(platform::RemoteValues{{"Shop", "No"}});
  fake.SetDefaults({{"Shop", std::string("Yes")}});
  fake.SetOutcome(c.outcome);
  fake.SetDelivery(c.delivery, std::chrono::milliseconds(5));
  Reports reports;

  fake.Fetch(reports.Completion());

  // Each branch ends with the completion known to have run, which lets the shared checks below
  // read results[0] without the lock: it ran inside Fetch, inside DeliverHeld, or before
  // WaitForDeliveries returned.
  switch (c.delivery) {
    case Delivery::Inline:
      ASSERT_EQ(reports.Count(), 1u);
      EXPECT_EQ(reports.threads[0], std::this_thread::get_id());
      break;
    case Delivery::Held:
      EXPECT_EQ(reports.Count(), 0u);
      EXPECT_TRUE(fake.Keys().empty());
      // The return value is the number of completions run: 1 for the waiting fetch, then 0 because
      // it has left the queue.
      EXPECT_EQ(fake.DeliverHeld(), 1u);
      ASSERT_EQ(reports.Count(), 1u);
      EXPECT_EQ(fake.DeliverHeld(), 0u) << "a held completion runs once";
      break;
    case Delivery::WorkerThread:
      fake.WaitForDeliveries();
      ASSERT_EQ(reports.Count(), 1u);
      EXPECT_NE(reports.threads[0], std::this_thread::get_id());
      break;
  }
  const bool succeeds = c.outcome == Outcome::Succeed;
  EXPECT_EQ(reports.results[0], succeeds);
  // Called for failures too. It returns false then, Shop keeps its default "Yes", and the call is
  // still counted.
  EXPECT_EQ(fake.Activate(), succeeds);
  EXPECT_EQ(fake.Keys().size(), succeeds ? 1u : 0u);
  EXPECT_EQ(fake.Value("Shop").text, succeeds ? "No" : "Yes");
  EXPECT_EQ(fake.fetchCount(), 1);
  EXPECT_EQ(fake.activateCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(FakeOutcomes, FakeRemoteConfigDelivery,
                         ::testing::Values(FakeCase{"InlineSuccess", Outcome::Succeed, Delivery::Inline},
                                           FakeCase{"InlineFailure", Outcome::Fail, Delivery::Inline},
                                           FakeCase{"HeldSuccess", Outcome::Succeed, Delivery::Held},
                                           FakeCase{"HeldFailure", Outcome::Fail, Delivery::Held},
                                           FakeCase{"WorkerSuccess", Outcome::Succeed, Delivery::WorkerThread},
                                           FakeCase{"WorkerFailure", Outcome::Fail, Delivery::WorkerThread}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeRemoteConfig, FetchTakesTheValuesSetWhenItCompletes) {
  FakeRemoteConfig fake(platform::RemoteValues{{"Shop", "First"}});
  fake.SetDelivery(Delivery::Held);
  Reports reports;
  fake.Fetch(reports.Completion());
  // Replaces the values between the fetch and its delivery. "First" must not appear, because a
  // held fetch takes the values present when it completes.
  fake.SetValues({{"BackgroundColor", "Dark"}, {"Shop", "Second"}});
  fake.DeliverHeld();
  ASSERT_TRUE(fake.Activate());
  EXPECT_EQ(fake.Keys(), (std::vector<std::string>{"BackgroundColor", "Shop"}));
  EXPECT_EQ(fake.Value("Shop").text, "Second");
}

TEST(FakeRemoteConfig, DestructionJoinsDeliveriesStillWaiting) {
  std::atomic<int> completed{0};
  {
    FakeRemoteConfig fake;
    fake.SetDelivery(Delivery::WorkerThread, std::chrono::milliseconds(20));
    // The block closes right after the three fetches, each delayed by 20 ms, so the destructor has
    // to wait for them. The counter lives outside and can be read afterwards.
    for (int i = 0; i < 3; ++i) fake.Fetch([&completed](bool) { completed.fetch_add(1); });
  }
  EXPECT_EQ(completed.load(), 3);
}

TEST(RemoteValueText, DefaultsReadAsTextInTheCLocale) {
  struct Case {
    platform::RemoteDefaultValue value;
    std::string text;
  };
  // The text is wrapped in std::string because a bare literal is a pointer and could convert to
  // bool. The doubles use their short form, 0.1 and not a longer run of digits, with a point
  // whatever the locale.
  const std::vector<Case> cases{
      {std::string("Real"), "Real"},
      {true, "true"},
      {false, "false"},
      {std::int64_t{-42}, "-42"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::RemoteValueText(c.value), c.text);
}

}  // namespace
