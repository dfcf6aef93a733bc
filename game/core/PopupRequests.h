#pragma once

#include <any>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/eUI.h"

namespace game {

// A popup's arguments, in the order its Show takes them (a hamster id, a level and a reward...).
using PopupArgs = std::vector<std::any>;

// What the floors below the popups ask of them: the boosts raise the speed-up popup, the
// advertising service covers the screen while it waits, the board announces a new kind. The
// popup station sits above them all and hands itself down through this while it exists.
class IPopupRequests {
 public:
  virtual ~IPopupRequests() = default;
  // Lines the popup up (once per member; the smallest member opens first, one at a time).
  virtual void AddToLine(eUI ui, PopupArgs args) = 0;
  // Opens the popup at once, over whatever is open, outside the line; the task ends once it is
  // shown (false when it could not be loaded).
  virtual engine::Task<bool> Open(eUI ui) = 0;
  // Closes it if it is open; a closed one leaves the line.
  virtual void Hide(eUI ui) = 0;
  virtual bool IsOpen(eUI ui) const = 0;
};

// The one the game scene's popup station gives while it lives; null before and after (a bare
// service in a test): asking then does nothing.
class PopupRequests {
 public:
  static void Set(IPopupRequests* requests) { current_ = requests; }
  static IPopupRequests* Get() { return current_; }

 private:
  static inline IPopupRequests* current_ = nullptr;
};

}  // namespace game
