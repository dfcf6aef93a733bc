#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LatestLoad.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/core/GameEnums.h"
#include "game/state/PlayerDataSystem.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Where each decoration stands around the track (world units); None and Sawdust stand nowhere
// in particular.
engine::Vec2 GetPostion(eFeatureDeco deco);
// A decoration's member name ("Shed" ... "Sawdust"; "None" for any other value): its template,
// its icon and its log name.
std::string DecoName(eFeatureDeco deco);
// The decoration of that member name, if it is one of the six.
std::optional<eFeatureDeco> DecoByName(std::string_view name);

// The decorations around the track: shows the owned ones, answers which are owned, says where
// the goal line is, and dresses the start flag (or the shed that replaces it) for a full track.
class BackgroundSystem : public engine::Component {
 public:
  // The scene objects it dresses, found by path below its own node.
  struct Paths {
    std::string basicStart = "BasicStart";   // the plain start flag, gone once Shed is owned
    std::string basicGoal = "BasicGoal";     // the plain goal marker, gone once Home is owned
    std::string decoRoot = "Decorations";    // parent of the decoration objects
    std::string startSprite = "BasicStart";  // the start flag's picture
    std::string goal = "SpriteGoal";         // the goal line
  };
  BackgroundSystem() = default;
  explicit BackgroundSystem(Paths paths) : paths_(std::move(paths)) {}

  // The six, in the order they are shown.
  static constexpr eFeatureDeco kAll[] = {eFeatureDeco::Shed,   eFeatureDeco::Wheel,
                                          eFeatureDeco::Home,   eFeatureDeco::Food,
                                          eFeatureDeco::Forest, eFeatureDeco::Sawdust};

  // The decorations were dressed anew: the track, which knows whether it is full, sets the
  // start flags and its slot markers (the sawdust set) after them.
  engine::Signal<> Dressed;

  // The one in the running scenes (the game scene's world), or null.
  static BackgroundSystem* FindInScenes();

  engine::Vec3 GoalPos() const;
  // Every bit owned (None always is).
  bool HadFurniture(eFeatureDeco furniture) const;
  // The factor owned decorations put on lap pay and income: 1 + 0.1 each.
  static BigFloat ProfitFactor(eFeatureDeco owned);

  void Init() { RefreshDeco(); }
  // Makes and arranges the owned decorations; loads run on their own.
  void RefreshDeco();
  void OnChange() { RefreshDeco(); }
  // The decoration greets its new owner.
  void ShiningNewBackground(eFeatureDeco deco);
  void ChangeSpriteRendererStart1(bool isBonusProfit);
  void ChangeSpriteRendererStart2(bool isBonusProfit);

  engine::Node* Decoration(eFeatureDeco deco) const;
  // The refresh still running, if any (tests wait on it).
  const engine::Task<void>& Refreshing() const { return refresh_; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Refresh();
  // The newest picture asked for wins: a load still on its way for the same renderer is stopped.
  void SetPicture(engine::LatestLoad<engine::SpritePtr>& picture, engine::SpriteRenderer* renderer,
                  const std::string& sprite);
  engine::Node* Find(const std::string& path) const;

  Paths paths_;
  std::map<eFeatureDeco, engine::Node*> decorations_;
  std::map<eFeatureDeco, std::weak_ptr<void>> alive_;
  engine::Task<void> refresh_;
  engine::LatestLoad<engine::SpritePtr> startPicture_, shedPicture_;
  bool registered_ = false;
};

}  // namespace game
