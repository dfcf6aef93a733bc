#include "game/boxes/ClonerStates.h"

#include <algorithm>

#include "engine/Engine.h"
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
  const float r = engine::Engine::Current().Random().Range(0.f, 1.f);
  cloner_.SetState(r <= HamsterCloner::BonusChance ? eClonerState::Bonus : eClonerState::CloneBox);
}

void ClonerStateBonus::StateStart() {
  // [Bonus runner] a "BonusObject" from the pool (bundle Game) and its Show: the visit across
  // the track. Until the bonus runner exists the cycle brings nothing and waits again.
  cloner_.SetState(eClonerState::Wait);
}

void ClonerStateCloneBox::StateStart() {
  cloner_.Keep(cloner_.DropRandomBox());
  cloner_.SetState(eClonerState::Wait);
}

ClonerStateContext::ClonerStateContext(HamsterCloner& cloner) : cloner_(cloner) {
  SetState(eClonerState::Wait);
}

void ClonerStateContext::SetState(eClonerState state) {
  std::shared_ptr<IClonerState> next;
  switch (state) {
    case eClonerState::Wait:
      next = std::make_shared<ClonerStateWait>(cloner_);
      break;
    case eClonerState::Random:
      next = std::make_shared<ClonerStateRandom>(cloner_);
      break;
    case eClonerState::Bonus:
      next = std::make_shared<ClonerStateBonus>(cloner_);
      break;
    case eClonerState::CloneBox:
      next = std::make_shared<ClonerStateCloneBox>(cloner_);
      break;
    case eClonerState::Tutorial:
      next = std::make_shared<ClonerState>(cloner_, eClonerState::Tutorial);
      break;
    default:
      next = std::make_shared<ClonerState>(cloner_, eClonerState::None);
  }
  // The old state may be the caller: it stays alive until it returns.
  std::shared_ptr<IClonerState> old = state_;
  if (old) old->StateEnd();
  state_ = next;
  next->StateStart();
}

}  // namespace game
