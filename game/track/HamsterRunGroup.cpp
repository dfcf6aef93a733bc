/*
 * Keeps the list of runners and the slot counts, and derives the markers, the counter, the
 * full-track bonus and the income from them. Both ways in end in MoveIn, and MoveOutHamster undoes
 * it: each changes the list, then the count, then the income, and tells the observers last. The
 * level sets the number of slots, while boosts and decorations only lead to new sums or pictures.
 * The income is worked out afresh from the tables each time, so no running total can drift.
 */
#include "game/track/HamsterRunGroup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "engine/text/TextRenderer.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/PoolSystem.h"
#include "game/board/Place.h"
#include "game/core/Common.h"
#include "game/presentation/BackgroundSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/track/Earnings.h"
#include "game/track/HamsterRun.h"

namespace game {
namespace {

// NaN compares false with everything, so a distance test alone would let a broken position
// through.
bool Finite(engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Finite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// This rests on the enum's order: the track's sections must stay together between StraightUp and
// Ready.
bool IsLapSection(eRunState s) {
  return int(s) >= int(eRunState::StraightUp) && int(s) <= int(eRunState::Ready);
}

}  // namespace

HamsterRunGroup::~HamsterRunGroup() = default;

void HamsterRunGroup::OnEnable() {
  // Enabling the group again must not register it a second time.
  if (!registered_) {
    registered_ = true;
    dropArea_ = GetNode().GetComponent<engine::BoxCollider2D>();
    counter_ = engine::FindComponent<engine::TextRenderer>(GetNode(), paths_.counter);
    runners_ = GetNode().Find(paths_.runners);
    // Before the game's values come up, so the saved level arrives with them.
    ValueSystem::Instance().RegisterLevel(this);
    speedBoost_.Begin(this, eCoolDownType::SpeedUpSystem);
    profitBoost_.Begin(this, eCoolDownType::Profit5XSystem);
    // A decoration raises the income the moment it is owned, not at the next runner or boost.
    PlayerDataSystem::Instance().Register(this);
    // A marker that is not found stays null and is skipped when the markers are drawn.
    if (engine::Node* places = FromSceneRoot(paths_.runPlaces))
      for (int i = 0; i < MaxRunPlaceLevel; ++i)
        markers_[std::size_t(i)] =
            engine::FindComponent<engine::SpriteRenderer>(*places, fmt::format("RunPlace{}", i));
    particleFull_ = FromSceneRoot(paths_.particleFull);
    goal_ = FromSceneRoot(paths_.goal);
    StartRoutine(LoadMarkerSprites());
    // A group handed to the board before the scene (a test's stand-in) keeps its place.
    if (!HamsterRunGroupLink::Get()) {
      HamsterRunGroupLink::Set(this);
      // Remembered so that OnDestroy clears the link only if this group set it.
      linked_ = true;
    }
    // The decorations dressed anew: the start flags follow the full track, the markers the
    // sawdust.
    if (BackgroundSystem* background = Background())
      dressed_ = background->Dressed.Connect([this] {
        ChangeSpritesStateByNewDeco();
        ChangeStartState();
      });
  }
}

void HamsterRunGroup::OnDestroy() {
  // At shutdown these systems may be gone before the group is.
  if (registered_ && ValueSystem::HasInstance()) ValueSystem::Instance().UnRegisterLevel(this);
  if (registered_ && PlayerDataSystem::HasInstance()) PlayerDataSystem::Instance().UnRegister(this);
  if (linked_ && HamsterRunGroupLink::Get() == this) HamsterRunGroupLink::Set(nullptr);
  dressed_.Dispose();
}

// Climbs to the topmost node first, so the paths hold wherever the group itself hangs in the
// scene.
engine::Node* HamsterRunGroup::FromSceneRoot(const std::string& path) const {
  engine::Node* root = &GetNode();
  while (root->Parent()) root = root->Parent();
  return root->Find(path);
}

BackgroundSystem* HamsterRunGroup::Background() const {
  // The raw pointer is used only while its node lives; once that has expired, or if nothing was
  // found before, the search runs again.
  if (background_ && !backgroundAlive_.expired()) return background_;
  engine::Node* node = FromSceneRoot(paths_.background);
  auto* found = node ? node->GetComponent<BackgroundSystem>() : nullptr;
  // The cast lets a const getter fill its cache; the result seen by callers is unaffected.
  auto* self = const_cast<HamsterRunGroup*>(this);
  self->background_ = found;
  self->backgroundAlive_ = found ? node->Lifetime() : std::weak_ptr<void>{};
  return found;
}

engine::Vec2 HamsterRunGroup::FingerPos() const {
  return GetNode().Position().xy();
}

engine::Vec3 HamsterRunGroup::GoalPos() const {
  return goal_ ? goal_->Position() : engine::Vec3{};
}

engine::SpriteRenderer* HamsterRunGroup::Marker(int i) const {
  return i >= 0 && i < MaxRunPlaceLevel ? markers_[std::size_t(i)] : nullptr;
}

// ---- slots ----

void HamsterRunGroup::SetCanRunPlaceCount(int count) {
  // Compared before the new value is stored. With 3 runners in 3 slots the bonus is on; a fourth
  // slot turns it off and lowers the income.
  const bool changed = count != canRunPlaceCount_;
  canRunPlaceCount_ = count;
  RefreshMarkersAndCounter();
  // A new slot can end the full-track bonus: the income (and the offline pay read from it)
  // follows at once.
  if (changed && !runs_.empty()) UpdateMoneyPer();
}

// Leaves the income alone: MoveIn and MoveOutHamster call UpdateMoneyPer themselves after this.
void HamsterRunGroup::SetNowRunPlaceCount(int count) {
  nowRunPlaceCount_ = count;
  RefreshMarkersAndCounter();
}

// Level 3 opens 3 slots, level 14 opens 10.
void HamsterRunGroup::OnLevelChange(int level) {
  SetCanRunPlaceCount(std::min(level, MaxRunPlaceLevel));
}

bool HamsterRunGroup::IsOnPlace(const engine::BoxCollider2D& other) const {
  return dropArea_ && IsOverlapping(*dropArea_, other);
}

// ---- runners in and out ----

engine::Task<IHamsterRun*> HamsterRunGroup::MoveInHamster(std::string id, engine::Vec3 spawnPos) {
  // Does not look for a free slot, so the caller has to ask IsFull beforehand.
  return MoveIn(std::move(id), spawnPos, engine::Quat::Identity(), eRunState::Ready);
}

// The level must have set the slots before runners are restored: with 0 slots IsFull is true and
// each hamster is turned down with a null runner.
engine::Task<IHamsterRun*> HamsterRunGroup::MoveInHamster(std::string id,
                                                          HamsterRunSaveState runSaveState) {
  // A record the game would not write (more runners than slots, a place off the track, a section
  // that is none) is put right with a log line; the hamster itself is never lost.
  if (IsFull()) {
    engine::Log::Warning(
        fmt::format("The track has no free slot ({}/{}): {} rests on its place instead of running",
                    nowRunPlaceCount_, canRunPlaceCount_, id));
    return engine::FromResult<IHamsterRun*>(nullptr);
  }
  const engine::Vec2 pos = runSaveState.Pos;
  const engine::Vec3 angle = runSaveState.Angle;
  const eRunState state = runSaveState.State;
  // The finite checks come first so that the distance is measured on real numbers. A point exactly
  // 2 from the loop is still accepted, one at 2.1 is not.
  if (!Finite(pos) || !Finite(angle) || !IsLapSection(state) ||
      TrackPlanner::DistanceFromLoop(pos) > OffTrackDistance) {
    engine::Log::Warning(fmt::format(
        "The run of {} was saved at ({}, {}) in section {}, off the track: it runs in again", id,
        pos.x, pos.y, int(state)));
    // Ready makes it run in from the restart point, so the saved section and angle are dropped
    // along with the place.
    return MoveIn(std::move(id), RestartPoint, engine::Quat::Identity(), eRunState::Ready);
  }
  return MoveIn(std::move(id), {pos.x, pos.y, 0}, engine::Quat::Euler(angle), state);
}

engine::Task<IHamsterRun*> HamsterRunGroup::MoveIn(std::string id, engine::Vec3 pos,
                                                   engine::Quat rotation, eRunState state) {
  auto get = PoolSystem::Instance().Get<HamsterRun>(
      eBundle::Game, "HamsterRun", sFileExtension::Prefab, runners_ ? runners_ : &GetNode());
  HamsterRun* run = co_await get;
  // Nothing has been counted yet, so a failed load leaves nothing to undo.
  if (!run) co_return nullptr;
  // The place must be set before SetData, which reads it to fit the lane.
  run->GetNode().SetPosition(pos);
  run->GetNode().SetRotation(rotation);
  run->SetData(id, state);
  // List and count change together, and after SetData, because the income below reads the runner's
  // ID from the list and the bonus from the count.
  runs_.push_back(run);
  SetNowRunPlaceCount(nowRunPlaceCount_ + 1);
  UpdateMoneyPer();
  NotifyHaveHamsterRun();
  co_return run;
}

void HamsterRunGroup::MoveOutHamster(IHamsterRun* hamsterRun) {
  auto it = std::find_if(runs_.begin(), runs_.end(),
                         [&](HamsterRun* r) { return static_cast<IHamsterRun*>(r) == hamsterRun; });
  // A runner not in the list is ignored, so calling it back twice does not lower the count twice.
  if (it == runs_.end()) return;
  HamsterRun* run = *it;
  // Taken off the list before it leaves, so the income is never summed over a runner that is gone.
  runs_.erase(it);
  run->MoveOut();
  SetNowRunPlaceCount(nowRunPlaceCount_ - 1);
  UpdateMoneyPer();
  NotifyHaveHamsterRun();
}

// ---- income ----

void HamsterRunGroup::OnCD(bool, eCoolDownType type) {
  if (type == eCoolDownType::SpeedUpSystem || type == eCoolDownType::Profit5XSystem)
    UpdateMoneyPer();
}

void HamsterRunGroup::UpdateMoneyPer() {
  if (runs_.empty()) {
    ValueSystem::Instance().SetMoneyPer(BigFloat(0));
    return;
  }
  const HamsterTable& table = ResourceStation::Table<HamsterTable>();
  std::vector<Earnings::Runner> runners;
  runners.reserve(runs_.size());
  // Uses the table's speed, not the current one, so taps do not show in the income.
  for (const HamsterRun* r : runs_) runners.push_back({table.Profit(r->ID), table.Speed(r->ID)});
  // A runner with profit 10 and speed 2 earns 10 every 5 seconds, so 2 per second; times 8 that is
  // 16, or 32 with the speed boost, before bonus and decorations.
  ValueSystem::Instance().SetMoneyPer(Earnings::MoneyPer(
      runners, IsBonusProfit(), Boosts::IsCD(eCoolDownType::SpeedUpSystem),
      Boosts::IsCD(eCoolDownType::Profit5XSystem), PlayerDataSystem::Instance().FeatureDeco()));
}

// ---- markers and counter ----

engine::Task<void> HamsterRunGroup::LoadMarkerSprites() {
  for (std::size_t i = 0; i < 2; ++i) {
    auto a = AtlasStation::GetSprite(eBundle::PropsAtlas, SpritesRunPlace1[i]);
    sprites1_[i] = co_await a;
    auto b = AtlasStation::GetSprite(eBundle::PropsAtlas, SpritesRunPlace2[i]);
    sprites2_[i] = co_await b;
  }
  // Markers drawn while the pictures were loading kept their old ones, so they are drawn again
  // now.
  ChangeSpritesState();
}

void HamsterRunGroup::RefreshMarkersAndCounter() {
  ChangeSpritesState();
  ChangeStartState();
}

void HamsterRunGroup::ChangeSpritesState() {
  const bool sawdust = HasFlag(PlayerDataSystem::Instance().FeatureDeco(), eFeatureDeco::Sawdust);
  const auto& set = sawdust ? sprites2_ : sprites1_;
  for (int i = 0; i < MaxRunPlaceLevel; ++i) {
    engine::SpriteRenderer* marker = markers_[std::size_t(i)];
    if (!marker) continue;
    // Locked slots are made transparent, not switched off: with 4 slots, markers 0 to 3 show and 4
    // to 9 have alpha 0.
    marker->SetColor(engine::Color{255, 255, 255, std::uint8_t(i < canRunPlaceCount_ ? 255 : 0)});
    // Markers fill from the first by count and are not tied to a particular runner: 3 runners make
    // 0 to 2 busy, whoever left.
    const engine::SpritePtr& sprite = set[i < nowRunPlaceCount_ ? 0 : 1];
    if (sprite) marker->SetSprite(sprite);
  }
}

void HamsterRunGroup::ChangeStartState() {
  // The counter and the full-track effect take turns: 2/4 shows the text, 4/4 the effect. A single
  // slot stays at 1/1 as text, since the bonus needs more than one.
  const bool bonus = IsBonusProfit();
  if (BackgroundSystem* background = Background()) {
    background->ChangeSpriteRendererStart1(bonus);
    background->ChangeSpriteRendererStart2(bonus);
  }
  if (!bonus) {
    if (counter_) {
      counter_->SetText(fmt::format("{}/{}", nowRunPlaceCount_, canRunPlaceCount_));
      engine::TextSettings s = counter_->Settings();
      s.size = CounterFontSize;
      counter_->SetSettings(s);
      counter_->GetNode().SetActive(true);
    }
    if (particleFull_) particleFull_->SetActive(false);
  } else {
    if (counter_) counter_->GetNode().SetActive(false);
    if (particleFull_) particleFull_->SetActive(true);
  }
}

// ---- observers ----

void HamsterRunGroup::NotifyHaveHamsterRun() {
  // Sent at each arrival and departure, not only when the answer changes: a second runner sends
  // true again, so observers must cope with repeats.
  haveHamsterRunObservers_.Emit(nowRunPlaceCount_ > 0);
}

}  // namespace game
