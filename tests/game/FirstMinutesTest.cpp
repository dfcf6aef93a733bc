// A new player's first minutes, from an empty data folder, following nothing but the hand: kept
// as a recording (tests/fixtures/replays/first-minutes.replay) and played back, it ends with the
// lesson done, the board and the money it ended with when it was recorded.
//
// When a layout change moves what the hand points at, the recording no longer presses the right
// spots and the playback fails: record it again with
//   build/test/tests/hamster-laps-tests --gtest_also_run_disabled_tests
//     --gtest_filter='FirstMinutes.DISABLED_RecordFollowingTheHand'
// which plays the lesson as a player does, by the hand alone (tapping where its fingertip rests,
// dragging from where it starts pressing to where it lets go), and writes the recording with its
// outcome as comments. A recording made by hand in the window works as well
// (`hamster-laps --record FILE --data-dir EMPTY_FOLDER`, then the outcome lines added by hand).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "game/board/Hamster.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/guide/TutorialGuide.h"
#include "game/hud/CanvasMain.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/startup/GameSystem.h"
#include "game/state/ValueSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UIStation.h"
#include "support/BoardGame.h"
#include "support/Controls.h"
#include "support/FileBytes.h"
#include "support/Harness.h"
#include "support/Must.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::FixtureDir;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;

namespace {

std::filesystem::path Recording() {
  return FixtureDir("replays") / "first-minutes.replay";
}

// What a session ended with: the tips done, each place's kind ("+run" while it runs), the money.
std::vector<std::string> Outcome() {
  std::vector<std::string> out;
  out.push_back(fmt::format("tips {}", int(TutorialSystem::Instance().FeatureTip())));
  std::string board = "board";
  for (const Place* p : PlaceGroup::Instance().Places()) {
    const Hamster* h = p->GetHamster();
    board += !h ? std::string(" -") : fmt::format(" {}{}", h->ID, h->HamsterRun ? "+run" : "");
  }
  out.push_back(board);
  out.push_back(fmt::format("money {}", ValueSystem::Instance().Money().ToString()));
  return out;
}

// The outcome lines a recording carries as comments ("# outcome ...").
std::vector<std::string> RecordedOutcome(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  const std::string mark = "# outcome ";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(mark)) out.push_back(line.substr(mark.size()));
  return out;
}

bool Started() {
  const GameSystem* game = GameSystem::Find();
  return game && game->Started();
}

// One prompt of the hand, done as a player does it.
void FollowTheHand(Harness& h) {
  TutorialFinger& hand = TutorialGuide::Instance().Finger();
  ASSERT_TRUE(h.RunUntil([&] { return hand.IsShown(); }, 60 * 30)) << "the hand shows";
  if (std::string(hand.Playing()) == TutorialFinger::ClickState) {
    h.RunSeconds(0.5);  // a player looks before pressing
    h.TapWorld(hand.TipPosition());
    h.RunSeconds(1);
    return;
  }
  // A drag, watched for a whole stroke: where it rests is where it lets go, and where it jumps
  // back to is where it starts pressing.
  engine::Vec2 to = hand.TipPosition();
  for (int frame = 0, still = 0; frame < 600 && still < 10; ++frame) {
    h.RunFrames(1);
    const engine::Vec2 now = hand.TipPosition();
    still = std::hypot(now.x - to.x, now.y - to.y) < 1e-4f ? still + 1 : 0;
    to = now;
  }
  engine::Vec2 from = to;
  for (int frame = 0; frame < 120 && std::hypot(from.x - to.x, from.y - to.y) < 1e-4f; ++frame) {
    h.RunFrames(1);
    from = hand.TipPosition();
  }
  h.DragWorld(from, to, 20);
  h.RunSeconds(1);
}

}  // namespace

TEST(FirstMinutes, DISABLED_RecordFollowingTheHand) {
  testing_support::TempDir data;
  HarnessOptions o;
  o.dataDir = data.path.string();
  o.recordFile = Recording().string();
  std::vector<std::string> outcome;
  {
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    ASSERT_TRUE(h.RunUntil(Started));
    TutorialSystem& tutorial = TutorialSystem::Instance();
    for (int i = 0; i < 20 && !tutorial.HadTip(eFeatureTip::DragToTrack2); ++i) {
      h.RunSeconds(1);
      if (UIStation::Instance().HaveAnyPopupOpen()) {
        h.Back();  // a new kind's popup, closed
        continue;
      }
      FollowTheHand(h);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(tutorial.HadTip(eFeatureTip::DragToTrack2));
    // Free to buy: two more, then the laps pay a while.
    for (int i = 0; i < 2; ++i) {
      testing_support::TapUi(h, Must(CanvasMain::Instance().Bottom).ButtonBuyLvMin);
      h.RunSeconds(1);
    }
    h.RunSeconds(20);
    outcome = Outcome();
    h.Quit();
  }
  std::string text = testing_support::ReadBytes(Recording());
  for (const std::string& line : outcome) text += fmt::format("# outcome {}\n", line);
  testing_support::WriteBytes(Recording(), text);
}

TEST(FirstMinutes, TheRecordedFirstMinutesEndWithTheLessonDone) {
  const std::vector<std::string> expected =
      RecordedOutcome(testing_support::ReadBytes(Recording()));
  ASSERT_EQ(expected.size(), 3u) << "the recording carries its outcome";
  testing_support::TempDir data;  // empty: a new player
  HarnessOptions o;
  o.dataDir = data.path.string();
  o.replayFile = Recording().string();
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  h.RunUntilQuit();
  EXPECT_TRUE(TutorialSystem::Instance().HadTip(testing_support::kTutorialDone));
  EXPECT_EQ(Outcome(), expected);
}
