/*
 * Gives the text names of music tracks and sound effects, which also serve as asset names; a value
 * outside the tables reads as "None".
 */
#include "game/presentation/SoundName.h"
#include "game/core/EnumNames.h"

#include <array>

namespace game {

std::string_view ToString(BGMName bgm) {
  static constexpr NamedValue<BGMName> kNames[] = {{BGMName::Common, "Common"},
                                                   {BGMName::SpeedUp, "SpeedUp"}};
  return NameIn(kNames, bgm, "None");
}

std::string_view ToString(SoundName sound) {
  // In value order, from None = 0.
  static constexpr std::array<std::string_view, 17> kNames = {
      "None",     "AddMoney",  "AdsFinish", "BonusCoins", "BonusShow",   "BoxDrop",
      "ButtonNo", "ButtonYes", "Fuse",      "LevelUp",    "NewHamster1", "NewHamster2",
      "NewItem",  "Offline",   "OpenBox",   "Rate",       "ShopMoneyBuy"};
  // The value is the index, so Fuse = 8 reads the ninth name. A negative value turns into a huge
  // one and fails the bound check.
  const auto i = static_cast<std::size_t>(sound);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace game
