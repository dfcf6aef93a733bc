#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/TriggerHandler.h"
#include "game/board/HamsterRunGroupLink.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/track/AnimalRun.h"
#include "game/track/RunStates.h"

namespace engine {
class TrailRenderer;
}

namespace game {

// A board hamster's runner: it runs in from where the hamster was let go, laps the track on its
// own lane at the kind's speed and pays the kind's profit each time it passes the goal line, with
// a floating amount, coins at the goal, a coloured trail while it is boosted and dust at its
// heels. The run group makes and removes runners; a runner never removes itself.
class HamsterRun : public AnimalRun,
                   public IHamsterRun,
                   public engine::IPointerDownHandler,
                   public engine::ITriggerHandler {
 public:
  struct Paths {
    std::string animate = "Animate";  // the running look is attached here
    std::string trail = "Trail";
    std::string smoke = "Smoke";
  };
  static constexpr const char* GoalName = "SpriteGoal";
  static constexpr const char* Transparent = "00000000";
  static constexpr float DECO_MAGNIFICATION = 0.1f;
  static constexpr float GoalDelay = 0.1f;  // the pay follows the line by this
  static constexpr float TipDelay = 1.f;    // and the tutorial's next step by this
  static constexpr float ClickBoostTime = 1.f;

  explicit HamsterRun(Paths paths);
  ~HamsterRun() override;

  std::string ID;
  float RealSpeed = 0;
  float SpeedUpPower = 1;
  float ClickSpeedUp = 1;
  float MoveStartSpeed = 1;
  float StartLimitSpeed = 1;
  std::string NowTrailColor;

  engine::Node* TransformAnimateRun() const { return animate_; }
  engine::Node* AnimatorRun() const { return look_; }
  engine::TrailRenderer* TrailRendererSpeed() const { return trail_; }
  engine::Node* Smoke() const { return smoke_; }

  // --- what the board sees ---
  engine::Vec3 RunPosition() const override;
  engine::Vec3 RunEulerAngles() const override;
  eRunState GetState() const override { return context_.GetState(); }

  // Starts the runner for the kind in the segment (Ready: the run-in from where it stands).
  void SetData(std::string id, eRunState state);
  void SetState(eRunState state) { context_.SetState(state); }
  void SetRunEndPosition(eRunState runState);
  using AnimalRun::SetRunEndPosition;

  engine::Vec3 Translation() const override;
  float Angle() const override;
  void UpdateDo() override { context_.StateUpdate(); }
  // The run-in's step toward the top of the right straight.
  void RunToStart();

  // Pays one lap of that kind, its amount floating up at x above the goal.
  engine::Task<void> GetProfit(std::string id, float x);
  // A lap pay on its way (the goal line passed less than GoalDelay ago).
  bool PayPending() const { return goalTimer_.IsActive(); }

  void SetTrailRender(const std::string& hex);
  engine::Task<void> SetSprite(std::string id);
  void Recover();
  void OnCD(bool isCD, eCoolDownType type);
  // Leaves the track: the run group calls it, nothing else.
  void MoveOut() override;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // A runner restored in a half circle on a lane drawn afresh may stand on the far side of the
  // new centre's height, which would end the segment at once and jump it across the track.
  void FitLaneToRestoredPosition(eRunState state);
  void Keep(engine::Task<void> routine);

  Paths paths_;
  RunStateContext context_;
  engine::Node* animate_ = nullptr;
  engine::Node* look_ = nullptr;
  engine::Node* smoke_ = nullptr;
  engine::TrailRenderer* trail_ = nullptr;
  engine::Handle clickBoost_, goalTimer_, sprite_;
  bool started_ = false, found_ = false;
  BoostRegistration speedBoost_;
};

void RegisterTrackComponents();

}  // namespace game
