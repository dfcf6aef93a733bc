#include "app/FramePacer.h"

#include <gtest/gtest.h>

using app::FramePacer;
using engine::Micros;

namespace {

struct Tally {
  int steps = 0, draws = 0;
  Micros stepped = 0;  // the steps' lengths added up
  int drawsWithoutStep = 0;
};

// One second (or `total`) of loop turns `turn` microseconds apart.
Tally Play(FramePacer& p, Micros turn, bool visible, Micros total = 1'000'000,
           bool paused = false) {
  Tally r;
  for (Micros t = 0; t < total; t += turn) {
    const FramePacer::Plan plan = p.Advance(turn, visible, paused);
    for (int i = 0; i < plan.steps; ++i) r.stepped += p.NextStep();
    r.steps += plan.steps;
    if (plan.draw) ++r.draws;
    if (plan.draw && plan.steps == 0) ++r.drawsWithoutStep;
  }
  return r;
}

}  // namespace

TEST(FramePacer, LogicKeepsItsRateWhateverTheScreenDraws) {
  struct Case {
    const char* what;
    int displayHz;
    Micros turn;  // how often the loop comes round (vsync, or the sleep)
    bool visible;
    int draws;
  };
  const Case cases[] = {
      {"a 60 Hz display, in step", 60, 16'667, true, 60},
      {"a fast display draws no more often than the logic changes", 144, 6'944, true, 60},
      {"a 30 Hz display draws every other step", 30, 1'000'000 / 30 + 1, true, 30},
      {"a loop turning every millisecond", 60, 1'000, true, 60},
      {"hidden (covered) nothing is drawn", 60, 16'667, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p(60, c.displayHz);
    const Tally r = Play(p, c.turn, c.visible);
    EXPECT_EQ(r.steps, 60);
    EXPECT_EQ(r.stepped, 1'000'000);  // whole microseconds, no drift
    EXPECT_NEAR(r.draws, c.draws, 1);
    EXPECT_EQ(r.drawsWithoutStep, 0);  // nothing changed, nothing to draw
  }
}

TEST(FramePacer, ALoopWakingLateAndEarlyStillDrawsEveryRefresh) {
  // A loaded machine wakes the sleeping loop up to a few milliseconds late, one turn long and
  // the next short.
  FramePacer p(60, 60);
  int draws = 0, steps = 0;
  for (int turn = 0; turn < 120; ++turn) {
    const FramePacer::Plan plan = p.Advance(turn % 2 ? 14'000 : 19'334, true);
    for (int i = 0; i < plan.steps; ++i) p.NextStep();
    steps += plan.steps;
    draws += plan.draw;
  }
  EXPECT_EQ(steps, 120);
  EXPECT_GE(draws, 118);
}

TEST(FramePacer, StepsAreExactSixtiethsOfASecond) {
  FramePacer p(60, 60);
  const FramePacer::Plan plan = p.Advance(50'000, true);
  ASSERT_EQ(plan.steps, 3);
  EXPECT_EQ(p.NextStep(), 16'666);
  EXPECT_EQ(p.NextStep(), 16'667);
  EXPECT_EQ(p.NextStep(), 16'667);
  // 50 ms passed, three steps end at 50 ms: the next is due a whole step later.
  EXPECT_EQ(p.UntilNextStep(), 16'666);
  EXPECT_EQ(p.Advance(10'000, true).steps, 0);
  EXPECT_EQ(p.UntilNextStep(), 6'666);
}

TEST(FramePacer, AStallIsNotMadeGood) {
  FramePacer p(60, 60);
  Play(p, 16'667, true, 100'000);
  const FramePacer::Plan stalled = p.Advance(2'000'000, true);
  EXPECT_EQ(stalled.steps, FramePacer::kMaxCatchUp);
  EXPECT_TRUE(stalled.draw);
  // Afterwards one step a turn again, not a burst of the time lost.
  const FramePacer::Plan next = p.Advance(16'667, true);
  EXPECT_LE(next.steps, 1);
  const Tally after = Play(p, 16'667, true);
  EXPECT_NEAR(after.steps, 60, 1);
}

TEST(FramePacer, PausedNothingRunsAndBackItGoesOnWithoutCatchingUp) {
  FramePacer p(60, 60);
  Play(p, 16'667, true, 500'000);
  // Minimised for a minute, the loop looking ten times a second: no step, no frame.
  const Tally away = Play(p, 100'000, false, 60'000'000, true);
  EXPECT_EQ(away.steps, 0);
  EXPECT_EQ(away.draws, 0);
  // Restored: one step for the turn's time and a frame at once, not a burst for the minute.
  const FramePacer::Plan back = p.Advance(16'667, true);
  EXPECT_EQ(back.steps, 1);
  EXPECT_TRUE(back.draw);
  EXPECT_NEAR(p.NextStep(), 16'667, 1);
  EXPECT_NEAR(Play(p, 16'667, true).steps, 60, 1);
}

TEST(FramePacer, ShownAgainItDrawsAtOnce) {
  FramePacer p(60, 30);
  Play(p, 16'667, false, 500'000);
  // Hidden for a while: the first visible step draws, whatever the display's interval.
  const FramePacer::Plan plan = p.Advance(16'667, true);
  EXPECT_EQ(plan.steps, 1);
  EXPECT_TRUE(plan.draw);
}

TEST(FramePacer, ANewUpdateRateCountsFromNow) {
  FramePacer p(60, 60);
  Play(p, 16'667, true, 500'000);
  p.SetUpdateRate(30);
  const Tally r = Play(p, 16'667, true);
  EXPECT_NEAR(r.steps, 30, 1);
  EXPECT_NEAR(double(r.stepped), 1'000'000.0, 34'000.0);
  // A rate that makes no sense keeps the default rather than stopping the game.
  p.SetUpdateRate(0);
  EXPECT_NEAR(Play(p, 16'667, true).steps, 60, 1);
}
