// The game's analytics as the players' figures see them: the events and their names, the
// install's random id set once, nothing from a developer's game or from a player who turned
// them off; and as a desktop game writes them, one line an event in the data folder.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/hud/CanvasMain.h"
#include "game/prefs/PlayerPrefsSystem.h"
#include "game/quickbuy/CanvasBottom.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "support/Controls.h"
#include "support/Harness.h"
#include "support/Must.h"

using namespace game;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Must;

namespace {

struct Sent {
  std::string event;
  engine::AnalyticsParams params;
};

class RecordingSink final : public engine::IAnalyticsSink {
 public:
  std::vector<std::string> users;
  std::vector<Sent> sent;
  void SetUserId(const std::string& id) override { users.push_back(id); }
  void Send(const std::string& event, const engine::AnalyticsParams& params) override {
    sent.push_back({event, params});
  }
};

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

std::string TipNames(eFeatureTip tips) {
  return fmt::format("tips{}", int(tips));
}

std::vector<std::string> Events(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    out.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
  return out;
}

}  // namespace

// Every operation's event, by name and parameters.
TEST(Analytics, EachOperationSendsItsEvent) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  RecordingSink sink;
  AnalyticsSystem::Connect(&sink, false, TipNames);
  struct Case {
    void (*send)();
    const char* event;
    std::optional<bool> isRate;
  };
  const Case cases[] = {
      {[] { AnalyticsSystem::WatchAds_SpeedUp(); }, "WatchAds_SpeedUp", {}},
      {[] { AnalyticsSystem::FinishAds_Profit5X(); }, "FinishAds_Profit5X", {}},
      {[] { AnalyticsSystem::WatchAds_Free(); }, "WatchAds_Free", {}},
      {[] { AnalyticsSystem::FinishAds_Discount(); }, "FinishAds_Discount", {}},
      {[] { AnalyticsSystem::FinishAds_Offline2X(); }, "FinishAds_Offline2X", {}},
      {[] { AnalyticsSystem::FinishTips(eFeatureTip(3)); }, "FinishTips_tips3", {}},
      {[] { AnalyticsSystem::NewHamster(12); }, "NewHamster_12", {}},
      {[] { AnalyticsSystem::RateAnswer(7, true); }, "Rate1", true},
      {[] { AnalyticsSystem::RateAnswer(8, false); }, "Rate1", false},
      {[] { AnalyticsSystem::RateAnswer(9, true); }, "Rate2", true},
      {[] { AnalyticsSystem::RateAnswer(12, false); }, "Rate3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    sink.sent.clear();
    c.send();
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].event, c.event);
    if (c.isRate)
      EXPECT_EQ(sink.sent[0].params, (engine::AnalyticsParams{{"IsRate", *c.isRate}}));
    else
      EXPECT_TRUE(sink.sent[0].params.empty());
  }
  // The answers at the other milestones are not reported.
  sink.sent.clear();
  for (int level : {15, 18, 21}) AnalyticsSystem::RateAnswer(level, true);
  EXPECT_TRUE(sink.sent.empty());
  // The user is the install's random id, set once.
  ASSERT_EQ(sink.users.size(), 1u);
  EXPECT_EQ(sink.users[0], PlayerPrefsSystem::InstallID());
  EXPECT_EQ(sink.users[0].size(), 32u);
  EXPECT_EQ(h.Prefs().GetString(PlayerPrefsSystem::KeyInstallID, ""), sink.users[0]);
}

// Nothing leaves a game with the developers' cheats, or one whose player turned analytics off.
TEST(Analytics, CheatsOrThePlayersNoSendNothing) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  RecordingSink sink;
  AnalyticsSystem::Connect(&sink, true, TipNames);
  AnalyticsSystem::WatchAds_SpeedUp();
  AnalyticsSystem::RateAnswer(9, true);
  EXPECT_TRUE(sink.sent.empty());
  EXPECT_TRUE(sink.users.empty()) << "not even the user is set";
  EXPECT_FALSE(AnalyticsSystem::IsInit());

  AnalyticsSystem::Connect(&sink, false, TipNames);
  PlayerPrefsSystem::SetIsAnalyticsOff(true);
  AnalyticsSystem::NewHamster(3);
  EXPECT_TRUE(sink.sent.empty());
  PlayerPrefsSystem::SetIsAnalyticsOff(false);
  AnalyticsSystem::NewHamster(3);
  EXPECT_EQ(sink.sent.size(), 1u);
}

namespace {

// A new player's first two purchases and a speed boost bought with a watched advert.
void PlayTheFirstMinute(Harness& h) {
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  CanvasBottom& bottom = Must(CanvasMain::Instance().Bottom);
  testing_support::TapUi(h, bottom.ButtonBuyLvMin);
  h.RunSeconds(1.5);
  testing_support::TapUi(h, bottom.ButtonBuyLvMin);
  h.RunSeconds(1.5);
  GameSystem::SpeedUpSystem().DoCD();
  if (h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 60)) {
    h.RunSeconds(15.2);
    h.Back();
  }
  h.RunFrames(3);
}

}  // namespace

// A desktop game's file reads as the game was played; a developer's game writes none.
TEST(Analytics, ADesktopGamesFileReadsAsTheGameWasPlayed) {
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "a player's game");
    HarnessOptions o;
    o.adFill = "now";
    o.dev = dev;
    Harness h(o);
    PlayTheFirstMinute(h);
    const auto file = h.DataDir() / "analytics.jsonl";
    if (dev) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    EXPECT_EQ(Events(file), (std::vector<std::string>{"FinishTips_ClickBuy1st",
                                                      "FinishTips_ClickBuy1st, ClickBuy2nd",
                                                      "WatchAds_SpeedUp", "FinishAds_SpeedUp"}));
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(nlohmann::json::parse(first)["user"], PlayerPrefsSystem::InstallID());
  }
}
