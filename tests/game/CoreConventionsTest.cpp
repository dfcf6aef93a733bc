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
  us.AddToList(&a);  // already listed
  us.AddToList(&c);
  EXPECT_EQ(us.Count(), 3);
  f.Frames(1);  // the stream it joined runs from the next frame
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
  int found = 0;
  f.engine->Scenes().Visit(
      [&](engine::Node& n) { found += n.GetComponent<UpdateSystem>() ? 1 : 0; });
  EXPECT_EQ(found, 1);
}

TEST(SingletonMono, TakesTheFirstOneInTheScene) {
  EngineFixture f;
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
  engine::InstanceRegistry::ResetAll();
}

namespace {
enum class eDoor { None, Closed, Opening, Open };

// A door as the game's machines are built: states made per value, each holding its owner, each
// writing what it does to the door's trace.
struct Door;
struct DoorState {
  DoorState(Door& d, eDoor v) : door(d), value(v) {}
  virtual ~DoorState() = default;
  eDoor State() const { return value; }
  virtual void StateStart();
  virtual void StateUpdate();
  virtual void StateEnd();
  virtual void Knock() {}
  std::string Name() const { return std::to_string(int(value)); }
  Door& door;
  eDoor value;
};

struct Door : StateMachine<DoorState> {
  std::vector<std::string> trace;
  void SetState(eDoor v);
};

void DoorState::StateStart() {
  door.trace.push_back(Name() + " start");
}
void DoorState::StateUpdate() {
  door.trace.push_back(Name() + " update");
}
void DoorState::StateEnd() {
  door.trace.push_back(Name() + " end");
}

// Opening chains on to Open from its start; a knock on an open door closes it.
struct Opening : DoorState {
  using DoorState::DoorState;
  void StateStart() override {
    DoorState::StateStart();
    door.SetState(eDoor::Open);
    door.trace.push_back(Name() + " start done");  // still alive though replaced
  }
};

struct Open : DoorState {
  using DoorState::DoorState;
  void StateUpdate() override {
    DoorState::StateUpdate();
    door.SetState(eDoor::Closed);
    door.trace.push_back(Name() + " update done");
  }
  void Knock() override { door.trace.push_back(Name() + " knocked"); }
};

void Door::SetState(eDoor v) {
  switch (v) {
    case eDoor::Opening:
      return StateMachine::SetState(std::make_shared<Opening>(*this, v));
    case eDoor::Open:
      return StateMachine::SetState(std::make_shared<Open>(*this, v));
    default:
      return StateMachine::SetState(std::make_shared<DoorState>(*this, v));
  }
}

using Trace = std::vector<std::string>;
}  // namespace

// "1" is Closed, "2" Opening, "3" Open. The old state ends before the new one starts; a start
// may change the state again, and the last one asked for stays current.
TEST(StateMachine, TheOldStateEndsBeforeTheNewStartsAndAStartMayChainOn) {
  Door door;
  door.SetState(eDoor::Closed);
  door.SetState(eDoor::Opening);
  EXPECT_EQ(door.CurrentValue(), eDoor::Open);
  EXPECT_EQ(door.trace, (Trace{"1 start", "1 end", "2 start", "2 end", "3 start", "2 start done"}));
}

// A state that changes the state from its own update (or event) finishes that update, and the
// next tick and event go to the new state.
TEST(StateMachine, AnUpdateMaySwitchAndTheNextTickGoesToTheNewState) {
  Door door;
  door.SetState(eDoor::Open);
  door.Forward(&DoorState::Knock);
  door.StateUpdate();
  door.StateUpdate();
  door.Forward(&DoorState::Knock);
  EXPECT_EQ(door.CurrentValue(), eDoor::Closed);
  EXPECT_EQ(door.trace, (Trace{"3 start", "3 knocked", "3 update", "3 end", "1 start",
                               "3 update done", "1 update"}));
}

// Without a state, ticks and events go nowhere and the value is None; clearing the state ends
// the current one without starting anything.
TEST(StateMachine, WithoutAStateNothingRunsAndClearingEndsTheCurrentOne) {
  Door door;
  door.StateUpdate();
  door.Forward(&DoorState::Knock);
  EXPECT_EQ(door.CurrentValue(), eDoor::None);
  EXPECT_EQ(door.Current(), nullptr);
  door.SetState(eDoor::Open);
  door.StateMachine::SetState(nullptr);
  door.StateUpdate();
  EXPECT_EQ(door.CurrentValue(), eDoor::None);
  EXPECT_EQ(door.trace, (Trace{"3 start", "3 end"}));
}
