#include "game/presentation/SoundName.h"

#include <array>

namespace game {

std::string_view ToString(BGMName bgm) {
  switch (bgm) {
    case BGMName::Common:
      return "Common";
    case BGMName::SpeedUp:
      return "SpeedUp";
    case BGMName::None:
      break;
  }
  return "None";
}

std::string_view ToString(SoundName sound) {
  // In value order, from None = 0.
  static constexpr std::array<std::string_view, 17> kNames = {
      "None",     "AddMoney",  "AdsFinish", "BonusCoins", "BonusShow",   "BoxDrop",
      "ButtonNo", "ButtonYes", "Fuse",      "LevelUp",    "NewHamster1", "NewHamster2",
      "NewItem",  "Offline",   "OpenBox",   "Rate",       "ShopMoneyBuy"};
  const auto i = static_cast<std::size_t>(sound);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace game
