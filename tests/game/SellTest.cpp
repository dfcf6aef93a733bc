// The sell area: hamsters let go over it are sold, never the top one, nothing before the
// tutorial has taught the track.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/assets/PoolSystem.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/board/SellGroup.h"
#include "game/presentation/DpiSystem.h"
#include "game/state/ValueSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

// This is a world position, so the tests that drive the pointer themselves pass it through
// WorldToScreen first. It is read afresh on each call because the height of the area depends on
// the screen profile of the running game.
engine::Vec2 SellSpot() {
  return SellGroup::Instance().SellPos().xy();
}

}  // namespace

TEST(Sell, TheAreaPaysTheShopPriceAndThePlaceIsEmptied) {
  BoardSave save;
  // The second hamster is there to be the top one: with Hamster1_4 as the maximum, Hamster1_2 may
  // be sold.
  save.Hamster(0, "Hamster1_2").Hamster(1, "Hamster1_4");
  save.maxHamster = "Hamster1_4";
  BoardGame g(save);
  // The pointer is taken before the drag, since place 0 answers null after the sale. It is still
  // used afterwards to ask the pool about the same object.
  Hamster* sold = g.HamsterAt(0);
  // The save starts with 2000, as the refused sales in the next test show, so the sale must give
  // 2000 + 990 = 2990.
  g.DragTo(0, SellSpot());
  // Hamster1_2's shop price is 990.
  EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "2990");
  EXPECT_EQ(g.At(0).GetHamster(), nullptr);
  EXPECT_EQ(g.StoredEntry(0).HamsterID, "") << "the empty place is written at once";
  EXPECT_FALSE(PoolSystem::Instance().IsHandedOut(&Must(sold).TransformRoot()))
      << "back in the pool";
  EXPECT_EQ(SellGroup::Instance().CurrentLook(), SellGroup::Idle) << "back to rest";
}

// Each case breaks one condition for a sale. In the first the tutorial is done but the dragged
// hamster equals the maximum; in the second the maximum is higher, so only the tips, which leave
// out 16, can refuse it.
TEST(Sell, NeverTheTopHamsterNorBeforeTheTrackIsTaught) {
  const struct {
    const char* what;
    eFeatureTip tips;
    const char* max;
    // The state the hamster must be in after the refused drop; it differs because a board still in
    // its tutorial rests its hamsters in another state.
    eHamsterState resting;
  } cases[] = {
      {"the top hamster", testing_support::kTutorialDone, "Hamster1_2", eHamsterState::Idle},
      // Up to the first box: the board still plays its tutorial states.
      {"before DragToTrack2", eFeatureTip(1 | 2 | 4 | 8 | 32 | 64), "Hamster1_4",
       eHamsterState::TutorialIdle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardSave save;
    save.tips = c.tips;
    save.maxHamster = c.max;
    save.Hamster(0, "Hamster1_2");
    BoardGame g(save);
    g.DragTo(0, SellSpot());
    EXPECT_EQ(ValueSystem::Instance().Money().ToString(), "2000");
    Hamster& h = Must(g.HamsterAt(0));
    EXPECT_EQ(h.ID, "Hamster1_2");
    EXPECT_EQ(h.GetNowState(), c.resting);
    // A refused hamster must not stay over the area, so its own check range is tested after the
    // drop.
    EXPECT_FALSE(SellGroup::Instance().IsOnSell(Must(h.BoxCollider2DCheckRange())));
  }
}

TEST(Sell, TheAreaComesIntoViewLightsUnderTheHamsterAndGoesBackToRest) {
  BoardSave save;
  save.Hamster(0, "Hamster1_2").Hamster(1, "Hamster1_4");
  save.maxHamster = "Hamster1_4";
  BoardGame g(save);
  testing_support::Harness& h = g.H();
  SellGroup& sell = SellGroup::Instance();
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Idle);
  const engine::Vec2 from = h.WorldToScreen(g.WorldOf(0));
  h.Down(from);
  // Thirty pixels are enough to start the drag but stay clear of the area, so it fades in without
  // lighting.
  h.Move(from + engine::Vec2{0, 30});
  EXPECT_EQ(sell.CurrentLook(), SellGroup::toOpaque);
  g.Settle(0.3);
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Drag) << "once in view it stays so";
  h.Move(h.WorldToScreen(SellSpot()));
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Light);
  // Leaving the area goes through toOpaque again, not straight back to Drag.
  h.Move(from);
  EXPECT_EQ(sell.CurrentLook(), SellGroup::toOpaque);
  // The release is over the hamster's own place, so this checks the fade out without a sale.
  h.Up(from);
  EXPECT_EQ(sell.CurrentLook(), SellGroup::toTranslucent);
  g.Settle(0.5);
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Idle);
  // The top hamster never lights it.
  const engine::Vec2 top = h.WorldToScreen(g.WorldOf(1));
  h.Down(top);
  h.Move(h.WorldToScreen(SellSpot()));
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Idle);
  h.Up(h.WorldToScreen(SellSpot()));
  g.Settle(0.5);
  EXPECT_EQ(Must(g.HamsterAt(1)).ID, "Hamster1_4");
}

TEST(Sell, TheTutorialsCallForAttentionIsNotInterrupted) {
  // It calls when nothing on a full board can merge; then dragging leaves its look alone.
  BoardGame g(BoardSave()
                  .Hamster(0, "Hamster1_2")
                  .Hamster(1, "Hamster1_1")
                  .Hamster(2, "Hamster1_3")
                  .Hamster(3, "Hamster1_4"));
  // Four different kinds leave no pair to merge, which is the situation the call is meant for.
  ASSERT_TRUE(g.Board().IsAllDifferent());
  SellGroup& sell = SellGroup::Instance();
  sell.SellAnimator(true);
  testing_support::Harness& h = g.H();
  const engine::Vec2 from = h.WorldToScreen(g.WorldOf(0));
  h.Down(from);
  h.Move(from + engine::Vec2{0, 30});
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Loop);
  // Even right over the area the look stays Loop, where an ordinary drag would give Light.
  h.Move(h.WorldToScreen(SellSpot()));
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Loop);
  h.Up(from);
  g.Settle(0.5);
  EXPECT_EQ(sell.CurrentLook(), SellGroup::Loop);
}

TEST(Sell, TheAreaSitsAtTheProfilesHeight) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
    BoardGame::Options o;
    o.width = w;
    o.height = h;
    // The game is built anew for each size, and both the position and the profile value are read
    // only after that.
    BoardGame g(BoardSave(), o);
    const engine::Vec3 at = SellGroup::Instance().SellPos();
    EXPECT_FLOAT_EQ(at.y, DpiSystem::NowDpiValue().SellGroupY) << w << "x" << h;
    EXPECT_FLOAT_EQ(at.x, 0.f) << "only the height follows the profile";
  }
}
