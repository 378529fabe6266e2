// The main-thread hand-over queue under concurrent producers.
//
// A ThreadSanitizer run of this file alone (it needs only the queue), from
// the project's folder; it builds and runs in a few seconds:
//   g++ -std=c++20 -O1 -g -fsanitize=thread -I. tests/framework/executors/ActionQueueTest.cpp
//       framework/executors/ActionQueue.cpp -lgtest -lgtest_main -pthread -o /tmp/action_queue_tsan
//   /tmp/action_queue_tsan

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/executors/ActionQueue.h"

namespace {

TEST(ActionQueueTest, FourThreadsQueueingWhileTheMainThreadRunsKeepEveryActionInItsThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 1000;
  ActionQueue queue;
  // Written only by the running (main) thread; producers never touch them.
  std::array<std::vector<int>, kThreads> ran;
  std::atomic<int> producing{kThreads};

  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) queue.Queue([&ran, t, i] { ran[static_cast<std::size_t>(t)].push_back(i); });
      producing.fetch_sub(1);
    });
  }
  int runs = 0;
  while (producing.load() > 0 || queue.Count() > 0) {
    const ActionQueue::RunResult result = queue.RunOne();
    if (result.ran) ++runs;
    EXPECT_TRUE(result.error.empty());
  }
  for (std::thread& producer : producers) producer.join();

  EXPECT_EQ(runs, kThreads * kPerThread);
  for (int t = 0; t < kThreads; ++t) {
    const std::vector<int>& order = ran[static_cast<std::size_t>(t)];
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i) << "thread " << t;
  }
}

TEST(ActionQueueTest, AnActionMayQueueAnotherWhichRunsOnTheNextTurn) {
  ActionQueue queue;
  std::vector<std::string> ran;
  queue.Queue([&] {
    ran.push_back("outer");
    // Would deadlock if the action ran under the queue's lock.
    queue.Queue([&] { ran.push_back("inner"); });
  });
  EXPECT_TRUE(queue.RunOne().ran);
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  EXPECT_EQ(queue.Count(), 1u);
  EXPECT_TRUE(queue.RunOne().ran);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_FALSE(queue.RunOne().ran);
}

TEST(ActionQueueTest, AThrowingActionIsReportedAndTheNextOneStillRuns) {
  ActionQueue queue;
  bool nextRan = false;
  queue.Queue([] { throw std::runtime_error("boom"); });
  queue.Queue([] { throw 7; });
  queue.Queue([&] { nextRan = true; });

  const ActionQueue::RunResult first = queue.RunOne();
  EXPECT_TRUE(first.ran);
  EXPECT_EQ(first.error, "boom");
  EXPECT_EQ(queue.RunOne().error, "unknown exception");
  const ActionQueue::RunResult third = queue.RunOne();
  EXPECT_TRUE(third.ran);
  EXPECT_TRUE(third.error.empty());
  EXPECT_TRUE(nextRan);
}

}  // namespace
