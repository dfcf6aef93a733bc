// The pacing a new player meets, held by short simulations of the real game with fixed seeds
// (docs/balance.md): the first merge, the first level-4 hamster, the income after each merge, no
// long wait with nothing to buy or merge, and a casual player's night paid up to the offline
// limit. Also: a seed gives the same run each time, and a replay of a simulated minute plays
// that minute again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Pacing.h"
#include "Simulation.h"
#include "support/Harness.h"
#include "support/TempDir.h"

using sim::Simulation;
using sim::SimulationSetup;
using testing_support::TempDir;

namespace {

// Minutes of attentive play the test can afford, past the ten minutes a wait may last; the curves
// in docs/balance.md cover hours.
constexpr double kAttentiveMinutes = 14;
// The income's factor for a full track (docs/balance.md).
constexpr double kFullTrack = 1.1;

SimulationSetup PlayerSetup(const char* policy, double hours, const TempDir& dir) {
  SimulationSetup s;
  s.policy = *sim::PolicyNamed(policy);
  s.hours = hours;
  s.seed = 1;  // the curves' seed (docs/balance.md)
  s.dataDir = dir.path;
  return s;
}

Simulation& Ran(Simulation& s) {
  std::string error;
  if (!s.Run(error)) throw std::runtime_error("the simulation did not run: " + error);
  return s;
}

}  // namespace

TEST(Pacing, AnAttentivePlayersOpening) {
  TempDir dir;
  Simulation s(PlayerSetup("attentive", kAttentiveMinutes / 60, dir));
  Ran(s);
  ASSERT_TRUE(s.FirstExperienceAt());
  EXPECT_LT(*s.FirstExperienceAt(), 60) << "the first merge within the first minute";
  const auto level4 = std::find_if(s.BestKinds().begin(), s.BestKinds().end(),
                                   [](const sim::BestKind& b) { return b.level >= 4; });
  ASSERT_NE(level4, s.BestKinds().end()) << "no level-4 hamster at all";
  EXPECT_LT(level4->at, 5 * 60) << "a level-4 hamster within five minutes";

  const auto& merges = s.ThePlayer().MergeIncomes();
  ASSERT_GT(merges.size(), 10u);
  // Compared without the full track's bonus (a slot freed by a merge waits for the next
  // hamster), with a coin's rounding.
  for (const sim::MergeIncome& m : merges)
    EXPECT_GE(m.after / (m.fullAfter ? kFullTrack : 1),
              m.before / (m.fullBefore ? kFullTrack : 1) - 1)
        << "the income fell after the merge at " << m.at << " s";
  EXPECT_LE(sim::LongestWithoutProgress(s.ThePlayer().Deeds(), 0, kAttentiveMinutes * 60), 600)
      << "over ten minutes with nothing to buy or merge";
  // The record moved on as the figures say: more places, more runners at a time.
  const auto& rows = s.Samples();
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.back().places, rows.front().places);
  EXPECT_GT(std::max_element(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.runners < b.runners; })
                ->runners,
            rows.front().runners);
}

TEST(Pacing, ACasualPlayersNightIsPaidUpToTheOfflineLimit) {
  TempDir dir;
  SimulationSetup setup = PlayerSetup("casual", 9.7, dir);
  setup.startHour = 22.5;           // the evening's session, then the night
  setup.policy.sessionMinutes = 1;  // the night's pay does not depend on the session's length
  Simulation s(setup);
  Ran(s);
  ASSERT_EQ(s.Offline().size(), 1u) << "one time away, the night";
  const sim::OfflinePaid& night = s.Offline().front();
  EXPECT_GE(night.awayMinutes, night.limitMinutes) << "the night is longer than the limit";
  EXPECT_EQ(night.paidMinutes, night.limitMinutes);
  // Nothing runs while the player sleeps: the frozen minutes say so, and the money jumps on return.
  const auto& rows = s.Samples();
  const auto back =
      std::find_if(rows.begin() + 2, rows.end(), [](const sim::Sample& r) { return r.playing; });
  ASSERT_NE(back, rows.end());
  EXPECT_FALSE((back - 1)->playing);
  EXPECT_GT(std::stod(back->money), std::stod((back - 1)->money));
}

TEST(Pacing, ASeedPlaysTheSameRunAndAMinuteReplaysInTheWindow) {
  TempDir first, second, replayDir;
  SimulationSetup setup = PlayerSetup("attentive", 2.0 / 60, first);
  setup.replayMinute = 1;
  setup.replayDir = replayDir.path / "minute";
  Simulation a(setup);
  Ran(a);
  setup.dataDir = second.path;
  setup.replayMinute.reset();
  Simulation b(setup);
  Ran(b);
  ASSERT_EQ(a.Samples().size(), b.Samples().size());
  // The minute recorded restarts the game from its record, which the run without it does not:
  // the two agree up to it.
  EXPECT_EQ(a.Samples()[1].money, b.Samples()[1].money);
  ASSERT_TRUE(std::filesystem::exists(a.ReplayFile()));
  ASSERT_FALSE(a.ReplayEnd().empty());
  EXPECT_NE(a.ReplayBegin(), a.ReplayEnd()) << "the player did something in the minute";

  // The replay, from the record kept beside it, ends where the simulation's minute ended.
  testing_support::HarnessOptions o;
  o.dataDir = setup.replayDir.string();
  o.replayFile = a.ReplayFile().string();
  o.start = a.ReplayStart();
  testing_support::Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  h.RunUntilQuit(60 * 60 * 3);
  EXPECT_EQ(sim::GameAt(), a.ReplayEnd());
}
