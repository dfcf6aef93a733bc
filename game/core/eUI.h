#pragma once

#include <string_view>

namespace game {

// The popups. The values are the popup line's priorities (the smaller opens first) and never
// change; they are not consecutive.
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

// Every member, in ascending order of value.
inline constexpr eUI kEveryUI[] = {eUI::None,       eUI::Shop,        eUI::Album,   eUI::Share,
                                   eUI::NewHamster, eUI::LevelUp,     eUI::Option,  eUI::Rate,
                                   eUI::Offline,    eUI::AdsUpgrade,  eUI::NoSpace, eUI::Quit,
                                   eUI::SpeedUp,    eUI::AdsProfit5X, eUI::NewItem, eUI::Loading};

// The member's name ("SpeedUp"); "?" for a value that is no member.
std::string_view ToString(eUI ui);

}  // namespace game
