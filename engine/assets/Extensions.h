#pragma once

// The file extensions of the engine's own asset kinds, chosen once here.
namespace engine::ext {

inline constexpr const char* kTemplate = ".tmpl.json";  // an object template (node tree)
inline constexpr const char* kAtlas = ".atlas.json";    // a named set of sprites
inline constexpr const char* kClip = ".anim.json";      // an animator's states and clips
inline constexpr const char* kData = ".data.json";      // a data asset (settings a system reads)
inline constexpr const char* kFontMap = ".fonts.json";  // logical font names to system fonts
inline constexpr const char* kSvg = ".svg";
inline constexpr const char* kPng = ".png";
inline constexpr const char* kJson = ".json";  // tables and other plain JSON text
inline constexpr const char* kWav = ".wav";
inline constexpr const char* kMp3 = ".mp3";
inline constexpr const char* kOgg = ".ogg";

}  // namespace engine::ext
