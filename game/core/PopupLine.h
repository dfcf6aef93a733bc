#pragma once

#include <string>
#include <variant>
#include <vector>

#include "game/core/BigFloat.h"
#include "game/core/Singleton.h"

namespace game {

// The popups by identifier. The values are fixed: they are the popup line's priorities (lower
// opens first) and are not consecutive.
enum class eUI {
  None = 0,
  Shop = 1,
  Album = 2,
  Share = 3,
  NewHamster = 4,
  LevelUp = 5,
  Option = 6,
  Rate = 7,
  Offline = 8,
  AdsUpgrade = 9,
  NoSpace = 11,
  Quit = 12,
  SpeedUp = 13,
  AdsProfit5X = 14,
  NewItem = 15,
  Loading = 99,
};

// What a popup is shown with (a hamster id, a level, an amount).
using PopupArg = std::variant<int, std::string, BigFloat>;

struct PopupRequest {
  eUI ui = eUI::None;
  std::vector<PopupArg> args;
};

// The side of the popup framework that opens lined-up popups.
class IPopupLine {
 public:
  virtual ~IPopupLine() = default;
  virtual void AddToLine(eUI ui, std::vector<PopupArg> args) = 0;
};

// Where game events ask for a popup (a new hamster, a level-up) without knowing the popup
// framework, which sits above every gameplay folder. Requests go to the line that serves them;
// until one does, they wait here in the line's order, one per popup (a later request replaces the
// waiting one, as the line itself keeps one entry per popup).
class PopupRequests : public Singleton<PopupRequests> {
 public:
  void AddToLine(eUI ui, std::vector<PopupArg> args);
  // Hands every waiting request to the line, and each later one as it comes; null stops serving.
  void Serve(IPopupLine* line);
  const std::vector<PopupRequest>& Waiting() const { return waiting_; }

 private:
  IPopupLine* line_ = nullptr;
  std::vector<PopupRequest> waiting_;  // by eUI value
};

}  // namespace game
