/*
 * Ties the template names to the bottom bar and the board-full notice, pairing each path setting
 * with the member that holds it.
 */
#include "game/quickbuy/QuickBuyComponents.h"

#include "game/quickbuy/CanvasBottom.h"
#include "game/quickbuy/PopupNoSpace.h"
#include "game/ui/PartPaths.h"
#include "game/ui/UIAttributes.h"

namespace game {

void RegisterQuickBuyComponents() {
  RegisterHudGroup<CanvasBottom>("CanvasBottom", [](CanvasBottom& g) -> PartPaths {
    return {{"buy", &g.BuyPath},
            {"price", &g.PricePath},
            {"shop", &g.ShopPath},
            {"shopMark", &g.ShopMarkPath}};
  });
  engine::ComponentRegistry::Register("PopupNoSpace", [](engine::Node& n,
                                                         engine::SettingsReader& s) {
    auto& popup = AddPopup<PopupNoSpace>(n, s);
    // The popup looks its parts up by these paths once, when first enabled, so a path set later
    // has no effect.
    ReadPaths(n, s,
              {{"group", &popup.GroupPath}, {"close", &popup.ClosePath}, {"ok", &popup.OkPath}});
  });
  UIAttributes::Add<PopupNoSpace>();
}

}  // namespace game
