// `hamster-laps --simulate`: the folder it runs in, the CSV it writes and what it tells.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "Pacing.h"
#include "Simulation.h"

namespace sim {
namespace fs = std::filesystem;

namespace {

// A folder of its own for a run without --data-dir: the player's own data folder is never used.
fs::path MakeRunFolder(std::uint64_t seed) {
  // In memory where the system has room for it: the game's saves wait for the disk otherwise.
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  for (int i = 0;; ++i) {
    fs::path dir = base / fmt::format("hamster-laps-sim-{}-{}-{}", ::getpid(), seed, i);
    if (fs::create_directory(dir)) return dir;
  }
}

// A data folder given by hand may be new, empty or a simulation's own: one holding a player's
// record is refused, so that nothing of it is lost.
bool UsableFolder(const fs::path& dir, std::string& error) {
  if (fs::exists(dir / "prefs.sqlite3") && !fs::exists(dir / "simulated")) {
    error = fmt::format(
        "the data folder {} holds a game's record, and a simulation starts from a record of its "
        "own: give it a new folder",
        dir.string());
    return false;
  }
  // A folder that cannot be made or written is named by the start of the game, as for a game.
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::ofstream(dir / "simulated") << "A balance simulation's folder (docs/balance.md).\n";
  fs::remove(dir / "prefs.sqlite3", ec);
  return true;
}

}  // namespace

int RunSimulation(const app::AppOptions& options, std::ostream& out, std::ostream& err) {
  const app::SimulateOptions& o = *options.simulate;
  SimulationSetup setup;
  setup.policy = *PolicyNamed(o.policy);
  setup.hours = o.hours;
  setup.seed = options.seed.value_or(1);
  setup.replayMinute = o.replayMinute;
  setup.replayDir = o.replayDir;
  if (const char* frame = std::getenv("HL_SIM_FRAME")) setup.frame = std::atoll(frame);
  std::string error;
  if (o.replayMinute && fs::exists(fs::path(o.replayDir) / "prefs.sqlite3")) {
    err << fmt::format(
        "hamster-laps: {} holds a record already; a replay's folder must be a new one\n",
        o.replayDir);
    return 1;
  }
  // The CSV is opened first: a run is not made to be lost for want of a place to write it.
  std::ofstream csv(o.csvFile, std::ios::trunc);
  if (!csv) {
    err << fmt::format("hamster-laps: cannot write the CSV file {}\n", o.csvFile);
    return 1;
  }
  const bool own = options.dataDir.empty();
  setup.dataDir = own ? MakeRunFolder(setup.seed) : fs::path(options.dataDir);
  if (!own && !UsableFolder(setup.dataDir, error)) {
    err << "hamster-laps: " << error << "\n";
    return 1;
  }
  const auto began = std::chrono::steady_clock::now();
  bool ran = false;
  {
    Simulation simulation(setup);
    ran = simulation.Run(error);
    WriteCsv(csv, simulation.Samples());
    csv.flush();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (ran)
      out << fmt::format("simulated {} h of the {} player (seed {}) in {:.1f} s: {}\n", o.hours,
                         o.policy, setup.seed, took, o.csvFile);
    if (ran) {
      int count[int(Did::Advert) + 1] = {};
      for (const Deed& d : simulation.ThePlayer().Deeds()) ++count[int(d.what)];
      out << fmt::format(
          "  {} merges, {} purchases, {} boxes opened, {} sent running, {} called back, {} sold, "
          "{} adverts watched\n",
          count[int(Did::Merge)], count[int(Did::Buy)], count[int(Did::OpenBox)],
          count[int(Did::Run)], count[int(Did::CallBack)], count[int(Did::Sell)],
          count[int(Did::Advert)]);
      const auto& best = simulation.BestKinds();
      const auto level4 =
          std::find_if(best.begin(), best.end(), [](const BestKind& b) { return b.level >= 4; });
      const double early = std::min(o.hours, 2.0) * 3600;
      out << fmt::format("  first merge at {}, first level-4 hamster at {}",
                         simulation.FirstExperienceAt()
                             ? fmt::format("{:.0f} s", *simulation.FirstExperienceAt())
                             : "never",
                         level4 != best.end() ? fmt::format("{:.0f} s", level4->at) : "never");
      // A casual player's time away is no wait at the board.
      if (!setup.policy.casual)
        out << fmt::format(
            ", longest time with nothing to buy or merge in the first {:g} h: {:.1f} min",
            early / 3600, LongestWithoutProgress(simulation.ThePlayer().Deeds(), 0, early) / 60);
      out << "\n";
      for (const OfflinePaid& away : simulation.Offline())
        out << fmt::format("  back after {} min away at {:.1f} h: paid for {} min (limit {})\n",
                           away.awayMinutes, away.at / 3600, away.paidMinutes, away.limitMinutes);
    }
    if (ran && !simulation.ReplayFile().empty())
      out << fmt::format("watch minute {}: hamster-laps --data-dir {} --replay {}\n",
                         *o.replayMinute, o.replayDir, simulation.ReplayFile().string());
  }
  if (own) {
    std::error_code ec;
    fs::remove_all(setup.dataDir, ec);
  }
  if (!csv) {
    err << fmt::format("hamster-laps: the CSV file {} could not be written whole\n", o.csvFile);
    return 1;
  }
  if (!ran) {
    err << "hamster-laps: the simulation stopped: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sim
