/*
 * Sorts the screen into one of six aspect classes and hands that class's layout values to the
 * observers. SetDPI reads the screen size, AspectValue turns it into a number, ProfileFor picks
 * the class, and the result stays in the singleton's nowDPI_. NowDPI runs SetDPI itself if nothing
 * has been chosen, so Init and Register can send values even when they come first.
 */
#include "game/presentation/DpiSystem.h"
#include "game/core/EnumNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr const char* kRule = "============================================";  // 44

// The profile our canvases and templates are drawn for, used when the screen reports no size.
constexpr eDPI kFallback = eDPI::DPI_16_9;

}  // namespace

std::string_view DpiName(eDPI dpi) {
  static constexpr NamedValue<eDPI> kNames[] = {
      {eDPI::DPI_4_3, "DPI_4_3"},   {eDPI::DPI_16_10, "DPI_16_10"},   {eDPI::DPI_16_9, "DPI_16_9"},
      {eDPI::DPI_18_9, "DPI_18_9"}, {eDPI::DPI_195_90, "DPI_195_90"}, {eDPI::DPI_21_9, "DPI_21_9"}};
  return NameIn(kNames, dpi, "None");
}

// Every profile needs a row: NowDpiValue looks it up with at(), which throws for a missing key.
// The numbers follow the constructor's field order, so a swapped pair would still compile.
const std::map<eDPI, DpiValue>& DpiSystem::DpiValues() {
  // CameraSize, Resolutions, BottomButtonY, MoneyPerY, MoneyY, ButtonSpeedUpY, ButtonAlbumY,
  // ButtonOptionY, SliderExpY, ImageLevelY, SellGroupY.
  static const std::map<eDPI, DpiValue> values{
      {eDPI::DPI_4_3, {9.6f, {1440, 1920}, 420, -355, -89, 150, 150, -90, -89, -84, -9}},
      {eDPI::DPI_16_10, {9.6f, {1200, 1920}, 420, -355, -89, 150, 150, -90, -89, -84, -9}},
      {eDPI::DPI_16_9, {9.6f, {1080, 1920}, 420, -355, -89, 150, 150, -90, -89, -84, -9}},
      {eDPI::DPI_18_9, {11.5f, {1150, 2300}, 620, -170, -89, 150, 150, -90, -89, -84, -10.35f}},
      {eDPI::DPI_195_90,
       {11.7f, {1080, 2340}, 640, -220, -150, 200, 200, -150, -150, -145, -10.1f}},
      {eDPI::DPI_21_9, {13.43f, {1150, 2686}, 810, -220, -150, 200, 200, -150, -150, -145, -11.8f}},
  };
  return values;
}

// The width must not be zero; SetDPI checks that before calling. 1080 x 1920 gives 1.7778, rounded
// to 1.78, so 178.
float DpiSystem::AspectValue(int widthPx, int heightPx) {
  const float ratio = float(heightPx) / float(widthPx);
  // ratio x 100 is exact in double (24 + 7 bits), so nearbyint sees the true half cases and, in
  // the default rounding mode, sends them to the even neighbour.
  const float rounded = float(std::nearbyint(double(ratio) * 100.0) / 100.0);
  return rounded * 100.0f;
}

// The tests run upwards and the first match wins. 1080 x 2400 gives 222 and lands in 19.5:9; 1080
// x 2520 gives 233, which the strict comparison leaves to 21:9.
eDPI DpiSystem::ProfileFor(float x) {
  if (x <= 133) return eDPI::DPI_4_3;
  if (x <= 160) return eDPI::DPI_16_10;
  if (x <= 178) return eDPI::DPI_16_9;
  if (x <= 200) return eDPI::DPI_18_9;
  if (x < 233) return eDPI::DPI_195_90;
  return eDPI::DPI_21_9;
}

void DpiSystem::SetDPI() {
  engine::Engine& e = engine::Engine::Current();
  const int w = e.MainCamera().ScreenWidth(), h = e.MainCamera().ScreenHeight();
  // The safe area is only logged; the profile is chosen from the full screen size.
  const engine::ScreenRect safe =
      e.Platform() ? e.Platform()->SafeArea() : engine::ScreenRect{0, 0, w, h};
  engine::Log::Info(kRule);
  engine::Log::Info(fmt::format("safeArea: {0} : {1}", safe.h, safe.w));
  engine::Log::Info(fmt::format("normal: {0} : {1}", h, w));
  DpiSystem& s = Instance();
  // Keeps a zero width out of the division and still sets a profile, so NowDPI does not choose
  // again at every call.
  if (w <= 0 || h <= 0) {
    s.nowDPI_ = kFallback;
    engine::Log::Error(fmt::format("the screen reports a size of {0} x {1}; laid out as {2}", w, h,
                                   DpiName(kFallback)));
  } else {
    const float x = AspectValue(w, h);
    s.nowDPI_ = ProfileFor(x);
    engine::Log::Info(fmt::format("{0} : {1}", x, DpiName(s.nowDPI_)));
  }
  engine::Log::Info(kRule);
}

eDPI DpiSystem::NowDPI() {
  // The zero value is no enumerator, so it can stand for "not chosen yet".
  if (Instance().nowDPI_ == eDPI{}) {
    engine::Log::Warning("the screen profile was asked for before it was chosen; choosing it now");
    SetDPI();
  }
  return Instance().nowDPI_;
}

DpiValue DpiSystem::NowDpiValue() {
  return DpiValues().at(NowDPI());
}

void DpiSystem::Init() {
  Instance().Notify(NowDpiValue());
}

}  // namespace game
