#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Extensions.h"

namespace game {

// Asset groups: each is a folder below the asset root, and its name starts the cache keys of
// what is loaded from it. The values are stable (some were retired, hence the gap at 6).
enum class eBundle {
  Game = 0,
  UI = 1,
  Element = 2,
  Particle = 3,
  Background = 4,
  HamsterSpriteAtlas = 5,
  BackgroundIconAtlas = 7,
  PropsAtlas = 8,
  PhotoAtlas = 9,
  Table = 10,
  ScriptableObject = 11,
  BGM = 12,
  Sound = 13,
  Font = 14,
  TMFont = 15,
  Tutorial = 16,
  BoxAnimate = 17,
  Hamster = 18,
  HamsterRun = 19,
};

// The member's name ("UI") and its folder ("Prefab/UI/").
std::string_view BundleName(eBundle bundle);
std::string_view BundleFolder(eBundle bundle);

// The extensions callers pass with a name. Templates, atlases, materials and data assets use the
// engine's own file kinds.
namespace sFileExtension {
inline constexpr const char* Json = ".json";
inline constexpr const char* PNG = ".png";
inline constexpr const char* JPG = ".jpg";
inline constexpr const char* SVG = ".svg";
inline constexpr const char* Audio_wav = ".wav";
inline constexpr const char* Audio_mp3 = ".mp3";
inline constexpr const char* Font = ".ttf";
inline constexpr const char* Prefab = engine::ext::kTemplate;
inline constexpr const char* SrpiteAtlas = engine::ext::kAtlas;
inline constexpr const char* Material = ".mat.json";
inline constexpr const char* Asset = engine::ext::kData;
}  // namespace sFileExtension

}  // namespace game
