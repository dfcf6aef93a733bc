/*
 * Shows the decorations the player owns and picks the pictures of the start flag and the shed.
 * RefreshDeco starts Refresh, which walks kAll in order, loads each owned decoration that is not
 * there yet, places it and plays its waiting state, then hides the plain objects that Home and
 * Shed replace and emits Dressed. The routine pauses at each load, so another refresh may run in
 * between; decorations_ and alive_ are what the two share. A null entry in decorations_ marks a
 * load under way, and alive_ tells whether a stored node pointer may still be used.
 */
#include "game/presentation/BackgroundSystem.h"
#include "game/core/EnumNames.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/assets/AtlasStation.h"
#include "game/assets/ResourceStation.h"

namespace game {
namespace {

// A node without an animator, or whose animator lacks the state, is left as it is, so a template
// need not have every state.
void PlayIfItCan(engine::Node& node, const char* state) {
  if (auto* a = node.GetComponentInChildren<engine::Animator>(true); a && a->HasState(state))
    a->Play(state);
}

// Read in both directions, by DecoName and DecoByName. The names are also the asset names Refresh
// loads, so renaming one here changes what is loaded.
constexpr NamedValue<eFeatureDeco> kDecoNames[] = {
    {eFeatureDeco::Shed, "Shed"},     {eFeatureDeco::Wheel, "Wheel"},
    {eFeatureDeco::Home, "Home"},     {eFeatureDeco::Food, "Food"},
    {eFeatureDeco::Forest, "Forest"}, {eFeatureDeco::Sawdust, "Sawdust"}};

}  // namespace

std::string DecoName(eFeatureDeco deco) {
  return std::string(NameIn(kDecoNames, deco, "None"));
}

std::optional<eFeatureDeco> DecoByName(std::string_view name) {
  return ValueIn(kDecoNames, name);
}

BackgroundSystem* BackgroundSystem::FindInScenes() {
  BackgroundSystem* found = nullptr;
  // The visit is not cut short at a match; the test keeps the first one found.
  engine::Engine::Current().Scenes().Visit([&](engine::Node& n) {
    if (!found) found = n.GetComponent<BackgroundSystem>();
  });
  return found;
}

engine::Vec2 GetPostion(eFeatureDeco deco) {
  switch (deco) {
    case eFeatureDeco::Shed:
      return {4.4f, 4.2f};
    case eFeatureDeco::Wheel:
      return {4.45f, 8.04f};
    case eFeatureDeco::Home:
      return {-4.16f, 8.05f};
    case eFeatureDeco::Food:
      return {5.37f, -7.42f};
    case eFeatureDeco::Forest:
      return {-4.45f, -7.84f};
    default:
      return {0, 0};
  }
}

// Registers once however often the component is switched on. It stays registered while disabled
// and leaves only in OnDestroy.
void BackgroundSystem::OnEnable() {
  if (registered_) return;
  registered_ = true;
  PlayerDataSystem::Instance().Register(this);
}

void BackgroundSystem::OnDestroy() {
  if (registered_ && PlayerDataSystem::HasInstance()) PlayerDataSystem::Instance().UnRegister(this);
}

engine::Node* BackgroundSystem::Find(const std::string& path) const {
  return GetNode().Find(path);
}

// The origin when the goal object is missing, which a caller cannot tell from a goal that stands
// there.
engine::Vec3 BackgroundSystem::GoalPos() const {
  const engine::Node* goal = Find(paths_.goal);
  return goal ? goal->Position() : engine::Vec3{};
}

bool BackgroundSystem::HadFurniture(eFeatureDeco furniture) const {
  return HasFlag(PlayerDataSystem::Instance().FeatureDeco(), furniture);
}

// Counts only the six in kAll and divides whole numbers: three owned give 13 / 10 = 1.3, all six
// give 1.6.
BigFloat BackgroundSystem::ProfitFactor(eFeatureDeco owned) {
  int count = 0;
  for (eFeatureDeco d : kAll) count += HasFlag(owned, d);
  return BigFloat(10 + count) / BigFloat(10);
}

// Null for a decoration never made, still loading or already destroyed. The lifetime is checked
// before the pointer is handed out, because the map keeps the pointer after the node is gone.
engine::Node* BackgroundSystem::Decoration(eFeatureDeco deco) const {
  auto it = decorations_.find(deco);
  if (it == decorations_.end()) return nullptr;
  auto alive = alive_.find(deco);
  return alive != alive_.end() && !alive->second.expired() ? it->second : nullptr;
}

void BackgroundSystem::RefreshDeco() {
  auto run = Refresh();
  refresh_ = run;
  StartRoutine(run);
}

engine::Task<void> BackgroundSystem::Refresh() {
  // Read once for the whole pass: a decoration gained during a load below waits for the next
  // refresh.
  const eFeatureDeco owned = PlayerDataSystem::Instance().FeatureDeco();
  engine::Node* root = Find(paths_.decoRoot);
  for (eFeatureDeco deco : kAll) {
    if (!HasFlag(owned, deco)) continue;
    engine::Node* node = Decoration(deco);
    auto entry = decorations_.find(deco);
    // Only an entry holding null counts as loading. A destroyed node leaves a non-null pointer, so
    // it is loaded again.
    const bool loading = entry != decorations_.end() && entry->second == nullptr;
    if (!node && !loading && root) {
      // Marked before the load, so a refresh meanwhile does not make a second one.
      decorations_[deco] = nullptr;
      try {
        // A child: if this system goes first, the decoration is not made at all.
        auto load = engine::AsChild(
            ResourceStation::LoadInstance(eBundle::Background, DecoName(deco), root));
        node = co_await load;
      } catch (const engine::TaskCancelled&) {
        // Cancelling is no load failure: it is passed on and ends the routine, so Dressed is not
        // emitted.
        throw;
      } catch (const std::exception& e) {
        // Takes the mark away, or later refreshes would think the load still under way and never
        // retry. The other decorations go on.
        decorations_.erase(deco);
        engine::Log::Error(fmt::format("decoration {}: {}", DecoName(deco), e.what()));
        continue;
      }
      const engine::Vec2 at = GetPostion(deco);
      node->SetPosition({at.x, at.y, 0});
      decorations_[deco] = node;
      alive_[deco] = node->Lifetime();
    }
    // Null here when another refresh is still loading it; that one plays the state once the node
    // is in place.
    if (node) PlayIfItCan(*node, "wait");
  }
  // Goes by ownership, not by whether the load succeeded, and nothing here switches the plain
  // objects on again.
  if (HasFlag(owned, eFeatureDeco::Home))
    if (engine::Node* goal = Find(paths_.basicGoal)) goal->SetActive(false);
  if (HasFlag(owned, eFeatureDeco::Shed)) {
    // Back to the plain picture first; whoever listens to Dressed can then set the bonus one.
    ChangeSpriteRendererStart2(false);
    if (engine::Node* start = Find(paths_.basicStart)) start->SetActive(false);
  } else {
    ChangeSpriteRendererStart1(false);
  }
  Dressed.Emit();
}

void BackgroundSystem::ShiningNewBackground(eFeatureDeco deco) {
  if (engine::Node* node = Decoration(deco)) PlayIfItCan(*node, "show");
}

void BackgroundSystem::ChangeSpriteRendererStart1(bool isBonusProfit) {
  engine::Node* start = Find(paths_.startSprite);
  auto* renderer = start ? start->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
  if (!renderer) return;
  SetPicture(startPicture_, renderer, isBonusProfit ? "Flag_g" : "Flag");
}

// Does nothing until the shed has been loaded.
void BackgroundSystem::ChangeSpriteRendererStart2(bool isBonusProfit) {
  engine::Node* shed = Decoration(eFeatureDeco::Shed);
  auto* renderer = shed ? shed->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
  if (!renderer) return;
  SetPicture(shedPicture_, renderer, isBonusProfit ? "Shed_g" : "Shed");
}

void BackgroundSystem::SetPicture(engine::LatestLoad<engine::SpritePtr>& picture,
                                  engine::SpriteRenderer* renderer, const std::string& sprite) {
  // The renderer is not ours: a decoration may go while its picture loads.
  picture.Start(
      AtlasStation::GetSprite(eBundle::PropsAtlas, sprite), renderer->GetNode().Lifetime(),
      [renderer](engine::SpritePtr p) {
        // A null sprite leaves the present picture in place.
        if (p) renderer->SetSprite(std::move(p));
      },
      [](const std::exception& e) { engine::Log::Error(e.what()); });
}

}  // namespace game
