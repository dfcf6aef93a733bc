// `hamster-laps --simulate` refuses to run where it would lose something: a data folder that
// holds a player's record, a replay folder that holds one, a CSV it cannot write.
#include <gtest/gtest.h>

#include <sstream>

#include "Simulation.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

// Settings for a short run, 0.01 hours or 36 seconds, with its CSV in the test's folder. Each case
// then changes only what its refusal is about.
app::AppOptions Options(const TempDir& dir) {
  app::AppOptions o;
  o.simulate.emplace();
  o.simulate->policy = "casual";
  o.simulate->hours = 0.01;
  o.simulate->csvFile = (dir.path / "out.csv").string();
  return o;
}

}  // namespace

TEST(SimulateCommand, RefusesWhatWouldLoseSomething) {
  TempDir dir;
  dir.Write("player/prefs.sqlite3", "a player's record");
  dir.Write("replay/prefs.sqlite3", "a replay's record");
  const struct {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so the folder is passed in
    // as an argument.
    void (*edit)(app::AppOptions&, const TempDir&);
    const char* says;
  } cases[] = {
      {"a player's data folder",
       [](app::AppOptions& o, const TempDir& d) { o.dataDir = (d.path / "player").string(); },
       "holds a game's record"},
      {"a replay folder in use",
       [](app::AppOptions& o, const TempDir& d) {
         o.simulate->replayMinute = 0;
         o.simulate->replayDir = (d.path / "replay").string();
       },
       "holds a record already"},
      {"a CSV in a folder that is not there",
       [](app::AppOptions& o, const TempDir& d) {
         // Nothing creates the folder "nowhere", so the file cannot be opened there.
         o.simulate->csvFile = (d.path / "nowhere" / "out.csv").string();
       },
       "cannot write the CSV file"},
  };
  for (const auto& c : cases) {
    // Fresh options for each case, so that one case's edit does not carry over into the next.
    app::AppOptions o = Options(dir);
    c.edit(o, dir);
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSimulation(o, out, err), 1) << c.name;
    // The exit code alone would also accept a run that failed for some other reason, so the
    // message is checked too.
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.name << ": " << err.str();
  }
  // The refused runs must have left both records as they were, byte for byte.
  EXPECT_EQ(testing_support::ReadBytes(dir.path / "player" / "prefs.sqlite3"), "a player's record");
  EXPECT_EQ(testing_support::ReadBytes(dir.path / "replay" / "prefs.sqlite3"), "a replay's record");
}
