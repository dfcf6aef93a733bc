/*
 * Pins down the order and lifetime rules that game code relies on in the per-frame update list,
 * the two kinds of singleton and the enum-driven state machine. The update tests let several
 * tickers write their names into one shared trace, so a single comparison shows both who ran and
 * in what order. They set up an engine fixture before asking for the update system, because its
 * instance lives on a scene node. The plain singleton and the state machine need no engine, and
 * the door at the end records its state callbacks in the same trace style.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/State.h"
#include "game/core/UpdateSystem.h"
#include "support/EngineFixture.h"

using namespace game;
using testing_support::EngineFixture;

namespace {

// A ticked object that records its ticks.
struct Ticker : iUpdate {
  // The trace is held by reference, so it must outlive the ticker. The tests declare it first for
  // that reason.
  Ticker(std::string n, std::vector<std::string>& t) : name(std::move(n)), trace(t) {}
  bool IsEnable() const override { return enabled; }
  bool IsActive() const override { return active; }
  void UpdateDo() override {
    trace.push_back(name);
    if (onTick) onTick();
  }
  std::string name;
  std::vector<std::string>& trace;
  bool enabled = true, active = true;
  // Runs after the name is recorded, so a change it makes to the list lands in the middle of an
  // update pass.
  std::function<void()> onTick;
};

}  // namespace

TEST(UpdateSystem, TicksNewestFirstOncePerFrameWithoutDuplicates) {
  EngineFixture f;
  std::vector<std::string> trace;
  Ticker a("a", trace), b("b", trace), c("c", trace);
  UpdateSystem& us = UpdateSystem::Instance();
  us.AddToList(&a);
  us.AddToList(&b);
  // Adding a again must not move it either. If it did, the order below would be c, a, b instead of
  // c, b, a.
  us.AddToList(&a);  // already listed
  us.AddToList(&c);
  EXPECT_EQ(us.Count(), 3);
  f.Frames(1);  // the stream it joined runs from the next frame
  // Drops whatever the joining frame recorded, so that exactly one full frame is compared.
  trace.clear();
  f.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"c", "b", "a"}));
  us.RemoveFormList(&b);
  us.RemoveFormList(&b);  // not listed any more: nothing happens
  trace.clear();
  f.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"c", "a"}));
}

TEST(UpdateSystem, RemovalAndAdditionDuringATick) {
  EngineFixture f;
  std::vector<std::string> trace;
  Ticker a("a", trace), b("b", trace), c("c", trace), late("late", trace);
  UpdateSystem& us = UpdateSystem::Instance();
  us.AddToList(&a);
  us.AddToList(&b);
  us.AddToList(&c);
  // c, ticked first, removes a (not yet ticked) and adds late.
  c.onTick = [&] {
    us.RemoveFormList(&a);
    us.AddToList(&late);
    c.onTick = nullptr;
  };
  us.UpdateDo();
  // a loses its turn because it was removed before the pass reached it. late counts as the newest
  // entry, a position this pass has already gone by, so it first ticks at the head of the next
  // one.
  EXPECT_EQ(trace, (std::vector<std::string>{"c", "b"}));
  trace.clear();
  us.UpdateDo();
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "c", "b"}));
}

TEST(UpdateSystem, InactiveOrDisabledEntriesStayListedUntickedUntilTheyAreBack) {
  EngineFixture f;
  std::vector<std::string> trace;
  Ticker off("off", trace), disabled("disabled", trace), on("on", trace);
  off.active = false;
  disabled.enabled = false;
  UpdateSystem& us = UpdateSystem::Instance();
  // Added in the reverse of the expected tick order. One entry is held back through IsActive and
  // the other through IsEnable, so each condition is tested by itself.
  us.AddToList(&on);
  us.AddToList(&disabled);
  us.AddToList(&off);
  us.UpdateDo();
  EXPECT_EQ(trace, (std::vector<std::string>{"on"}));
  EXPECT_EQ(us.Count(), 3);

  // Back on, they tick again in their places without being added again.
  off.active = true;
  disabled.enabled = true;
  trace.clear();
  us.UpdateDo();
  EXPECT_EQ(trace, (std::vector<std::string>{"off", "disabled", "on"}));
}

TEST(SingletonMono, MakesANodeNamedAfterTheTypeWhenNoneExists) {
  EngineFixture f;
  UpdateSystem& us = UpdateSystem::Instance();
  EXPECT_EQ(us.GetNode().Name(), "UpdateSystem");
  // It survives scene loads, so it lives among the survivors.
  EXPECT_TRUE(us.GetNode().DontDestroyOnLoad());
  EXPECT_EQ(&UpdateSystem::Instance(), &us);
  // Counts the nodes that carry the component, since a second one would mean that Instance had
  // built another instead of finding the first.
  int found = 0;
  f.engine->Scenes().Visit(
      [&](engine::Node& n) { found += n.GetComponent<UpdateSystem>() ? 1 : 0; });
  EXPECT_EQ(found, 1);
}

TEST(SingletonMono, TakesTheFirstOneInTheScene) {
  EngineFixture f;
  // Both components exist before Instance is first called, so it has to adopt one of them rather
  // than make its own node.
  auto& first = f.NewNode("First").AddComponent<UpdateSystem>();
  f.NewNode("Second").AddComponent<UpdateSystem>();
  EXPECT_EQ(&UpdateSystem::Instance(), &first);
}

namespace {
struct Counter {
  int value = 0;
};
}  // namespace

TEST(Singleton, MadeOnFirstUseAndFreshAfterAReset) {
  Singleton<Counter>::Instance().value = 5;
  EXPECT_EQ(Singleton<Counter>::Instance().value, 5);
  engine::InstanceRegistry::ResetAll();
  EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
  // The check above made a new counter, so it is dropped again and later tests start without it.
  engine::InstanceRegistry::ResetAll();
}

namespace {
enum class eDoor { None, Closed, Opening, Open };

// The empty defaults let a state override just the callbacks it needs, and let the base class
// itself serve as a state that does nothing.
struct DoorState {
  virtual ~DoorState() = default;
  virtual void StateStart() {}
  virtual void StateUpdate() {}
  virtual void StateEnd() {}
};

struct Door : EnumStateContext<eDoor, DoorState> {
  std::vector<std::string> trace;
  std::shared_ptr<DoorState> MakeState(eDoor v) override;
};

// Opening chains straight on to Open from its own start.
struct Opening : DoorState {
  explicit Opening(Door& d) : door(d) {}
  void StateStart() override {
    door.trace.push_back("opening start");
    door.SetState(eDoor::Open);
    // Still reads the door member after Open has taken over, so the context must keep the replaced
    // state alive until its StateStart returns.
    door.trace.push_back("opening start done");
  }
  void StateEnd() override { door.trace.push_back("opening end"); }
  Door& door;
};

struct Open : DoorState {
  explicit Open(Door& d) : door(d) {}
  void StateStart() override { door.trace.push_back("open start"); }
  void StateUpdate() override { door.trace.push_back("open update"); }
  Door& door;
};

std::shared_ptr<DoorState> Door::MakeState(eDoor v) {
  switch (v) {
    case eDoor::Opening:
      return std::make_shared<Opening>(*this);
    case eDoor::Open:
      return std::make_shared<Open>(*this);
    default:
      return std::make_shared<DoorState>();  // does nothing
  }
}
}  // namespace

TEST(StateMachine, AStateStartMayChangeTheStateAgain) {
  Door door;
  door.SetState(eDoor::Closed);
  door.SetState(eDoor::Opening);
  // The nested change has to win: once the outer SetState finishes, it must not put the value back
  // to Opening.
  EXPECT_EQ(door.CurrentStateValue(), eDoor::Open);
  door.StateUpdate();
  // The inner change runs to its end inside the outer start, so Opening is ended and Open started
  // before "opening start done". The update then reaches Open alone.
  EXPECT_EQ(door.trace, (std::vector<std::string>{"opening start", "opening end", "open start",
                                                  "opening start done", "open update"}));
}
