// A balance simulation: the real game, booted headless with nothing drawn, on a clock of its own
// that moves one 1/60 s frame at a time as fast as the machine runs them, played by a scripted
// player (Player.h) from the record a finished lesson leaves. A casual player's time away passes
// without frames, as a phone's does: the game is paused and brought back, and pays for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Player.h"
#include "Policy.h"
#include "app/CommandLine.h"
#include "engine/core/Clock.h"

namespace app {
class App;
}
namespace engine {
class FakeClock;
class LogCapture;
}  // namespace engine

namespace sim {

// The game at one simulated minute.
struct Sample {
  double minutes = 0;
  std::string money;  // whole money, as the record writes it
  double incomePerSecond = 0;
  int level = 0;
  int bestKind = 0;  // the level of the best hamster owned
  int places = 0, runners = 0, adverts = 0;
  bool playing = false;  // false while a casual player is away
};

// A new best kind, as the record tells it.
struct BestKind {
  double at = 0;
  int level = 0;
};

// A time away as the game paid it when the player came back.
struct OfflinePaid {
  double at = 0;  // simulated seconds
  int awayMinutes = 0, paidMinutes = 0, limitMinutes = 0;
};

struct SimulationSetup {
  Policy policy;
  double hours = 0;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;  // the game's data folder for the run; it must exist
  std::optional<int> replayMinute;
  std::filesystem::path replayDir;
  // The hour of the day the player first opens the game (a casual one's first session).
  double startHour = 8;
  // Each frame's duration: a device's 1/60 s.
  engine::Micros frame = 16'667;
};

class Simulation {
 public:
  // The clock at the start: 2027-01-04, a Monday, at startHour UTC.
  engine::DateTime Start() const;

  explicit Simulation(SimulationSetup setup);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Plays the whole time; false with the reason when the game could not be run.
  bool Run(std::string& error);

  const std::vector<Sample>& Samples() const { return samples_; }
  const std::vector<OfflinePaid>& Offline() const { return offline_; }
  // When the first experience came (only merges give it), and each new best kind.
  std::optional<double> FirstExperienceAt() const { return firstExperience_; }
  const std::vector<BestKind>& BestKinds() const { return bestKinds_; }
  const Player& ThePlayer() const { return player_; }
  // The replay written, when one was asked for, the clock at its start and what the game held
  // as it began and at its end (GameAt).
  const std::filesystem::path& ReplayFile() const { return replayFile_; }
  engine::DateTime ReplayStart() const { return replayStart_; }
  const std::string& ReplayBegin() const { return replayBegin_; }
  const std::string& ReplayEnd() const { return replayEnd_; }

 private:
  bool Boot(const std::string& recordFile, std::string& error);
  void Close();
  void Frame();
  // Whether a casual player has the game open at simulated second t.
  bool InSession(double t) const;
  // The simulated second at which the day of t began.
  double DayStart(double t) const;
  double NextSessionStart(double t) const;
  void Away(double until);
  void SampleUpTo(double t, bool playing);
  void ReadLog();
  void Observe();
  bool RecordMinute(std::string& error);

  SimulationSetup setup_;
  Player player_;
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<app::App> app_;
  engine::FakeClock* clock_ = nullptr;
  double t_ = 0;  // simulated seconds since the start
  double nextSample_ = 0;
  std::vector<Sample> samples_;
  std::vector<OfflinePaid> offline_;
  std::optional<double> firstExperience_;
  std::optional<int> startExperience_;
  std::vector<BestKind> bestKinds_;
  std::string best_;
  std::filesystem::path replayFile_;
  engine::DateTime replayStart_;
  std::string replayBegin_, replayEnd_;
  bool recording_ = false;
};

// The running game's money and board in a line: each place's kind ("" when empty), "+run" on a
// runner, "box:" before a box's kind.
std::string GameAt();

// `hamster-laps --simulate`: the simulation the options ask for, its CSV written and the time it
// took told on `out`; the exit status (1 when it could not run, saying why on `err`).
int RunSimulation(const app::AppOptions& options, std::ostream& out, std::ostream& err);

// The samples as CSV, one line a minute under a header.
void WriteCsv(std::ostream& out, const std::vector<Sample>& samples);

}  // namespace sim
