#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace game {

// What the floors below the main screen's controls ask of them: the tutorial reveals the next
// buttons after a tip, the board refreshes the quick-buy price when a new top hamster appears,
// and a quick-bought hamster starts its glide at the buy button. The HUD sits above them all and
// hands itself down through this while it exists.
class IHudRequests {
 public:
  virtual ~IHudRequests() = default;
  // Shows the buttons the finished tips allow.
  virtual void ActiveButtons() = 0;
  // Looks the quick-buy price up again.
  virtual void RefreshMinLvCost() = 0;
  // The buy button's world position.
  virtual engine::Vec2 BuyButtonPos() const = 0;
};

// The one the main canvas gives while it lives; null before and after (a board without its HUD
// in a test): asking then does nothing.
class HudRequests {
 public:
  static void Set(IHudRequests* requests) { current_ = requests; }
  static IHudRequests* Get() { return current_; }
  static std::optional<engine::Vec2> BuyButtonPos() {
    if (!current_) return std::nullopt;
    return current_->BuyButtonPos();
  }

 private:
  static inline IHudRequests* current_ = nullptr;
};

}  // namespace game
