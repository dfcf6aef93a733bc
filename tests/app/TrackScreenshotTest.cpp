// Three saved runners as a player sees them: on the track, lapping, and the money rising, in two
// screenshots taken ten seconds apart.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/state/ValueSystem.h"
#include "game/track/HamsterRun.h"
#include "game/track/HamsterRunGroup.h"
#include "support/BoardGame.h"
#include "support/Picture.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Picture;

namespace {

// Pixels of the running hamsters' fur and shadows inside a square around a world point: neither
// the clay of the lane nor the grass.
int RunnerPixels(BoardGame& g, const Picture& pic, engine::Vec2 world) {
  const engine::Vec2 at = g.H().WorldToScreen(world);
  const int r = pic.Height() / 40;
  int n = 0;
  for (int y = int(at.y) - r; y <= int(at.y) + r; ++y)
    for (int x = int(at.x) - r; x <= int(at.x) + r; ++x) {
      const engine::Color c = pic.At(x, y);
      const bool clay = c.r > 190 && c.r - c.g > 40 && c.g - c.b > 25;
      const bool grass = c.g > c.r + 15 && c.g > c.b + 40;
      n += !clay && !grass;
    }
  return n;
}

}  // namespace

TEST(TrackScreenshot, ThreeSavedRunnersLapAndTheMoneyRises) {
  BoardSave save;
  save.level = 3;
  const engine::Vec2 at[] = {{4.4f, -2.f}, {-4.4f, 1.f}, {0.f, -7.4f}};
  const eRunState in[] = {eRunState::StraightUp, eRunState::StraightDown, eRunState::DownCircle};
  const engine::Vec3 angle[] = {{0, 0, 0}, {0, 0, 180}, {0, 0, 270}};
  const char* kinds[] = {"Hamster1_3", "Hamster1_6", "Hamster1_9"};
  for (int i = 0; i < 3; ++i) {
    PlaceSaveState p;
    p.HamsterID = kinds[i];
    p.IsRun = true;
    p.HamsterRunSaveState = {at[i], angle[i], in[i]};
    save.Entry(i, p);
  }
  BoardGame::Options o;
  o.render = true;
  BoardGame g(save, o);
  ASSERT_EQ(HamsterRunGroup::Instance().HamsterRuns().size(), 3u);
  g.Settle(0.5);  // looks attached, the dust going
  const auto first = g.H().DataDir() / "track-0s.png";
  ASSERT_TRUE(g.H().App().Platform().Renderer()->SaveScreenshot(first));
  const BigFloat before = ValueSystem::Instance().Money();
  std::vector<engine::Vec2> where;
  std::vector<eRunState> section;
  for (HamsterRun* r : HamsterRunGroup::Instance().HamsterRuns()) {
    where.push_back(r->RunPosition().xy());
    section.push_back(r->GetState());
  }

  g.Settle(10);
  const auto second = g.H().DataDir() / "track-10s.png";
  ASSERT_TRUE(g.H().App().Platform().Renderer()->SaveScreenshot(second));
  EXPECT_GT(ValueSystem::Instance().Money(), before) << "laps were paid";

  Picture a(first), b(second);
  ASSERT_TRUE(a.Ok()) << a.Error();
  ASSERT_TRUE(b.Ok()) << b.Error();
  for (std::size_t i = 0; i < where.size(); ++i) {
    SCOPED_TRACE(i);
    // A hamster stood there in the first picture and has run on by the second.
    EXPECT_GT(RunnerPixels(g, a, where[i]), 40);
    const HamsterRun& run = *HamsterRunGroup::Instance().HamsterRuns()[i];
    const engine::Vec2 now = run.RunPosition().xy();
    EXPECT_TRUE((now - where[i]).Length() > 0.3f || run.GetState() != section[i]) << "it ran on";
    EXPECT_GT(RunnerPixels(g, b, now), 40);
  }
  if (const char* keep = std::getenv("HL_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(first, std::filesystem::path(keep) / first.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(second, std::filesystem::path(keep) / second.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}
