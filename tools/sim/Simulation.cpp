#include "Simulation.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "StartRecord.h"
#include "app/App.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefsStore.h"
#include "game/assets/ResourceStation.h"
#include "game/board/Hamster.h"
#include "game/board/IPlaceBox.h"
#include "game/board/Place.h"
#include "game/board/PlaceGroup.h"
#include "game/offline/OfflineSystem.h"
#include "game/startup/GameSystem.h"
#include "game/state/PlayerDataSystem.h"
#include "game/state/SaveSlots.h"
#include "game/state/SaveText.h"
#include "game/state/ValueSystem.h"
#include "game/tables/HamsterTable.h"
#include "game/track/HamsterRunGroup.h"

namespace sim {
namespace fs = std::filesystem;

namespace {

constexpr double kDay = 24 * 3600;
constexpr const char* kPrefsFile = "prefs.sqlite3";
constexpr const char* kReplayStartFile = "start.sqlite3";
// Left in a data folder a simulation made, so that the next one may start it afresh; a folder
// holding a record without it is a player's, and no simulation touches it.
constexpr const char* kMarkFile = "simulated";
// Frames the game may take to come up (its loads done on the workers).
constexpr int kBootFrames = 20000;

bool GameUp() {
  return game::GameSystem::HasInstance() && game::GameSystem::Instance().Started() &&
         game::PlaceGroup::HasInstance() && game::PlaceGroup::Instance().Initializing().IsDone();
}

}  // namespace

engine::DateTime Simulation::Start() const {
  return engine::DateTime::FromLocal(2027, 1, 4, 0, 0, 0, 0) +
         engine::SecondsToMicros(setup_.startHour * 3600);
}

Simulation::Simulation(SimulationSetup setup)
    : setup_(std::move(setup)),
      player_(setup_.policy, setup_.seed, [this](engine::PlatformEvent e) {
        if (app_) app_->Inject(std::move(e));
      }) {}

Simulation::~Simulation() {
  Close();
}

bool Simulation::Boot(const std::string& recordFile, std::string& error) {
  app::AppOptions ao;
  ao.dataDir = setup_.dataDir.string();
  ao.cacheDir = (setup_.dataDir / "cache").string();
  ao.headless = true;
  ao.seed = setup_.seed;
  ao.recordFile = recordFile;
  app::AppOverrides ov;
  auto clock = std::make_unique<engine::FakeClock>(Start() + engine::SecondsToMicros(t_));
  clock_ = clock.get();
  ov.clock = std::move(clock);
  ov.render = false;
  ov.clockFollowsFrames = true;
  ov.locales = std::vector<std::string>{"en_US"};
  app_ = std::make_unique<app::App>(std::move(ao), std::move(ov));
  if (!app_->Boot(error)) return false;
  for (int i = 0; i < kBootFrames && !GameUp(); ++i) Frame();
  if (!GameUp()) {
    error = "the game did not come up";
    return false;
  }
  player_.LookNow();
  return true;
}

void Simulation::Close() {
  if (!app_) return;
  app_->Quit();
  app_.reset();
  clock_ = nullptr;
}

void Simulation::Frame() {
  // Loads asked for in a frame are done by the next, as in a recording: the run is the same
  // for a seed however busy the machine is.
  engine::WorkerPool::Instance().WaitIdle();
  player_.BeforeFrame(t_);
  app_->Step(setup_.frame, false);
  t_ += double(setup_.frame) / 1e6;
  ReadLog();
  if (GameUp()) Observe();
}

void Simulation::Observe() {
  const game::ValueSystem& values = game::ValueSystem::Instance();
  const int experience = values.Level() * 100000 + values.Exp();
  if (!startExperience_) startExperience_ = experience;
  if (!firstExperience_ && experience != *startExperience_) firstExperience_ = t_;
  std::string best = game::PlayerDataSystem::Instance().GetMaxHamster();
  if (best != best_) {
    bestKinds_.push_back({t_, game::ResourceStation::Table<game::HamsterTable>().Level(best)});
    best_ = std::move(best);
  }
}

void Simulation::ReadLog() {
  if (log_->Records().empty()) return;
  static const std::regex away(R"(^Away (\d+) min since \S+: \S+ paid for (\d+) min)");
  for (const engine::LogRecord& r : log_->Records()) {
    std::smatch m;
    if (std::regex_search(r.message, m, away))
      offline_.push_back({t_, std::stoi(m[1].str()), std::stoi(m[2].str()),
                          game::GameSystem::OfflineSystem().TimeLimit()});
  }
  log_->Clear();
}

double Simulation::DayStart(double t) const {
  // Simulated seconds are counted from the start, which is at startHour of its day.
  const double clock = t + setup_.startHour * 3600;
  return t - std::fmod(clock, kDay);
}

bool Simulation::InSession(double t) const {
  if (!setup_.policy.casual) return true;
  const double day = DayStart(t);
  for (double hour : kCasualSessionHours) {
    const double from = day + hour * 3600;
    if (t >= from && t < from + setup_.policy.sessionMinutes * 60) return true;
  }
  return false;
}

double Simulation::NextSessionStart(double t) const {
  for (double day = DayStart(t);; day += kDay)
    for (double hour : kCasualSessionHours)
      if (const double from = day + hour * 3600; from > t) return from;
}

void Simulation::Away(double until) {
  // The player leaves as a phone's player does: the game hears the pause (and saves), then no
  // frame runs until it is brought back.
  app_->Inject(engine::AppEvent::Pause);
  Frame();
  SampleUpTo(t_, true);
  const double gone = until - t_;
  if (gone <= 0) return;
  clock_->AdvanceSeconds(gone);
  t_ = until;
  SampleUpTo(t_, false);
  app_->Inject(engine::AppEvent::Resume);
  player_.LookNow();
}

void Simulation::SampleUpTo(double t, bool playing) {
  while (nextSample_ <= t) {
    Sample s;
    s.minutes = std::round(nextSample_ / 60);
    const game::ValueSystem& values = game::ValueSystem::Instance();
    s.money = values.Money().Floor().ToString();
    s.incomePerSecond = values.MoneyPer().ToDouble();
    s.level = values.Level();
    s.bestKind = game::ResourceStation::Table<game::HamsterTable>().Level(
        game::PlayerDataSystem::Instance().GetMaxHamster());
    s.places = int(game::PlaceGroup::Instance().Places().size());
    s.runners = game::HamsterRunGroup::Instance().HamsterRunTotalCount();
    s.adverts = player_.Adverts();
    s.playing = playing;
    samples_.push_back(std::move(s));
    nextSample_ += 60;
  }
}

bool Simulation::RecordMinute(std::string& error) {
  // The game closed the normal way (its record stored), its folder's record kept beside the
  // replay, and the game started again from it with the recording on: the replay, with that
  // record in its data folder, plays this minute again in the window.
  Close();
  std::error_code ec;
  fs::create_directories(setup_.replayDir, ec);
  // Twice: playing the replay saves into its folder as a game does, and the kept copy starts it
  // again.
  for (const char* name : {kPrefsFile, kReplayStartFile})
    if (!ec)
      fs::copy_file(setup_.dataDir / kPrefsFile, setup_.replayDir / name,
                    fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error =
        fmt::format("cannot keep the record in {}: {}", setup_.replayDir.string(), ec.message());
    return false;
  }
  replayFile_ = setup_.replayDir / fmt::format("minute-{}.replay", *setup_.replayMinute);
  replayStart_ = Start() + engine::SecondsToMicros(t_);
  recording_ = true;
  if (!Boot(replayFile_.string(), error)) return false;
  replayBegin_ = GameAt();
  return true;
}

bool Simulation::Run(std::string& error) {
  engine::Log::SetStderrEnabled(false);
  log_ = std::make_unique<engine::LogCapture>();
  {
    // The record a finished lesson leaves, in both slots, where the game reads it.
    engine::PrefsStore store;
    if (!store.Open(setup_.dataDir / kPrefsFile)) {
      error = fmt::format("cannot open the preference store in {}: {}", setup_.dataDir.string(),
                          store.OpenError());
      return false;
    }
    const std::string record = game::WriteSaveText(LessonDoneRecord(Start()));
    store.SetString(game::RootMaster::SaveKey1, record);
    store.SetString(game::RootMaster::SaveKey2, record);
  }
  if (!Boot("", error)) return false;
  const double end = setup_.hours * 3600;
  std::optional<double> replayAt =
      setup_.replayMinute ? std::optional<double>(*setup_.replayMinute * 60.0) : std::nullopt;
  while (t_ < end) {
    if (!InSession(t_)) {
      Away(std::min(NextSessionStart(t_), end));
      continue;
    }
    if (replayAt && !recording_ && t_ >= *replayAt && player_.Idle()) {
      if (!RecordMinute(error)) return false;
    } else if (recording_ && replayAt && t_ >= *replayAt + 60 && player_.Idle()) {
      replayEnd_ = GameAt();
      Close();  // the recording ends with the minute
      if (!Boot("", error)) return false;
      recording_ = false;
      replayAt.reset();
    }
    Frame();
    SampleUpTo(t_, true);
  }
  if (recording_) replayEnd_ = GameAt();  // the minute reached the end of the run
  Close();
  log_.reset();
  engine::Log::SetStderrEnabled(true);
  return true;
}

std::string GameAt() {
  std::string out = game::ValueSystem::Instance().Money().ToString();
  for (const game::Place* p : game::PlaceGroup::Instance().Places()) {
    out += " |";
    if (const game::Hamster* h = p->GetHamster())
      out += h->ID + (h->HamsterRun ? "+run" : "");
    else if (const game::IPlaceBox* box = p->GetBox())
      out += "box:" + box->HamsterID();
  }
  return out;
}

void WriteCsv(std::ostream& out, const std::vector<Sample>& samples) {
  out << "minutes,money,income_per_s,level,best_kind,places,runners,adverts,playing\n";
  for (const Sample& s : samples)
    out << fmt::format("{},{},{},{},{},{},{},{},{}\n", s.minutes, s.money, s.incomePerSecond,
                       s.level, s.bestKind, s.places, s.runners, s.adverts, s.playing ? 1 : 0);
}

}  // namespace sim
