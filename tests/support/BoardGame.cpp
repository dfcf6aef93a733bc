/*
 * Writes a save file from a test's BoardSave, boots the game on it and lets the test act on the
 * board. The order in the constructor matters: the save text and the track are in place before the
 * harness boots, and the constructor returns only after the board's filling task is done. Drags
 * then go through the harness as world points, and the stored state is read back from the same
 * save file. TestTrack keeps its runners in a list and tells a single observer whether there are
 * any.
 */
#include "support/BoardGame.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/core/Common.h"
#include "game/startup/GameSystem.h"
#include "game/state/SaveText.h"
#include "support/FileBytes.h"
#include "support/Must.h"

namespace testing_support {

// Builds a fresh entry, so a second call for the same place replaces the first. Returning the
// object itself lets calls be chained.
BoardSave& BoardSave::Hamster(int place, const std::string& id) {
  game::PlaceSaveState p;
  p.HamsterID = id;
  places[place] = p;
  return *this;
}

BoardSave& BoardSave::Box(int place, game::eBoxType type, const std::string& id) {
  game::PlaceSaveState p;
  p.HamsterID = id;
  p.BoxType = type;
  places[place] = p;
  return *this;
}

BoardSave& BoardSave::Entry(int place, game::PlaceSaveState entry) {
  places[place] = std::move(entry);
  return *this;
}

// The zone is centred on (4.4, 0) and measures 1.4 by 6, so it spans x 3.7 to 5.1 and y -3 to 3.
// The box need only overlap it, not lie inside.
bool TestTrack::IsOnPlace(const engine::BoxCollider2D& box) const {
  const auto zone = engine::Bounds2D::FromCenterSize(kZoneCentre, kZoneSize);
  return engine::Bounds2D::Overlaps(zone, box.WorldBounds());
}

// The track owns the runner. Each one has its own allocation, so the returned pointer stays valid
// while others join, until MoveOutHamster removes it. The slot limit is not consulted here; IsFull
// answers that separately.
engine::Task<game::IHamsterRun*> TestTrack::MoveInHamster(std::string id, engine::Vec3 position) {
  auto r = std::make_unique<Runner>();
  r->id = std::move(id);
  r->pos = position;
  runners.push_back(std::move(r));
  if (observer) observer->RefreshHaveHamsterRun(true);
  return engine::FromResult<game::IHamsterRun*>(runners.back().get());
}

engine::Task<game::IHamsterRun*> TestTrack::MoveInHamster(std::string id,
                                                          game::HamsterRunSaveState saved) {
  auto r = std::make_unique<Runner>();
  r->id = std::move(id);
  r->pos = {saved.Pos.x, saved.Pos.y, 0};
  r->state = saved.State;
  runners.push_back(std::move(r));
  if (observer) observer->RefreshHaveHamsterRun(true);
  return engine::FromResult<game::IHamsterRun*>(runners.back().get());
}

// Destroys the runner, so its pointer must not be used afterwards. The observer hears false only
// when the last runner has gone.
void TestTrack::MoveOutHamster(game::IHamsterRun* run) {
  std::erase_if(runners, [&](const auto& r) { return r.get() == run; });
  if (observer) observer->RefreshHaveHamsterRun(!runners.empty());
}

namespace {

std::string SaveText(const BoardSave& s) {
  const auto now = engine::DateTime::FromLocal(2026, 12, 22, 9, 0, 0, 60);
  game::PlayerData data(now);
  data.FeatureTip = s.tips;
  game::SceneData scene(now);
  scene.Money = s.money;
  scene.Level = s.level;
  scene.HamsterHave = s.have;
  scene.MaxHamster = s.maxHamster;
  for (const auto& [index, entry] : s.places) {
    scene.PlaceState.Set(index, entry);
    const std::string id = entry.HamsterID.value_or("");
    // A hamster standing on a place must also be among the owned kinds; one still in a box is not
    // added. Two places with Hamster1_1 add that kind once, and an entry without an ID adds
    // nothing.
    if (!id.empty() && entry.BoxType == game::eBoxType::None &&
        std::find(scene.HamsterHave.begin(), scene.HamsterHave.end(), id) ==
            scene.HamsterHave.end())
      scene.HamsterHave.push_back(id);
  }
  // Key 1 is the one StoredEntry looks up again.
  data.SceneDatas.Set(1, std::move(scene));
  return game::WriteSaveText(data);
}

}  // namespace

BoardGame::BoardGame(const BoardSave& save) : BoardGame(save, Options{}) {}

BoardGame::BoardGame(const BoardSave& save, Options o) {
  std::string text = SaveText(save);
  if (o.editSave) o.editSave(text);
  dir_.Write("GameSave1.dat", text);
  if (o.track) game::HamsterRunGroupLink::Set(o.track);
  HarnessOptions ho;
  ho.dataDir = dir_.path.string();
  ho.dev = true;
  ho.width = o.width;
  ho.height = o.height;
  ho.render = o.render;
  ho.seed = o.seed;
  ho.recordFile = o.recordFile;
  ho.replayFile = o.replayFile;
  ho.dumpSceneFile = o.dumpSceneFile;
  ho.locales = o.locales;
  ho.adFill = o.adFill;
  h_ = std::make_unique<Harness>(ho);
  if (!h_->Booted()) throw std::runtime_error("the game did not boot: " + h_->BootError());
  // The order of the conditions matters: the place group is asked for only once the game system
  // exists and has started.
  const bool up = h_->RunUntil([] {
    return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started() &&
           game::PlaceGroup::Instance().Initializing().IsDone();
  });
  if (!up) throw std::runtime_error("the board never came up");
  h_->RunFrames(2);
}

BoardGame::~BoardGame() = default;

game::PlaceGroup& BoardGame::Board() {
  return game::PlaceGroup::Instance();
}

game::Place& BoardGame::At(int place) {
  const auto& places = Board().Places();
  // Checked while the index is still signed, because the cast to size_t would turn -1 into a huge
  // number.
  if (place < 0 || place >= int(places.size()))
    throw std::runtime_error("the board has no place " + std::to_string(place));
  return *places[std::size_t(place)];
}

game::Hamster* BoardGame::HamsterAt(int place) {
  return At(place).GetHamster();
}

engine::Vec2 BoardGame::WorldOf(int place) {
  return At(place).GetNode().Position().xy();
}

std::string BoardGame::Stored() {
  return ReadBytes(dir_.path / "GameSave1.dat");
}

// Reads the file and not the live board, so it shows what was really saved. A place without an
// entry gives a default one.
game::PlaceSaveState BoardGame::StoredEntry(int place) {
  game::PlayerData data = game::ReadSaveText(Stored(), h_->Clock().Now());
  const game::SceneData& scene = Must(data.SceneDatas.Find(1), "the stage's record");
  const game::PlaceSaveState* entry = scene.PlaceState.Find(place);
  return entry ? *entry : game::PlaceSaveState{};
}

void BoardGame::Drag(int from, int to) {
  DragTo(from, WorldOf(to));
}

void BoardGame::DragTo(int from, engine::Vec2 world) {
  h_->DragWorld(WorldOf(from), world);
  Settle();
}

void BoardGame::Settle(double seconds) {
  h_->RunSeconds(seconds);
}

}  // namespace testing_support
