// The one observer list of the game: every subject keeps its observers in an engine::Signal, so
// the rules of adding, removing and calling are caught here once.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

using engine::Handle;
using engine::Signal;

namespace {

using Trace = std::vector<std::string>;

// An observer object that connects one of its members, as the game's observers do.
struct Ear {
  std::string name;
  Trace* trace;
  std::function<void()> onHear = {};
  void Heard(int n) {
    trace->push_back(fmt::format("{}{}", name, n));
    if (onHear) onHear();
  }
};

// Emits in the signal's order or the other way round.
void Tell(Signal<int>& s, bool newestFirst, int n) {
  newestFirst ? s.EmitNewestFirst(n) : s.Emit(n);
}

}  // namespace

TEST(Signal, ObserversAreToldInTheOrderTheyConnectedOrTheNewestFirst) {
  const struct {
    bool newestFirst;
    Trace heard;
  } cases[] = {{false, {"a1", "f1", "b1"}}, {true, {"b1", "f1", "a1"}}};
  for (const auto& c : cases) {
    Trace trace;
    Signal<int> s;
    Ear a{"a", &trace}, b{"b", &trace};
    s.Connect(&a, &Ear::Heard);
    Handle f = s.Connect([&](int n) { trace.push_back(fmt::format("f{}", n)); });
    s.Connect(&b, &Ear::Heard);
    Tell(s, c.newestFirst, 1);
    EXPECT_EQ(trace, c.heard) << (c.newestFirst ? "newest first" : "in order");
  }
}

TEST(Signal, AnObjectIsConnectedOnceAndLeavesOnlyIfItWasThere) {
  Trace trace;
  Signal<int> s;
  Ear a{"a", &trace}, b{"b", &trace};
  s.Disconnect(&a);  // not connected: nothing happens
  const Handle first = s.Connect(&a, &Ear::Heard);
  s.Connect(&b, &Ear::Heard);
  const Handle again = s.Connect(&a, &Ear::Heard);
  EXPECT_EQ(again.State(), first.State()) << "the second connection is the first one";
  EXPECT_EQ(s.Size(), 2u);
  s.Emit(1);
  EXPECT_EQ(trace, (Trace{"a1", "b1"})) << "a keeps its first place and is told once";

  s.Disconnect(&a);
  s.Disconnect(&a);
  EXPECT_FALSE(s.IsConnected(&a));
  EXPECT_FALSE(first.IsActive());
  s.Connect(&a, &Ear::Heard);  // back, now the last
  s.Emit(2);
  EXPECT_EQ(trace, (Trace{"a1", "b1", "b2", "a2"}));

  // Its handle ends it as well; disposing a handle of a signal that is gone is harmless.
  Handle h;
  {
    Signal<int> gone;
    h = gone.Connect(&b, &Ear::Heard);
  }
  h.Dispose();
  EXPECT_FALSE(h.IsActive());
}

TEST(Signal, OneThatLeavesWhileOthersAreToldIsNotToldAndOneThatJoinsHearsTheNext) {
  // Whoever is told first sends the other object and the function away and brings a newcomer
  // in; then all are told again.
  const struct {
    bool newestFirst;
    Trace heard;
  } cases[] = {{false, {"first1", "first2", "late2"}}, {true, {"last1", "late2", "last2"}}};
  for (const auto& c : cases) {
    Trace trace;
    Signal<int> s;
    Ear first{"first", &trace}, last{"last", &trace}, late{"late", &trace};
    Handle lambda;
    Ear& teller = c.newestFirst ? last : first;
    Ear& other = c.newestFirst ? first : last;
    teller.onHear = [&] {
      s.Disconnect(&other);
      lambda.Dispose();
      s.Connect(&late, &Ear::Heard);
    };
    s.Connect(&first, &Ear::Heard);
    lambda = s.Connect([&](int n) { trace.push_back(fmt::format("lambda{}", n)); });
    s.Connect(&last, &Ear::Heard);
    Tell(s, c.newestFirst, 1);
    teller.onHear = nullptr;
    Tell(s, c.newestFirst, 2);
    EXPECT_EQ(trace, c.heard) << (c.newestFirst ? "newest first" : "in order");
    EXPECT_EQ(s.Size(), 2u);
  }
}

TEST(Signal, ConnectionsDisposedByTheirHoldersAreNotCalledNorCounted) {
  Trace trace;
  Signal<int> s;
  // Many observers come and go between two emissions (pooled objects do).
  for (int i = 0; i < 1000; ++i) s.Connect([&](int) { trace.push_back("gone"); }).Dispose();
  Ear a{"a", &trace};
  s.Connect(&a, &Ear::Heard);
  EXPECT_EQ(s.Size(), 1u);
  s.Emit(1);
  EXPECT_EQ(trace, (Trace{"a1"}));
}
