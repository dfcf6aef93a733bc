#pragma once

#include <string_view>

namespace game {

// Music tracks; the member's name is the asset's ("Music/BGM/Common.mp3").
enum class BGMName { None = 0, Common = 1, SpeedUp = 2 };

// Sound effects; the member's name is the asset's ("Music/Sound/Fuse.wav").
enum class SoundName {
  None = 0,
  AddMoney = 1,
  AdsFinish = 2,
  BonusCoins = 3,
  BonusShow = 4,
  BoxDrop = 5,
  ButtonNo = 6,
  ButtonYes = 7,
  Fuse = 8,
  LevelUp = 9,
  NewHamster1 = 10,
  NewHamster2 = 11,
  NewItem = 12,
  Offline = 13,
  OpenBox = 14,
  Rate = 15,
  ShopMoneyBuy = 16,
};

std::string_view ToString(BGMName bgm);
std::string_view ToString(SoundName sound);

}  // namespace game
