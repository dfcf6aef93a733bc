#pragma once

#include <type_traits>

namespace game {

// The enumerations the save record stores as integers; their values never change.

enum class eTutorialStep { None = 0 };

// Finished tutorial steps, hints and milestones (16 and 512 are unused).
enum class eFeatureTip : int {
  None = 0,
  ClickBuy1st = 1,
  ClickBuy2nd = 2,
  DragToMerge1 = 4,
  DragToTrack1 = 8,
  NewBox = 32,
  OpenBox = 64,
  DragToMerge2 = 128,
  DragToTrack2 = 256,
  HamsterLv4 = 1024,
  HamsterLv5 = 2048,
  HamsterLv6 = 4096,
  HamsterLv7 = 8192,
  OpenShop = 16384,
  RunCountGE2 = 32768,
  Sale = 65536,
};

// Owned background decorations.
enum class eFeatureDeco : int {
  None = 0,
  Shed = 1,
  Wheel = 2,
  Home = 4,
  Food = 8,
  Forest = 16,
  Sawdust = 32,
};

enum class eBoxType { None = 0, Common = 1, AdsFree = 2, AdsUpgrade = 3, Tutorial = 4 };

// Track segments; a runner waiting to start is Ready.
enum class eRunState {
  None = 0,
  StraightUp = 1,
  UpperCircle = 2,
  StraightDown = 3,
  DownCircle = 4,
  Ready = 5
};

// Bit-set operations for the two flag sets.
template <class E>
concept FlagSet = std::is_same_v<E, eFeatureTip> || std::is_same_v<E, eFeatureDeco>;

template <FlagSet E>
constexpr E operator|(E a, E b) {
  return E(int(a) | int(b));
}
template <FlagSet E>
constexpr E operator&(E a, E b) {
  return E(int(a) & int(b));
}
template <FlagSet E>
constexpr bool HasFlag(E set, E flag) {
  return (int(set) & int(flag)) == int(flag);
}

}  // namespace game
