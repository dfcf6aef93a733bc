#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Instances.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "game/core/GameEnums.h"
#include "game/state/PlayerData.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// A hamster's runner on the track, as the board sees it.
class IHamsterRun {
 public:
  virtual ~IHamsterRun() = default;
  virtual engine::Vec3 RunPosition() const = 0;
  virtual engine::Vec3 RunEulerAngles() const = 0;
  // The lap section the runner is in.
  virtual eRunState GetState() const = 0;
};

// The track's group of runners, as the board uses it: the drop zone, the free slots, runners
// made for and taken from board hamsters. The track sits above the board and hands its group in
// (HamsterRunGroupLink::Set) when it is up; until then no hamster starts running.
class IHamsterRunGroup {
 public:
  virtual ~IHamsterRunGroup() = default;
  // The box overlaps the track's drop zone.
  virtual bool IsOnPlace(const engine::BoxCollider2D& box) const = 0;
  // No running slot is free.
  virtual bool IsFull() const = 0;
  virtual bool IsRunCountGE2() const = 0;
  // A runner for the kind, starting where the hamster was let go / where it was saved.
  virtual engine::Task<IHamsterRun*> MoveInHamster(std::string id, engine::Vec3 position) = 0;
  virtual engine::Task<IHamsterRun*> MoveInHamster(std::string id, HamsterRunSaveState saved) = 0;
  virtual void MoveOutHamster(IHamsterRun* run) = 0;
  // Whenever the set of runners changes, `refresh` hears whether any runs; the handle ends it.
  virtual engine::Handle RegisterHaveHamsterRun(std::function<void(bool)> refresh) = 0;
};

// Where the board finds the run group.
class HamsterRunGroupLink {
 public:
  static IHamsterRunGroup* Get() { return group_; }
  static void Set(IHamsterRunGroup* group) {
    group_ = group;
    engine::InstanceRegistry::Register(&group_, [] { group_ = nullptr; });
  }

 private:
  static inline IHamsterRunGroup* group_ = nullptr;
};

}  // namespace game
