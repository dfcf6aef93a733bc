/*
 * Runs the spawner as a cycle: Wait counts game time, Random draws once, and Bonus or CloneBox
 * acts and goes straight back to Wait. Each state moves the cycle on by calling SetState on the
 * cloner, and disposes its own per-frame subscription when it ends. None and Tutorial never move
 * on by themselves.
 */
#include "game/boxes/ClonerStates.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/bonus/BonusObject.h"
#include "game/boxes/HamsterCloner.h"

namespace game {

void ClonerStateWait::StateStart() {
  engine::Engine& engine = engine::Engine::Current();
  wait_ = std::clamp(engine.Random().Range(WaitMin, WaitMax), WaitMin, WaitMax);
  elapsed_ = 0;
  HamsterCloner& cloner = cloner_;
  // Subscribed now, it first runs in the next frame: the frame that started the wait adds nothing.
  task_ = engine.GetScheduler().EveryFrame([this, &cloner] {
    if (!cloner.IsStopRunTime) elapsed_ += float(engine::Engine::Current().GetTime().DeltaTime());
    if (elapsed_ >= wait_) cloner.SetState(eClonerState::Random);
  });
}

void ClonerStateRandom::StateStart() {
  if (!cloner_.IsStopRunTime) {
    Decide();
    return;
  }
  task_ = engine::Engine::Current().GetScheduler().EveryFrame([this] {
    if (!cloner_.IsStopRunTime) Decide();
  });
}

void ClonerStateRandom::Decide() {
  // A draw of 0.25 sends the bonus runner and 0.31 drops a box; exactly 0.3 still counts as a
  // bonus.
  const float r = engine::Engine::Current().Random().Range(0.f, 1.f);
  cloner_.SetState(r <= HamsterCloner::BonusChance ? eClonerState::Bonus : eClonerState::CloneBox);
}

void ClonerStateBonus::StateStart() {
  // The cloner keeps the routine, because this state is replaced on the next line while the runner
  // may still be under way.
  cloner_.Keep(BonusObject::Send());
  cloner_.SetState(eClonerState::Wait);
}

void ClonerStateCloneBox::StateStart() {
  cloner_.DropRandomBox();
  cloner_.SetState(eClonerState::Wait);
}

namespace {

std::shared_ptr<IClonerState> MakeClonerState(HamsterCloner& cloner, eClonerState state) {
  switch (state) {
    case eClonerState::Wait:
      return std::make_shared<ClonerStateWait>(cloner);
    case eClonerState::Random:
      return std::make_shared<ClonerStateRandom>(cloner);
    case eClonerState::Bonus:
      return std::make_shared<ClonerStateBonus>(cloner);
    case eClonerState::CloneBox:
      return std::make_shared<ClonerStateCloneBox>(cloner);
    case eClonerState::Tutorial:
      return std::make_shared<ClonerState>(cloner, eClonerState::Tutorial);
    default:
      return std::make_shared<ClonerState>(cloner, eClonerState::None);
  }
}

}  // namespace

// Wait is a fitting first state because its StateStart only subscribes. One that switches at once,
// such as Bonus, would call HamsterCloner::SetState before context_ is assigned, and that would
// build another context.
ClonerStateContext::ClonerStateContext(HamsterCloner& cloner) : cloner_(cloner) {
  SetState(eClonerState::Wait);
}

void ClonerStateContext::SetState(eClonerState state) {
  StateMachine::SetState(MakeClonerState(cloner_, state));
}

}  // namespace game
