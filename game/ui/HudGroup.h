#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/templates/FindComponent.h"
#include "game/core/eUI.h"
#include "game/presentation/DpiValue.h"

namespace engine {
class RectTransform;
class UiButton;
}  // namespace engine

namespace game {

// One group of the main screen's controls, on its own part of the main canvas. It finds its
// parts, joins its services and hooks its buttons the first time it is switched on (its parts'
// components exist by then), and follows the screen profile from then on; it leaves them when it
// goes. Hidden and shown again, it stays bound.
class HudGroup : public engine::Component, public IDpiObserver {
 public:
  // Whether a hamster is being dragged: every HUD button ignores taps meanwhile.
  static bool IsDragHouse();
  // Lines the popup up, if the game has that popup yet; a button whose popup comes later only
  // gives its press feedback.
  static void RaisePopup(eUI ui);
  // Moves the node to that vertical anchored position; x stays.
  static void SetY(engine::RectTransform* rect, float y);
  static void SetShown(engine::Component* part, bool shown);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  virtual void Bind() = 0;
  virtual void Unbind() {}

  // The component T on the node at that path below the group; logged and null when missing.
  template <class T>
  T* Part(const std::string& path) const {
    T* found = engine::FindComponent<T>(GetNode(), path);
    if (!found) engine::Log::Error(GetNode().Name() + ": no part '" + path + "'");
    return found;
  }
  // Taps run the action unless a hamster is being dragged.
  void Hook(engine::UiButton* button, std::function<void()> onTap);
  // A subscription that ends with the group.
  void Hook(engine::Handle subscription) { hooks_.Add(std::move(subscription)); }

 private:
  bool bound_ = false;
  engine::HandleBag hooks_;
};

}  // namespace game
