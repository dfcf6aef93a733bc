#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace game {

// The six portrait aspect classes we lay the game out for. The value is 100 x height / width of
// the class (so "DPI" is an aspect class here, not a pixel density).
enum class eDPI {
  DPI_4_3 = 133,
  DPI_16_10 = 160,
  DPI_16_9 = 178,
  DPI_18_9 = 200,
  DPI_195_90 = 217,
  DPI_21_9 = 233,
};

// "DPI_195_90"; "None" for a value that is no profile (the unset default).
std::string_view DpiName(eDPI dpi);

// One profile's layout: the camera, the UI canvases' reference resolution and the heights the
// HUD groups and the sell area sit at. Plain values, taken by the constructor in field order.
struct DpiValue {
  constexpr DpiValue(float cameraSize, engine::Vec2 resolutions, float bottomButtonY,
                     float moneyPerY, float moneyY, float buttonSpeedUpY, float buttonAlbumY,
                     float buttonOptionY, float sliderExpY, float imageLevelY, float sellGroupY)
      : CameraSize(cameraSize),
        Resolutions(resolutions),
        BottomButtonY(bottomButtonY),
        MoneyPerY(moneyPerY),
        MoneyY(moneyY),
        ButtonSpeedUpY(buttonSpeedUpY),
        ButtonAlbumY(buttonAlbumY),
        ButtonOptionY(buttonOptionY),
        SliderExpY(sliderExpY),
        ImageLevelY(imageLevelY),
        SellGroupY(sellGroupY) {}
  bool operator==(const DpiValue&) const = default;

  float CameraSize;          // the main camera's half height, world units
  engine::Vec2 Resolutions;  // UI reference resolution (width, height)
  float BottomButtonY;       // buy and shop buttons
  float MoneyPerY;           // income text
  float MoneyY;              // money text
  float ButtonSpeedUpY;      // speed-up button
  float ButtonAlbumY;        // album button and its glow
  float ButtonOptionY;       // settings button
  float SliderExpY;          // experience bar
  float ImageLevelY;         // level badge
  float SellGroupY;          // the sell area's world y
};

}  // namespace game
