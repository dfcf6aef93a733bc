// A first session as a player plays it, through the main screen: buy hamsters, merge the twins,
// send the result running and watch the money grow. Recorded once and played back twice, it
// ends the same way each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/hud/CanvasMain.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/state/ValueSystem.h"
#include "support/BoardGame.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::BoardGame;
using testing_support::BoardSave;
using testing_support::Must;

namespace {

struct Outcome {
  std::string money;
  std::vector<std::string> board;  // each place: its kind, "+run" while it runs
  bool operator==(const Outcome&) const = default;
};

Outcome Look(BoardGame& g) {
  Outcome o{ValueSystem::Instance().Money().ToString(), {}};
  for (Place* p : g.Board().Places()) {
    const Hamster* h = p->GetHamster();
    o.board.push_back(!h ? "" : h->ID + (h->HamsterRun ? "+run" : ""));
  }
  return o;
}

void TapBuy(BoardGame& g) {
  const auto& button = Must(Must(CanvasMain::Instance().Bottom).ButtonBuyLvMin);
  g.H().Tap(engine::RequireRectTransform(button.GetNode()).ScreenRect().Center());
  g.Settle(0.5);
}

// Two places holding the same kind, idle on the board; false when there are none.
bool FindTwins(BoardGame& g, int& a, int& b) {
  const auto& places = g.Board().Places();
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      const Hamster* x = places[i]->GetHamster();
      const Hamster* y = places[j]->GetHamster();
      if (x && y && !x->HamsterRun && !y->HamsterRun && x->ID == y->ID) {
        a = int(i);
        b = int(j);
        return true;
      }
    }
  return false;
}

}  // namespace

TEST(Playthrough, AFirstSessionReplaysToTheSameMoneyAndBoard) {
  testing_support::TempDir dir;
  const std::string recording = (dir.path / "session.txt").string();
  BoardSave save;
  save.money = "2000";
  Outcome outcomes[3];
  std::uint64_t frames = 0;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run == 0 ? "recorded" : "replayed");
    BoardGame::Options o;
    o.seed = run == 0 ? 5 : 40 + run;  // a replay keeps the seed it was recorded with
    (run == 0 ? o.recordFile : o.replayFile) = recording;
    BoardGame g(save, o);
    engine::Time& time = g.H().Engine().GetTime();
    if (run == 0) {
      for (int i = 0; i < 4; ++i) TapBuy(g);
      ASSERT_EQ(Look(g).board, (std::vector<std::string>(4, "Hamster1_1"))) << "four bought";
      int a = 0, b = 0;
      while (FindTwins(g, a, b)) g.Drag(a, b);
      const BigFloat before = ValueSystem::Instance().Money();
      // The merged hamster goes running on the right straight.
      for (int i = 0; i < 4; ++i)
        if (const Hamster* h = g.HamsterAt(i); h && h->ID != "Hamster1_1") g.DragTo(i, {4.4f, 0});
      g.H().RunSeconds(40);
      EXPECT_GT(ValueSystem::Instance().Money(), before) << "laps pay";
      frames = time.FrameCount();
    } else {
      while (time.FrameCount() < frames) g.H().RunFrames(1);
    }
    outcomes[run] = Look(g);
  }
  const Outcome& recorded = outcomes[0];
  ASSERT_EQ(recorded.board.size(), 4u);
  EXPECT_NE(std::count_if(recorded.board.begin(), recorded.board.end(),
                          [](const std::string& s) { return s.ends_with("+run"); }),
            0)
      << "one runs";
  for (int run = 1; run < 3; ++run) {
    EXPECT_EQ(outcomes[run].money, recorded.money) << "replay " << run;
    EXPECT_EQ(outcomes[run].board, recorded.board) << "replay " << run;
  }
}
