#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/board/HamsterRunGroupLink.h"
#include "game/state/PlayerData.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace game {
class Hamster;
class Place;
class PlaceGroup;
}  // namespace game

namespace testing_support {

// Every tutorial step done: the board plays with its normal hamster states.
inline constexpr game::eFeatureTip kTutorialDone = game::eFeatureTip(495);

// What a test puts on the board before the game starts.
struct BoardSave {
  int level = 1;
  game::eFeatureTip tips = kTutorialDone;
  std::map<int, game::PlaceSaveState> places;
  std::vector<std::string> have;  // owned kinds (the placed ones are added)
  std::string maxHamster;
  std::string money = "2000";

  BoardSave& Hamster(int place, const std::string& id);
  BoardSave& Box(int place, game::eBoxType type, const std::string& id);
  BoardSave& Entry(int place, game::PlaceSaveState entry);
};

// A stand-in for the track, which sits above the board: a drop zone along the right straight,
// a number of slots, and runners that stay where they joined. It lets the board's tests send
// hamsters running and call them back.
class TestTrack : public game::IHamsterRunGroup {
 public:
  struct Runner : game::IHamsterRun {
    std::string id;
    engine::Vec3 pos;
    game::eRunState state = game::eRunState::Ready;
    engine::Vec3 RunPosition() const override { return pos; }
    engine::Vec3 RunEulerAngles() const override { return {0, 0, 90}; }
    game::eRunState GetState() const override { return state; }
  };
  // The right straight's lane, where a hamster let go starts running.
  static constexpr engine::Vec2 kZoneCentre{4.4f, 0.f};
  static constexpr engine::Vec2 kZoneSize{1.4f, 6.f};

  int slots = 10;
  std::vector<std::unique_ptr<Runner>> runners;

  bool IsOnPlace(const engine::BoxCollider2D& box) const override;
  bool IsFull() const override { return int(runners.size()) >= slots; }
  bool IsRunCountGE2() const override { return runners.size() >= 2; }
  engine::Task<game::IHamsterRun*> MoveInHamster(std::string id, engine::Vec3 position) override;
  engine::Task<game::IHamsterRun*> MoveInHamster(std::string id,
                                                 game::HamsterRunSaveState saved) override;
  void MoveOutHamster(game::IHamsterRun* run) override;
  void RegisterHaveHamsterRun(game::IHaveHamsterRunObserver* o) override { observer = o; }
  void UnRegisterHaveHamsterRun(game::IHaveHamsterRunObserver*) override { observer = nullptr; }
  game::IHaveHamsterRunObserver* observer = nullptr;
};

// The game booted in development mode from a save written for the test, started, with its board
// filled. Places are reached by index; drags go from place to place in world units.
class BoardGame {
 public:
  struct Options {
    int width = 540, height = 960;
    bool render = false;
    TestTrack* track = nullptr;  // handed to the board before the game starts
    std::uint64_t seed = 1;
    std::string recordFile, replayFile;
    // Changes the save text before it is stored: a record the game would not write.
    std::function<void(std::string&)> editSave;
    std::string dumpSceneFile;                     // --dump-scene
    std::vector<std::string> locales = {"en_US"};  // the device's languages
    std::string adFill;                            // --ad-fill: adverts shown, not skipped
  };
  explicit BoardGame(const BoardSave& save);
  BoardGame(const BoardSave& save, Options options);
  ~BoardGame();

  Harness& H() { return *h_; }
  game::PlaceGroup& Board();
  game::Place& At(int place);
  game::Hamster* HamsterAt(int place);
  engine::Vec2 WorldOf(int place);
  // The save text last written to storage ("" before the first write).
  std::string Stored();
  // The entry of a place as storage holds it.
  game::PlaceSaveState StoredEntry(int place);

  // Drags the hamster of one place to another place, or to a world point, and lets the game
  // settle (glides, merges).
  void Drag(int from, int to);
  void DragTo(int from, engine::Vec2 world);
  void Settle(double seconds = 1.0);

 private:
  TempDir dir_;
  std::unique_ptr<Harness> h_;
};

}  // namespace testing_support
