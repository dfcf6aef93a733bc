/*
 * Registers a builder for each of two template types. Given a node and its settings, a builder
 * adds the component and fills in its paths and numbers.
 */
#include "game/bonus/BonusComponents.h"

#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/bonus/BonusObject.h"
#include "game/bonus/PopupAdsProfit5X.h"
#include "game/ui/PartPaths.h"

namespace game {

void RegisterBonusComponents() {
  using engine::ComponentRegistry;
  using engine::Node;
  using engine::SettingsReader;
  ComponentRegistry::Register("BonusObject", [](Node& n, SettingsReader& s) {
    BonusObject::Paths paths;
    ReadPaths(n, s, {{"particleGroup", &paths.particleGroup}});
    const float moveSpeed = s.Float("moveSpeed", AnimalRun::DefaultMoveSpeed);
    const float turnSpeed = s.Float("turnSpeed", AnimalRun::DefaultTurnSpeed);
    // Written as a negated comparison so that NaN is refused too; a test for "<= 0" would let it
    // through.
    if (!(moveSpeed > 0)) s.Context().Fail("moveSpeed", "must be more than 0");
    if (!(turnSpeed > 0)) s.Context().Fail("turnSpeed", "must be more than 0");
    // The paths go in through the constructor, so they are read before the component is added.
    auto& bonus = n.AddComponent<BonusObject>(std::move(paths));
    bonus.moveSpeed = moveSpeed;
    bonus.turnSpeed = turnSpeed;
  });
  ComponentRegistry::Register("PopupAdsProfit5X", [](Node& n, SettingsReader& s) {
    auto& popup = AddPopup<PopupAdsProfit5X>(n, s);
    ReadPaths(n, s,
              {{"group", &popup.GroupPath}, {"ads", &popup.AdsPath}, {"close", &popup.ClosePath}});
  });
  UIAttributes::Add<PopupAdsProfit5X>();
}

}  // namespace game
