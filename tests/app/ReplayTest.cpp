#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Replay.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;
using testing_support::HarnessOptions;
namespace fs = std::filesystem;

namespace {

// Where every node is: two sessions with the same outcome give the same text.
std::string SceneDigest(Harness& h) {
  std::ostringstream out;
  h.Engine().Scenes().Visit([&](Node& n) {
    Vec3 p = n.Position();
    out << n.Name() << " " << p.x << " " << p.y << "\n";
  });
  return out.str();
}

void PlayASession(Harness& h) {
  h.RunFrames(5);
  h.TapWorld({0, -4.1f});                    // the spawn button
  h.DragWorld({-1.2f, -1.f}, {0.5f, 1.5f});  // a square
  h.RunFrames(3);
  h.TapWorld({0, -4.1f});
  h.RunFrames(7);
  h.Quit();
}

}  // namespace

TEST(Replay, ARecordedSessionReplaysToTheSameResult) {
  fs::path dir = testing_support::MakeTempDir("replay");
  const std::string file = (dir / "session.txt").string();
  std::string recorded;
  {
    HarnessOptions o;
    o.seed = 99;
    o.recordFile = file;
    Harness h(o);
    ASSERT_TRUE(h.Booted()) << h.BootError();
    PlayASession(h);
    recorded = SceneDigest(h);
  }
  // The session changed the scene: two spawned squares, one moved.
  EXPECT_NE(recorded.find("Square2"), std::string::npos);

  HarnessOptions o;
  o.seed = 5;  // the replay's own seed wins
  o.replayFile = file;
  Harness h(o);
  ASSERT_TRUE(h.Booted()) << h.BootError();
  h.RunUntilQuit();
  EXPECT_EQ(SceneDigest(h), recorded);
  fs::remove_all(dir);
}

TEST(Replay, MalformedFilesAreRefusedWithTheLine) {
  fs::path dir = testing_support::MakeTempDir("replay-bad");
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"something else\n", ":1: not a replay file"},
      {"hamster-laps-replay 1\npointer down 0 1 2\n", ":2: event before the first frame"},
      {"hamster-laps-replay 1\nframe 16666\npointer sideways 0 1 2\n", ":3: unknown pointer"},
      {"hamster-laps-replay 1\nframe -5\n", ":2: bad frame duration"},
      {"hamster-laps-replay 1\nwindow 540by960\n", ":2: bad window size"},
      {"hamster-laps-replay 1\nframe 1\napp dance\n", ":3: unknown app event"},
      {"hamster-laps-replay 1\nframe 1 2\n", ":2: unexpected '2'"},
  };
  for (const Case& c : cases) {
    fs::path f = dir / "r.txt";
    std::ofstream(f) << c.text;
    app::ReplayLoad r = app::LoadReplay(f);
    EXPECT_FALSE(r.replay) << c.text;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
  fs::remove_all(dir);
}
