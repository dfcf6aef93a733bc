// Quitting a busy game: the single instances are torn down after the window and its renderer
// have gone, still holding art (the stations' atlases, the sizes rasterised for a scaled place).
// None of it may reach for a texture SDL has already freed with its renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/PictureSizes.h"
#include "engine/core/Workers.h"
#include "game/track/HamsterRunGroup.h"
#include "support/BoardGame.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;

namespace {

// A level 6 board (nine places at 0.8): three pairs of twins to merge, and three hamsters lapping.
BoardSave BusyBoard() {
  BoardSave save;
  save.level = 6;
  const char* kinds[] = {"Hamster1_3", "Hamster1_3", "Hamster1_5",
                         "Hamster1_5", "Hamster1_7", "Hamster1_7"};
  for (int i = 0; i < 6; ++i) save.Hamster(i, kinds[i]);
  const engine::Vec2 at[] = {{4.4f, -2.f}, {-4.4f, 1.f}, {0.f, -7.4f}};
  const eRunState in[] = {eRunState::StraightUp, eRunState::StraightDown, eRunState::DownCircle};
  const engine::Vec3 angle[] = {{0, 0, 0}, {0, 0, 180}, {0, 0, 270}};
  for (int i = 0; i < 3; ++i) {
    PlaceSaveState p;
    p.HamsterID = "Hamster1_4";
    p.IsRun = true;
    p.HamsterRunSaveState = {at[i], angle[i], in[i]};
    save.Entry(6 + i, p);
  }
  save.money = "100000";
  return save;
}

}  // namespace

// Which sizes of which pictures have been made when the player quits depends on when the
// workers' pictures arrived: the game is quit both while some are still being made and once all
// have arrived, several times over.
TEST(QuitTeardown, QuittingABusyBoardLeavesNoTextureForTheGoneRenderer) {
  int quitWhileMaking = 0, quitWhenMade = 0;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    {
      BoardGame::Options o;
      o.width = 1080;
      o.height = 2340;
      o.render = true;
      BoardGame g(BusyBoard(), o);
      ASSERT_EQ(HamsterRunGroup::Instance().HamsterRuns().size(), 3u);
      // Merges make kinds not drawn before, at the places' size.
      const int from = 2 * (run % 3);
      g.H().DragWorld(g.WorldOf(from), g.WorldOf(from + 1));
      if (run % 2 == 0) {
        ASSERT_TRUE(g.H().RunUntil([] { return engine::SizedArt::Pending() > 0; }, 120));
      } else {
        g.Settle(1.5);
        ASSERT_TRUE(g.H().RunUntil([] { return engine::SizedArt::Pending() == 0; }));
      }
      ++(engine::SizedArt::Pending() > 0 ? quitWhileMaking : quitWhenMade);
      SDL_ClearError();
    }
    // Pictures still being made at the quit arrive after it, and find nothing left to touch.
    engine::WorkerPool::Instance().WaitIdle();
    engine::MainThreadQueue::Instance().Drain();
    EXPECT_EQ(engine::SizedArt::Pending(), 0);
    // SDL says "Parameter 'texture' is invalid" when asked to destroy one it has freed.
    EXPECT_STREQ(SDL_GetError(), "");
  }
  EXPECT_GT(quitWhileMaking, 0);
  EXPECT_GT(quitWhenMade, 0);
}
