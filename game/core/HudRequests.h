#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace game {

// What the board asks of the main screen's controls, which use the board in turn (the buy
// button puts hamsters on it): a bought or lesson hamster starts its glide at the buy button.
// The HUD hands itself down through this while it exists.
class IHudRequests {
 public:
  virtual ~IHudRequests() = default;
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
