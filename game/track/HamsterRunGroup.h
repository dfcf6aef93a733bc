#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/board/HamsterRunGroupLink.h"
#include "game/boosts/CoolDownObservers.h"
#include "game/core/SingletonMono.h"

namespace engine {
class BoxCollider2D;
class Node;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class BackgroundSystem;
class HamsterRun;

// The track's runners: one slot per level up to ten, runners made when a hamster is let go over
// the track or restored from the save and removed when it is called back, merged or sold; the
// slot markers and the counter, the full-track bonus, and the income per second shown on screen.
class HamsterRunGroup : public engine::Component,
                        public SingletonMono<HamsterRunGroup>,
                        public IHamsterRunGroup {
 public:
  // The scene objects it dresses: paths from the scene's root, and its own counter below it.
  struct Paths {
    std::string runPlaces = "Meadow/Track/RunPlaces";  // RunPlace0 ... RunPlace9
    std::string particleFull = "Meadow/Track/ParticleFull";
    std::string goal = "Meadow/SpriteGoal";
    std::string background = "Meadow";
    std::string counter = "Counter";
    // Parent of the runners, at the world's origin so that their local positions are their
    // world positions exactly: the snaps onto the lane stay exact, lap after lap.
    std::string runners = "Runners";
  };
  static constexpr int MaxRunPlaceLevel = 10;
  static constexpr float DECO_MAGNIFICATION = 0.1f;
  static constexpr float CounterFontSize = 0.55f;
  // A runner saved further than this from the lane loop is not where a runner can be.
  static constexpr float OffTrackDistance = 2.f;
  // Where a runner whose saved place cannot be used starts again: the foot of the right straight.
  static constexpr engine::Vec3 RestartPoint{4.4f, -3.f, 0};
  // Marker pictures: [0] occupied, [1] free; the second set once the Sawdust is owned.
  static constexpr std::array<const char*, 2> SpritesRunPlace1{"RunPlace_Busy", "RunPlace_Free"};
  static constexpr std::array<const char*, 2> SpritesRunPlace2{"RunPlace_Sawdust_Busy",
                                                               "RunPlace_Sawdust_Free"};

  HamsterRunGroup() = default;
  explicit HamsterRunGroup(Paths paths) : paths_(std::move(paths)) {}
  ~HamsterRunGroup() override;

  int CanRunPlaceCount() const { return canRunPlaceCount_; }
  void SetCanRunPlaceCount(int count);
  int NowRunPlaceCount() const { return nowRunPlaceCount_; }
  void SetNowRunPlaceCount(int count);
  const std::vector<HamsterRun*>& HamsterRuns() const { return runs_; }

  bool IsFull() const override { return nowRunPlaceCount_ >= canRunPlaceCount_; }
  bool IsBonusProfit() const { return canRunPlaceCount_ > 1 && IsFull(); }
  bool HaveAnyHamsterRun() const { return nowRunPlaceCount_ > 0; }
  int HamsterRunTotalCount() const { return int(runs_.size()); }
  bool IsRunCountGE2() const override { return runs_.size() > 1; }
  engine::Vec2 FingerPos() const;
  engine::BoxCollider2D* DropArea() const { return dropArea_; }
  engine::TextRenderer* Counter() const { return counter_; }
  engine::Node* ParticleFull() const { return particleFull_; }
  engine::SpriteRenderer* Marker(int i) const;
  engine::Vec3 GoalPos() const;

  bool IsOnPlace(const engine::BoxCollider2D& other) const override;
  engine::Task<IHamsterRun*> MoveInHamster(std::string id, engine::Vec3 spawnPos) override;
  engine::Task<IHamsterRun*> MoveInHamster(std::string id,
                                           HamsterRunSaveState runSaveState) override;
  void MoveOutHamster(IHamsterRun* hamsterRun) override;

  void OnLevelChange(int level);
  void OnCD(bool isCD, eCoolDownType type);
  // Recomputes the income per second into ValueSystem.MoneyPer.
  void UpdateMoneyPer();
  // The owned decorations changed (a player-data observer): the income follows at once.
  void OnChange() { UpdateMoneyPer(); }

  void ChangeSpritesState();
  void ChangeSpritesStateByNewDeco() { ChangeSpritesState(); }
  void ChangeStartState();

  engine::Handle RegisterHaveHamsterRun(std::function<void(bool)> refresh) override {
    return haveHamsterRunObservers_.Connect(std::move(refresh));
  }
  void NotifyHaveHamsterRun();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<IHamsterRun*> MoveIn(std::string id, engine::Vec3 pos, engine::Quat rotation,
                                    eRunState state);
  engine::Task<void> LoadMarkerSprites();
  void RefreshMarkersAndCounter();
  engine::Node* FromSceneRoot(const std::string& path) const;
  BackgroundSystem* Background() const;

  Paths paths_;
  int canRunPlaceCount_ = 0, nowRunPlaceCount_ = 0;
  std::vector<HamsterRun*> runs_;
  engine::Signal<bool> haveHamsterRunObservers_;
  engine::BoxCollider2D* dropArea_ = nullptr;
  engine::TextRenderer* counter_ = nullptr;
  engine::Node* particleFull_ = nullptr;
  engine::Node* runners_ = nullptr;
  engine::Node* goal_ = nullptr;
  std::array<engine::SpriteRenderer*, MaxRunPlaceLevel> markers_{};
  std::array<engine::SpritePtr, 2> sprites1_{}, sprites2_{};
  BackgroundSystem* background_ = nullptr;
  std::weak_ptr<void> backgroundAlive_;
  engine::Handle dressed_;
  bool registered_ = false, linked_ = false;
  BoostRegistration speedBoost_, profitBoost_;
};

}  // namespace game
