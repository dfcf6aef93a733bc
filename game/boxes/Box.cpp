/*
 * Drives a pooled box through small state objects: a tap goes to the current state, which opens
 * the box or ignores it. SetBox dresses the box in a pooled look that arrives asynchronously, and
 * Open puts a hamster on the place before look and box return to the pool. Until the look arrives
 * look_ is null, so the code that uses it checks first.
 */
#include "game/boxes/Box.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FindComponent.h"
#include "game/assets/PoolSystem.h"
#include "game/board/BoardEffects.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/presentation/MusicSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {
namespace {

class BoxIdle final : public ABoxState {
 public:
  using ABoxState::ABoxState;
  eBoxState State() const override { return eBoxState::Idle; }
  void OnPointerDown() override { box_.Keep(box_.OpenBox()); }
};

class BoxTutorialIdle final : public ABoxState {
 public:
  using ABoxState::ABoxState;
  eBoxState State() const override { return eBoxState::TutorialIdle; }
  void OnPointerDown() override {
    box_.Keep(box_.TutorialOpenBox());
    TutorialSystem::Instance().TouchTip(eFeatureTip::OpenBox);
  }
};

class BoxMoveToPlace final : public ABoxState {
 public:
  using ABoxState::ABoxState;
  eBoxState State() const override { return eBoxState::MoveToPlace; }
  void StateStart() override {
    // The callback holds the box and not this state, because switching to Idle replaces the state
    // that started the slide.
    Box& box = box_;
    slide_ = box.Slide([&box] { box.SetState(eBoxState::Idle); });
  }
  // Disposed on leaving, so a slide cut short by another state does not finish later and force the
  // box into Idle.
  void StateEnd() override { slide_.Dispose(); }

 private:
  engine::Handle slide_;
};

std::shared_ptr<ABoxState> MakeBoxState(Box& box, eBoxState state) {
  switch (state) {
    case eBoxState::Idle:
      return std::make_shared<BoxIdle>(box);
    case eBoxState::MoveToPlace:
      return std::make_shared<BoxMoveToPlace>(box);
    case eBoxState::TutorialIdle:
      return std::make_shared<BoxTutorialIdle>(box);
    default:
      return std::make_shared<ABoxState>(box);
  }
}

}  // namespace

void Box::OnEnable() {
  // A box that is enabled again keeps the state it has; a new one waits in None, deaf to taps,
  // until SetBox gives it a type.
  if (!stateContext_.Current()) SetState(eBoxState::None);
  if (!animateParent_) animateParent_ = GetNode().Find(paths_.animateParent);
  speedBoost_.Begin(this, eCoolDownType::SpeedUpSystem);
}

void Box::OnDestroy() {
  looks_.Dispose();
}

void Box::SetBox(eBoxType boxType, const std::string& id) {
  MusicSystem::Instance().PlaySound(SoundName::BoxDrop);
  BoxType = boxType;
  hamsterID_ = id;
  ShowParticle("ParticleSmoke", GetNode().Position());
  // Drops a look request left from an earlier SetBox, so that only the newest request fills look_.
  looks_.Dispose();
  auto look = SetAnimate();
  looks_ = look.Detach();
  SetState(boxType == eBoxType::Tutorial ? eBoxState::TutorialIdle : eBoxState::Idle);
}

engine::Task<void> Box::SetAnimate() {
  // A box that is set again may still wear a look. It goes back to the pool first, and look_ is
  // cleared because the await below leaves a stretch of time without one.
  if (look_) {
    PoolSystem::Instance().Recover(look_);
    look_ = nullptr;
  }
  const bool yellow = BoxType == eBoxType::AdsFree || BoxType == eBoxType::AdsUpgrade;
  auto get = PoolSystem::Instance().Get<engine::Node>(eBundle::BoxAnimate,
                                                      yellow ? "Box_yellow" : "Box_blue",
                                                      sFileExtension::Prefab, animateParent_);
  engine::Node* look = co_await get;
  look_ = look;
  // A pooled node can still carry the transform of its last use, so position and scale are put
  // back to neutral.
  look->SetLocalPosition({0, 0, 0});
  look->SetLocalScale({1, 1, 1});
  // The boost may have started while there was no look, when OnCD returns early. Asking for the
  // present state here gives the new look speed 2 during the boost, and resets a reused one to 1
  // otherwise.
  OnCD(Boosts::IsCD(eCoolDownType::SpeedUpSystem), eCoolDownType::SpeedUpSystem);
}

void Box::OnCD(bool isCD, eCoolDownType type) {
  if (type != eCoolDownType::SpeedUpSystem || !look_) return;
  if (auto* animator = engine::FindComponent<engine::Animator>(*look_, paths_.animator))
    animator->SetSpeed(isCD ? BoostAnimationSpeed : 1.f);
}

void Box::SetState(eBoxState state) {
  stateContext_.SetState(MakeBoxState(*this, state));
}

eBoxState Box::StateNow() const {
  return stateContext_.CurrentValue();
}

void Box::SetParent(engine::Node* parent) {
  GetNode().SetParent(parent);
}

void Box::ResetlocalPosition() {
  GetNode().SetLocalPosition({0, 0, 0});
}

void Box::ResetlocalScale() {
  GetNode().SetLocalScale({1, 1, 1});
}

engine::Handle Box::Slide(std::function<void()> done) {
  // Only the scale is reset. The position must stay as it is, since it is the starting point of
  // the 0.25 second move to local zero.
  ResetlocalScale();
  return engine::Tweens().MoveLocal(GetNode(), {0, 0, 0}, MoveTime).OnComplete(std::move(done));
}

void Box::OnPointerDown(const engine::PointerEventData&) {
  stateContext_.Forward(&ABoxState::OnPointerDown);
}

engine::Task<void> Box::OpenBox() {
  return Open(false);
}

engine::Task<void> Box::TutorialOpenBox() {
  return Open(true);
}

engine::Task<void> Box::Open(bool tutorial) {
  // Without a place nothing happens and the state stays as it was. The local copy keeps the target
  // fixed across the await, even if place_ changes meanwhile.
  Place* place = place_;
  if (!place) co_return;
  SetState(eBoxState::None);  // one tap opens it once
  MusicSystem::Instance().PlayOpenBoxSound();
  ShowParticle("ParticleSmoke", GetNode().Position());
  // The box gives up the place before the hamster is cloned onto it, as both use the same spot.
  place->SetBox(nullptr);
  auto clone = place->CloneHamster(hamsterID_, false, true);
  co_await clone;
  // The hamster can be looked up only once the clone has finished; the check covers a place that
  // ended up without one.
  if (tutorial)
    if (Hamster* h = place->GetHamster()) h->SetState(eHamsterState::TutorialIdle);
  place_ = nullptr;
  // Comes last because it hands this box back to the pool, where it may be given a new use.
  MoveOutGame();
}

// The look is returned on its own before the box, so the box does not enter the pool with an old
// look attached.
void Box::MoveOutGame() {
  if (look_) {
    PoolSystem::Instance().Recover(look_);
    look_ = nullptr;
  }
  PoolSystem::Instance().Recover(&GetNode());
}

void RegisterBoxComponents() {
  // Only animateParent is taken from the template; the animator path keeps its default,
  // Body/Sprite.
  engine::ComponentRegistry::Register("Box", [](engine::Node& n, engine::SettingsReader& s) {
    Box::Paths paths;
    paths.animateParent = engine::ChildPath(n, s, "animateParent", paths.animateParent);
    n.AddComponent<Box>(std::move(paths));
  });
}

}  // namespace game
