// Screen layout profiles: the aspect class a screen falls in, and how its values reach the
// layout observers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Instances.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/DpiSystem.h"
#include "game/startup/GameSystem.h"
#include "support/EngineFixture.h"
#include "support/Harness.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Keeps a copy of each value it is told, so a test can check both the number of notifications and
// their contents.
struct Recorder : IDpiObserver {
  std::vector<DpiValue> seen;
  void UpdateDPI(const DpiValue& v) override { seen.push_back(v); }
};

}  // namespace

TEST(DpiSystem, EachScreenFallsInItsAspectClass) {
  // In each row the camera size is half the reference height divided by 100: 1920 gives 9.6, 2300
  // gives 11.5 and 2686 gives 13.43. A new profile that breaks this would show the world at a
  // different scale from the others.
  const struct {
    int w, h;
    eDPI profile;
    float cameraSize;
    engine::Vec2 resolution;
  } cases[] = {
      {768, 1024, eDPI::DPI_4_3, 9.6f, {1440, 1920}},       // 1.33: the boundary is its own
      {1920, 1080, eDPI::DPI_4_3, 9.6f, {1440, 1920}},      // landscape
      {800, 1280, eDPI::DPI_16_10, 9.6f, {1200, 1920}},     // 1.60
      {1000, 1335, eDPI::DPI_16_10, 9.6f, {1200, 1920}},    // 1.335 in float is past the half
      {1080, 1920, eDPI::DPI_16_9, 9.6f, {1080, 1920}},     // 1.78
      {1080, 2160, eDPI::DPI_18_9, 11.5f, {1150, 2300}},    // 2.00
      {1080, 2340, eDPI::DPI_195_90, 11.7f, {1080, 2340}},  // 2.17
      {1080, 2400, eDPI::DPI_195_90, 11.7f, {1080, 2340}},  // 2.22
      {1170, 2532, eDPI::DPI_195_90, 11.7f, {1080, 2340}},  // 2.16, 216.00002 in float
      {1440, 3360, eDPI::DPI_21_9, 13.43f, {1150, 2686}},   // 2.33: 233 is the 21:9 class's
      {1080, 2640, eDPI::DPI_21_9, 13.43f, {1150, 2686}},   // 2.44
  };
  for (const auto& c : cases) {
    // The value is height over width in hundredths, rounded: 2340 / 1080 is 2.1667 and gives 217.
    // A landscape 1920 x 1080 screen is only about 0.56, under the lowest boundary, which is why
    // it lands in the 4:3 class.
    const float x = DpiSystem::AspectValue(c.w, c.h);
    const eDPI profile = DpiSystem::ProfileFor(x);
    EXPECT_EQ(profile, c.profile) << c.w << " x " << c.h << " -> " << x;
    const DpiValue& v = DpiSystem::DpiValues().at(profile);
    EXPECT_EQ(v.CameraSize, c.cameraSize) << c.w << " x " << c.h;
    EXPECT_EQ(v.Resolutions, c.resolution) << c.w << " x " << c.h;
  }
  // Each boundary belongs to the class below it, except 233.
  const struct {
    // These values skip the screen size and go straight to ProfileFor, so both sides of a limit
    // can be tried exactly, as with 133 and 134, 200 and 201, or 232 and 233.
    float x;
    eDPI profile;
  } bounds[] = {{133, eDPI::DPI_4_3},    {134, eDPI::DPI_16_10}, {160, eDPI::DPI_16_10},
                {178, eDPI::DPI_16_9},   {200, eDPI::DPI_18_9},  {201, eDPI::DPI_195_90},
                {232, eDPI::DPI_195_90}, {233, eDPI::DPI_21_9}};
  for (const auto& b : bounds) EXPECT_EQ(DpiSystem::ProfileFor(b.x), b.profile) << b.x;
}

TEST(DpiSystem, AnObserverIsToldAtRegistrationAndAtInitOnlyOnce) {
  testing_support::EngineFixture f;
  // The size must be set before SetDPI, which picks the profile from it. 2160 / 1080 gives 200,
  // the 18:9 class with camera size 11.5.
  f.engine->SetScreenSize(1080, 2160);
  DpiSystem::SetDPI();
  Recorder a, b;
  DpiSystem& dpi = DpiSystem::Instance();
  dpi.Register(&a);
  // The repeated registration neither notifies again nor lists the observer twice. A second
  // listing would show up as an extra call at Init.
  dpi.Register(&a);
  ASSERT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(a.seen[0].CameraSize, 11.5f);
  EXPECT_EQ(a.seen[0].SellGroupY, -10.35f);

  dpi.Register(&b);
  DpiSystem::Init();
  // One call came from registering and one from Init, for a and b alike.
  EXPECT_EQ(a.seen.size(), 2u);
  EXPECT_EQ(b.seen.size(), 2u);

  dpi.UnRegister(&a);
  dpi.UnRegister(&a);
  DpiSystem::Init();
  // a stays at 2 after leaving, while b, still registered, hears this Init as its third call.
  EXPECT_EQ(a.seen.size(), 2u);
  EXPECT_EQ(b.seen.size(), 3u);
  EXPECT_EQ(f.log.Count(LogLevel::Warning, ""), 0);
}

TEST(DpiSystem, ATallPhoneStartsWithTheNineteenAndAHalfByNineLayout) {
  HarnessOptions o;
  o.width = 1080;
  o.height = 2340;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  // The loading screen chose the profile as it came up.
  EXPECT_EQ(DpiSystem::NowDPI(), eDPI::DPI_195_90);
  // Height comes first in these log lines. The safe area equals the whole screen here, so both
  // report the same size.
  EXPECT_TRUE(h.Log().Contains(LogLevel::Info, "safeArea: 2340 : 1080"));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Info, "normal: 2340 : 1080"));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Info, "217 : DPI_195_90"));

  // Told on registering before the preload is done, and again when the game scene starts.
  Recorder early;
  DpiSystem::Instance().Register(&early);
  ASSERT_TRUE(
      h.RunUntil([&] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  EXPECT_EQ(early.seen.size(), 2u);
  // The system holds a pointer to this local, which is destroyed before the harness, so it has to
  // leave the list first.
  DpiSystem::Instance().UnRegister(&early);

  EXPECT_TRUE(DpiSystem::Instance().IsRegistered(&GameSystem::Instance()));
  // The camera's half height and the canvas reference below are the two ends of the profile: 11.7
  // and 1080 x 2340 both come from the DPI_195_90 row.
  EXPECT_EQ(h.Engine().MainCamera().HalfHeight(), 11.7f);
  engine::Node* loading = h.Engine().Scenes().Find("Loading");
  ASSERT_NE(loading, nullptr);
  auto* canvas = loading->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Scaler().Reference(), (engine::Vec2{1080, 2340}));
  EXPECT_EQ(h.Log().Count(LogLevel::Error, ""), 0);
}
