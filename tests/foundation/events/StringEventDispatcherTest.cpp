// The text-keyed dispatcher: combined callbacks and removal by caller.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/events/StringEventDispatcher.h"

namespace {

using TarsinExtra::EventDispatcher;

// Takes one dispatcher through adding and removing: callbacks of two callers gather on two events,
// then leave by caller and event, by caller alone, and singly. A Caller logs what it hears, with a
// plus sign from Also, so the log shows which callback ran and when.
struct Caller {
  std::vector<std::string> got;
  void On(std::string evt, std::any) { got.push_back(evt); }
  void Also(std::string evt, std::any) { got.push_back(evt + "+"); }
};

TEST(StringEventDispatcherTest, CombinesRemovesAndForgetsEmptyEvents) {
  EventDispatcher d;
  Caller a, b;
  d.AddListener("x", EventDispatcher::Action(&a, &Caller::On));
  d.AddListener("x", EventDispatcher::Action(&a, &Caller::Also));
  d.AddListener("y", EventDispatcher::Action(&a, &Caller::On));
  d.AddListener("x", EventDispatcher::Action(&b, &Caller::On));
  d.Dispatch("x", {});
  EXPECT_EQ(a.got, (std::vector<std::string>{"x", "x+"}));
  EXPECT_EQ(b.got, std::vector<std::string>{"x"});

  // Removes both of a's callbacks on x but not the one on y.
  d.RemoveAllListeners(&a, "x");
  d.Dispatch("x", {});
  EXPECT_EQ(a.got.size(), 2u);
  EXPECT_EQ(b.got.size(), 2u);

  d.RemoveAllListeners(&a);
  EXPECT_FALSE(d.HasEvent("y"));
  d.RemoveListener("x", EventDispatcher::Action(&b, &Caller::On));
  EXPECT_FALSE(d.HasEvent("x"));
  d.Dispatch("missing", {});
}

}  // namespace
