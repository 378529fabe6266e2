#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/PortSlot.h"

namespace {

// A port as the platform's ports are: its destructor releases it from the
// slot it may be installed in. id is written while it is made, so a reader
// on another thread sees a whole port only through the slot's ordering.
class Port {
 public:
  explicit Port(int id, std::function<void(Port*)> release = {}) : id_(id), release_(std::move(release)) {}
  virtual ~Port() {
    if (release_) release_(this);
  }
  int id() const { return id_; }

 private:
  int id_;
  std::function<void(Port*)> release_;
};

constexpr int kStandInId = -1;

struct StandIn : Port {
  StandIn() : Port(kStandInId) {}
};

using Slot = platform::PortSlot<Port, StandIn>;

class PortSlotTest : public ::testing::Test {
 protected:
  // A port that releases itself from this test's slot when destroyed.
  std::unique_ptr<Port> MakePort(int id) {
    return std::make_unique<Port>(id, [this](Port* port) { slot.Release(port); });
  }

  Slot slot;
};

TEST_F(PortSlotTest, NothingInstalledGivesTheSameStandInEveryTime) {
  Port& first = slot.Current();
  EXPECT_NE(dynamic_cast<StandIn*>(&first), nullptr);
  EXPECT_EQ(&slot.Current(), &first);
  EXPECT_FALSE(slot.IsInstalled(&first)) << "the stand-in is never the installed port";
  EXPECT_FALSE(slot.IsInstalled(nullptr));
}

TEST_F(PortSlotTest, InstallReplacesTheCurrentPortAndNullGoesBackToTheStandIn) {
  const auto a = MakePort(1);
  const auto b = MakePort(2);

  slot.Install(a.get());
  EXPECT_EQ(&slot.Current(), a.get());
  EXPECT_TRUE(slot.IsInstalled(a.get()));
  EXPECT_FALSE(slot.IsInstalled(b.get()));
  EXPECT_FALSE(slot.IsInstalled(nullptr)) << "null is not installed while a port is";

  slot.Install(b.get());
  EXPECT_EQ(&slot.Current(), b.get());
  EXPECT_FALSE(slot.IsInstalled(a.get()));

  slot.Install(nullptr);
  EXPECT_EQ(slot.Current().id(), kStandInId);
  EXPECT_FALSE(slot.IsInstalled(b.get()));
}

TEST_F(PortSlotTest, DestroyingTheInstalledPortUninstallsIt) {
  auto port = MakePort(1);
  slot.Install(port.get());
  port.reset();
  EXPECT_EQ(slot.Current().id(), kStandInId);
}

TEST_F(PortSlotTest, DestroyingAnotherPortLeavesTheInstalledOne) {
  const auto installed = MakePort(1);
  auto other = MakePort(2);
  slot.Install(installed.get());
  other.reset();
  EXPECT_EQ(&slot.Current(), installed.get());
  EXPECT_TRUE(slot.IsInstalled(installed.get()));
}

TEST_F(PortSlotTest, EachSlotHasItsOwnInstalledPort) {
  Slot otherSlot;
  const auto port = MakePort(1);
  slot.Install(port.get());
  EXPECT_FALSE(otherSlot.IsInstalled(port.get()));
  EXPECT_EQ(otherSlot.Current().id(), kStandInId);
}

// Stand-in types of their own, so that what they count belongs to one test
// however often and in whatever order the tests run.
struct NeverNeededStandIn : Port {
  static inline std::atomic<int> made{0};
  NeverNeededStandIn() : Port(kStandInId) { ++made; }
};

struct RacedStandIn : Port {
  static inline std::atomic<int> made{0};
  RacedStandIn() : Port(kStandInId) {
    ++made;
    // Widen the window in which a second thread could make another.
    std::this_thread::yield();
  }
};

TEST(PortSlotStandInTest, IsNotMadeWhileAPortIsInstalled) {
  platform::PortSlot<Port, NeverNeededStandIn> slot;
  Port port(1, [&slot](Port* p) { slot.Release(p); });
  slot.Install(&port);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slot.Current().id(), 1);
  EXPECT_EQ(NeverNeededStandIn::made.load(), 0);
}

TEST(PortSlotStandInTest, IsMadeOnceWhenManyThreadsFirstAskAtOnce) {
  platform::PortSlot<Port, RacedStandIn> slot;
  constexpr int kThreads = 8;
  std::atomic<bool> go{false};
  std::vector<Port*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      seen[static_cast<std::size_t>(i)] = &slot.Current();
    });
  }
  go.store(true, std::memory_order_release);
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(RacedStandIn::made.load(), 1);
  for (Port* port : seen) {
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port, seen.front());
    EXPECT_EQ(port->id(), kStandInId);
  }
}

// One thread makes ports and installs, replaces, uninstalls and releases
// them while readers look the current port up and read it. Every reading
// must be a whole port that was installed, or the stand-in; under
// ThreadSanitizer a missing release/acquire pair shows as a race on id.
TEST_F(PortSlotTest, ReadersSeeWholePortsWhileAnotherThreadInstalls) {
  constexpr int kPorts = 200;
  constexpr int kReaders = 4;
  std::vector<std::unique_ptr<Port>> ports(kPorts);
  std::atomic<bool> done{false};
  std::atomic<int> badReadings{0};
  std::atomic<int> portReadings{0};

  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&] {
      while (!done.load(std::memory_order_acquire)) {
        const int id = slot.Current().id();
        if (id == kStandInId) continue;
        if (id < 0 || id >= kPorts) ++badReadings;
        ++portReadings;
      }
    });
  }

  std::thread installer([&] {
    for (int i = 0; i < kPorts; ++i) {
      ports[static_cast<std::size_t>(i)] = MakePort(i);
      Port* port = ports[static_cast<std::size_t>(i)].get();
      slot.Install(port);
      std::this_thread::yield();
      if (i % 3 == 0) slot.Install(nullptr);
      if (i % 3 == 1) slot.Release(port);  // as its destructor would
    }
    // The last port stays installed until a reader has surely seen a port.
    slot.Install(ports.back().get());
    while (portReadings.load() == 0) std::this_thread::yield();
    done.store(true, std::memory_order_release);
  });

  installer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(badReadings.load(), 0);
  EXPECT_GT(portReadings.load(), 0);
  slot.Install(nullptr);  // the ports go before the slot's test ends
}

}  // namespace
