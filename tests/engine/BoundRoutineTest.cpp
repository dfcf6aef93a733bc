#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::CaseName;
using testing_support::EngineFixture;

namespace {

// What the routines did, kept outside the component so that it can be read once it has gone.
struct Probe {
  int parentSteps = 0;
  int besideSteps = 0;  // the child that runs beside its parent
  int awaitedSteps = 0;
  int liveFrames = 0;  // routine frames not yet destroyed
};

// Lives in a routine's frame: counts the frames still standing.
class FrameMark {
 public:
  explicit FrameMark(Probe& p) : p_(p) { ++p_.liveFrames; }
  ~FrameMark() { --p_.liveFrames; }
  FrameMark(const FrameMark&) = delete;
  FrameMark& operator=(const FrameMark&) = delete;

 private:
  Probe& p_;
};

// Every routine writes into the component as it steps: one that resumed into a component that
// has gone would be a heap-use-after-free under AddressSanitizer.
class Walker : public Component {
 public:
  explicit Walker(Probe& p) : probe_(p) {}
  int steps = 0;
  void Go() { StartRoutine(Walk()); }

 private:
  Task<void> Walk() {
    FrameMark mark(probe_);
    AsChild(Beside());
    for (;;) {
      auto step = AsChild(Step());
      co_await step;
      ++steps;
      ++probe_.parentSteps;
    }
  }
  Task<void> Beside() {
    FrameMark mark(probe_);
    for (;;) {
      co_await NextFrame();
      ++steps;
      ++probe_.besideSteps;
    }
  }
  Task<void> Step() {
    FrameMark mark(probe_);
    co_await WaitSeconds(0.05);
    ++steps;
    ++probe_.awaitedSteps;
  }

  Probe& probe_;
};

struct Ending {
  const char* name;
  // Ends the walker's life; `holder` is the node it sits on, below the root `top`.
  std::function<void(EngineFixture&, Node& top, Node& holder, Walker&)> end;
};

void PrintTo(const Ending& e, std::ostream* os) {
  *os << e.name;
}

class BoundRoutines : public testing::TestWithParam<Ending> {};

const Ending kEndings[] = {
    {"its node is destroyed",
     [](EngineFixture&, Node&, Node& holder, Walker&) { holder.Destroy(); }},
    {"an ancestor is destroyed", [](EngineFixture&, Node& top, Node&, Walker&) { top.Destroy(); }},
    {"it is removed",
     [](EngineFixture&, Node&, Node& holder, Walker& w) { holder.RemoveComponent(&w); }},
    {"the scene unloads",
     [](EngineFixture& f, Node&, Node&, Walker&) {
       f.engine->Scenes().Register(7, "Next", [](Scene&) {});
       f.engine->Scenes().LoadSceneNow(7);
     }},
};

}  // namespace

TEST_P(BoundRoutines, EndWithTheirComponentAndTakeTheirChildrenAlong) {
  EngineFixture f;
  Probe probe;
  Node& top = f.NewNode("Top");
  Node& holder = top.AddChild("Holder");
  auto& walker = holder.AddComponent<Walker>(probe);
  walker.Go();
  f.Frames(10);  // mid-way: the parent waits on a step, the other child is between frames
  ASSERT_GT(probe.parentSteps, 0);
  ASSERT_GT(probe.besideSteps, 0);
  ASSERT_EQ(probe.liveFrames, 3);

  GetParam().end(f, top, holder, walker);
  EXPECT_EQ(probe.liveFrames, 0) << "every routine frame is gone with the component";
  const Probe before = probe;
  f.Frames(30);
  EXPECT_EQ(probe.parentSteps, before.parentSteps);
  EXPECT_EQ(probe.besideSteps, before.besideSteps);
  EXPECT_EQ(probe.awaitedSteps, before.awaitedSteps);
  EXPECT_EQ(f.log.Count(LogLevel::Error, ""), 0);  // a cancel is not a failure
}

INSTANTIATE_TEST_SUITE_P(Routines, BoundRoutines, testing::ValuesIn(kEndings), CaseName());

TEST(BoundRoutines, RunWhileDisabledButNeverOnAComponentThatIsGoing) {
  EngineFixture f;
  Probe probe;
  Node& n = f.NewNode("n");
  auto& walker = n.AddComponent<Walker>(probe);
  walker.Go();
  walker.SetEnabled(false);
  n.SetActive(false);
  f.Frames(5);
  EXPECT_EQ(probe.besideSteps, 5) << "bound to the component's life, not to its enabled state";
  EXPECT_TRUE(walker.HasRoutines());

  n.Destroy();
  walker.Go();  // from a component already going: ended before it can resume
  EXPECT_EQ(probe.liveFrames, 0);
  EXPECT_FALSE(walker.HasRoutines());
  f.Frames(5);
  EXPECT_EQ(probe.besideSteps, 5);
}

TEST(BoundRoutines, AChildEndsWhenItsParentFinishesAndOutsideARoutineNothingIsBound) {
  EngineFixture f;
  int ticks = 0;
  auto ticker = [](int& count) -> Task<void> {
    for (;;) {
      co_await NextFrame();
      ++count;
    }
  };
  int atParentsEnd = -1;
  auto parent = [&]() -> Task<void> {
    AsChild(ticker(ticks));
    co_await NextFrame();
    co_await NextFrame();
    atParentsEnd = ticks;
  };
  Task<void> p = parent();
  f.Frames(5);
  EXPECT_TRUE(p.IsDone());
  EXPECT_GE(atParentsEnd, 1) << "the child ran while its parent did";
  EXPECT_EQ(ticks, atParentsEnd) << "and not after";

  Task<void> loose = AsChild(ticker(ticks));
  EXPECT_EQ(f.log.Count(LogLevel::Error, "AsChild called outside a routine"), 1);
  loose.Cancel();
}
