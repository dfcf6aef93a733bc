#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Replay.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Replay, MalformedFilesAreRefusedWithTheLine) {
  testing_support::TempDir tmp;
  const fs::path& dir = tmp.path;
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"something else\n", ":1: not a replay file"},
      {"hamster-laps-replay 1\npointer down 0 1 2\n", ":2: event before the first frame"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 16666\npointer sideways 0 1 "
       "2\n",
       ":6: unknown pointer"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe -5\n",
       ":5: bad frame duration"},
      {"hamster-laps-replay 1\nwindow 540by960\n", ":2: bad window size"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\napp dance\n",
       ":6: unknown app event"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1 2\n", ":5: unexpected '2'"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\nkey S\n", ":6: bad key 'S'"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\nkey up\n",
       ":6: bad key 'up'"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\nwheel 10 20\n",
       ":6: bad wheel event"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\nwheel 10 20 down\n",
       ":6: bad wheel event"},
      // A recording cut inside its header, or with none, is refused rather than replayed on
      // made-up values.
      {"hamster-laps-replay 1\n", ":1: the header has no \"seed\" line"},
      {"hamster-laps-replay 1\nseed 42\n", ":2: the header has no \"window\" line"},
      {"hamster-laps-replay 1\nseed 42\nwindow 540x960\n", ":3: the header has no \"clock\""},
      {"hamster-laps-replay 1\nseed 42\nwindow 540x960\nframe 16666\n",
       ":4: the header has no \"clock\""},
      {"hamster-laps-replay 1\nseed 42\nwindow 540x960\nclock 1797933600\n", ":4: bad clock"},
      {"hamster-laps-replay 1\nseed -1\nwindow 540x960\nclock 0 0\n", ":2: bad seed"},
      {"hamster-laps-replay 1\nseed 1\nseed 2\n", ":3: a second \"seed\""},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 1\nseed 2\n",
       ":6: \"seed\" after the first frame"},
      // Offsets beyond what a save's time can hold would make every save unreadable.
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 1797933600000000 99999\n",
       ":4: the clock's offset 99999 is beyond"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 1797933600000000 -900\n",
       ":4: the clock's offset -900 is beyond"},
      // Times a save cannot hold, and durations that would run the clock past them.
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 253402300800000000 0\n",
       ":4: the clock's start is beyond the years 0 to 9999"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock -62167219200000001 0\n",
       ":4: the clock's start is beyond the years 0 to 9999"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 16666\nframe 86400000001\n",
       ":6: the frame's duration 86400000001 is more than a day"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 1797933600000000 60\nframe "
       "9223372036854775807\n",
       ":5: the frame's duration 9223372036854775807 is more than a day"},
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 9223372036854775808\n",
       ":5: bad frame duration"},
      // 9999-12-31T00:00:00Z and two half days: the second frame passes the last second.
      {"hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 253402214400000000 0\nframe "
       "43200000000\n# noon\nframe 43200000000\n",
       ":7: the clock passes the end of the year 9999"},
  };
  for (const Case& c : cases) {
    fs::path f = dir / "r.txt";
    std::ofstream(f) << c.text;
    app::ReplayLoad r = app::LoadReplay(f);
    EXPECT_FALSE(r.replay) << c.text;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

// The edges themselves are taken: a day's frame, and a clock that ends on the last second.
TEST(Replay, TheLongestFramesAndTheLatestClockAreTaken) {
  const char* texts[] = {
      "hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 0 0\nframe 86400000000\nframe 0\n",
      "hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock 253402214400000000 0\nframe "
      "43200000000\nframe 43199000000\n",
      "hamster-laps-replay 1\nseed 1\nwindow 5x5\nclock -62167219200000000 0\nframe 1\n",
  };
  for (const char* text : texts) {
    std::istringstream in(text);
    const app::ReplayLoad r = app::ParseReplay(in, "r.txt");
    EXPECT_TRUE(r.replay) << text << r.error;
  }
}

// Typed keys and wheel turns, written by the recorder and read back as they were: a wheel turn
// at positions and by amounts a float holds only approximately (a touchpad's fraction of a
// notch), so that a replay turns the same way at the same spot.
TEST(Replay, KeysAndWheelTurnsAreRecordedAndReadBack) {
  testing_support::TempDir tmp;
  const fs::path file = tmp.path / "input.txt";
  {
    app::ReplayRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(file, {}, error)) << error;
    rec.RecordFrame(16'667, {KeyInput{'s'}, KeyInput{'7'}});
    rec.RecordFrame(16'667, {WheelInput{{123.456789f, 310.7f}, -3}});
    rec.RecordFrame(16'667, {WheelInput{{0.3f, 959.9f}, 1.f / 3}});
    ASSERT_TRUE(rec.Close());
  }
  app::ReplayLoad r = app::LoadReplay(file);
  ASSERT_TRUE(r.replay) << r.error;
  ASSERT_EQ(r.replay->frames.size(), 3u);
  const auto& keys = r.replay->frames[0].events;
  ASSERT_EQ(keys.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<KeyInput>(keys[0]));
  EXPECT_EQ(std::get<KeyInput>(keys[0]).key, 's');
  EXPECT_EQ(std::get<KeyInput>(keys[1]).key, '7');

  const WheelInput turns[] = {{{123.456789f, 310.7f}, -3}, {{0.3f, 959.9f}, 1.f / 3}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& events = r.replay->frames[i + 1].events;
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<WheelInput>(events[0]));
    EXPECT_EQ(std::get<WheelInput>(events[0]).notches, turns[i].notches);
    EXPECT_EQ(std::get<WheelInput>(events[0]).screen, turns[i].screen);
  }
}
