// The whole executor under ThreadSanitizer: configure a separate build with
// CMAKE_CXX_FLAGS=-fsanitize=thread and run this program's
// MainThreadExecutorTest.* (the queue alone has a quicker run, see
// ActionQueueTest.cpp).

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/executors/MainThreadExecutor.h"
#include "tests/support/EngineFixture.h"

namespace {

// The queue is static and outlives any executor, so actions left by one test would run in the next
// if it were not reset. Actions are queued through the class, but they run only while an executor
// component exists and frames are stepped.
class MainThreadExecutorTest : public testsupport::EngineTest {
 protected:
  MainThreadExecutorTest() {
    MainThreadExecutor::ResetForTests();
    executor = engine::GameObject::Create("Bootstrap")->AddComponent<MainThreadExecutor>();
  }
  ~MainThreadExecutorTest() override { MainThreadExecutor::ResetForTests(); }

  MainThreadExecutor* executor = nullptr;
  // The names of the actions in the order they ran.
  std::vector<std::string> ran;
};

TEST_F(MainThreadExecutorTest, RunsOneActionPerFrameInQueueOrder) {
  for (const char* name : {"a", "b", "c"}) MainThreadExecutor::Queue([this, name] { ran.emplace_back(name); });
  EXPECT_TRUE(ran.empty()) << "queueing never runs the action";
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"a"});
  Step();
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  Step();
  EXPECT_EQ(ran.size(), 3u);
}

// The inner action joins the end of the queue and waits for the next frame, so an action that
// keeps queueing itself cannot hold up a single frame.
TEST_F(MainThreadExecutorTest, AnActionQueuedByARunningActionRunsOnALaterFrame) {
  MainThreadExecutor::Queue([this] {
    ran.emplace_back("outer");
    MainThreadExecutor::Queue([this] { ran.emplace_back("inner"); });
  });
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

// The failed action still uses up its frame: nothing else runs in that step, and "after" has to
// wait for the next one.
TEST_F(MainThreadExecutorTest, AThrowingActionIsLoggedAndTheNextFrameRunsTheNextAction) {
  MainThreadExecutor::Queue([] { throw std::runtime_error("ad callback broke"); });
  MainThreadExecutor::Queue([this] { ran.emplace_back("after"); });
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MainThreadExecutor: action failed: ad callback broke"));
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

// Producers queue from their own threads while this thread steps frames. Each action notes its
// number in its thread's list, which later shows both loss and reordering.
TEST_F(MainThreadExecutorTest, FourThreadsQueueingWhileFramesRunHaveEveryActionRunOnTheMainThreadInOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 1000;
  const std::thread::id main = std::this_thread::get_id();
  std::array<std::vector<int>, kThreads> order;  // touched by the main thread only
  int offMain = 0;
  // Counts the producers that are still queueing.
  std::atomic<int> producing{kThreads};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        MainThreadExecutor::Queue([&, t, i] {
          order[static_cast<std::size_t>(t)].push_back(i);
          // Records an action that ran on the thread that queued it.
          if (std::this_thread::get_id() != main) ++offMain;
        });
      // Comes after the thread's last Queue call, so a count of 0 means that every action is
      // already in the queue.
      producing.fetch_sub(1);
    });
  // Bounded by time, not frames: a frame takes well under a microsecond, far
  // less than a producer may wait to be scheduled.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int frames = 0;
  // The producer count is read before the queue length. Once it is 0 nothing more can be added, so
  // an empty queue then really is the end; read the other way round, an action queued between the
  // two reads could be missed.
  while ((producing.load() > 0 || MainThreadExecutor::QueuedCount() > 0) &&
         std::chrono::steady_clock::now() < deadline) {
    Step();
    ++frames;
    // With nothing to run, this gives the producers a chance at the processor instead of spinning
    // through empty frames.
    if (MainThreadExecutor::QueuedCount() == 0) std::this_thread::yield();
  }
  // A std::thread that is destroyed while still joinable ends the program, and the producers use
  // locals of this test, so they are joined before any check can return early.
  for (std::thread& producer : producers) producer.join();

  // 4 threads with 1000 actions each need at least 4000 frames; frames that found the queue empty
  // add to that.
  EXPECT_GE(frames, kThreads * kPerThread) << "one action per frame";
  EXPECT_EQ(offMain, 0);
  // Order is promised only within one thread. How the four threads interleave is left open.
  for (int t = 0; t < kThreads; ++t) {
    const std::vector<int>& ran = order[static_cast<std::size_t>(t)];
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i) << "thread " << t;
  }
}

// A second executor does not take over from the first. It is destroyed first here, so that no
// executor is left once the first one goes.
TEST_F(MainThreadExecutorTest, TheFirstExecutorIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(MainThreadExecutor::Instance(), executor);
  auto* second = engine::GameObject::Create("Second")->AddComponent<MainThreadExecutor>();
  EXPECT_EQ(MainThreadExecutor::Instance(), executor);

  MainThreadExecutor::Queue([this] { ran.emplace_back("kept"); });
  engine::DestroyImmediate(second);
  engine::DestroyImmediate(executor->gameObject());
  EXPECT_FALSE(MainThreadExecutor::HasInstance());
  Step();
  EXPECT_TRUE(ran.empty()) << "nothing runs the queue without an executor";
  EXPECT_EQ(MainThreadExecutor::QueuedCount(), 1u) << "a queued action is never dropped";

  // The queue is not tied to the executor that was there when the action was queued, so a later
  // one picks it up on its first frame.
  engine::GameObject::Create("Later")->AddComponent<MainThreadExecutor>();
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

}  // namespace
