#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/input/PointerEvents.h"
#include "game/bonus/BonusObjectStates.h"
#include "game/core/BigFloat.h"
#include "game/track/AnimalRun.h"

namespace engine {
class Node;
}

namespace game {

// The bonus runner: now and then the spawner sends it onto the track, in front of everything
// else, for 10 seconds. A tap pays coins (up to five taps, counted across visits) or, on some
// visits, offers the profit boost for an advert instead. There is one, kept in the pool between
// visits; it resumes its lap where it left it.
class BonusObject : public AnimalRun, public engine::IPointerDownHandler {
 public:
  static constexpr const char* ObjName = "BonusObject";
  static constexpr float StayTime = 10.f;     // a visit's length, seconds
  static constexpr float OfferChance = 0.3f;  // a visit's value below this offers the boost
  static constexpr int MaxTouchTimes = 5;     // paid taps before the visit ends
  static constexpr engine::Vec3 StartPosition{4.4f, 0, 0};
  static constexpr float FrontZ = -1.f;  // drawn and tapped before the runners

  struct Paths {
    std::string particleGroup = "Particles";
  };
  explicit BonusObject(Paths paths);
  ~BonusObject() override;

  float BonusObjectSpeed = 1;
  eBonusObjectState LastState = eBonusObjectState::StraightUp;
  bool IsRandom = false;
  float RandomValue = 0;
  int TouchTimes = 0;
  engine::Handle DisappearTimer;  // the stay; it ends the visit

  engine::Node* particleGroup() const { return particleGroup_; }
  // The segment machine (BonusObjectStateContext).
  const game::BonusObjectStateContext& StateContext() const { return context_; }
  // On the track now (between Show and MoveOut).
  bool IsVisiting() const { return visiting_; }

  // The spawner's Bonus outcome: the runner from the pool, and its visit.
  static engine::Task<void> Send();

  // Starts a visit where the last one left off.
  void Show();
  // Ends the visit: it snaps to the end of its segment, remembers it and goes back to the pool.
  void MoveOut() override;
  // One of the six multipliers, each as likely.
  static BigFloat GetMultiple();
  // The best kind's profit x 8, x 2 under the speed boost.
  static BigFloat AddMoney();
  // A tap: the boost's offer, or the coins.
  void RandomBonus();
  void ShowSmoke();
  // The coins' sound and sparkle and the floating amount, at the runner.
  engine::Task<void> ShowBonusMoney(BigFloat money);
  void SetSpeed();
  void SetRunEndPosition(eBonusObjectState state);
  using AnimalRun::SetRunEndPosition;
  void SetState(eBonusObjectState state) { context_.SetState(state); }

  engine::Vec3 Translation() const override;
  float Angle() const override;
  void UpdateDo() override { context_.StateUpdate(); }
  void RunStraightUp() override;
  void RunStraightDown() override;
  void RunUpperCircle() override;
  void RunDownCircle() override;

  void OnPointerDown(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void DrawInFront();

  Paths paths_;
  game::BonusObjectStateContext context_;
  engine::Node* particleGroup_ = nullptr;
  bool made_ = false, visiting_ = false;
};

}  // namespace game
