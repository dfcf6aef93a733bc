// Rewarded adverts through the desktop's house advert, filled every way a real service fills:
// the waits, the veil, the reward one frame after the close, closing early, failed loads and
// their retry delays; and the speed boost bought with an advert.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "game/boosts/SpeedUpSystem.h"
#include "game/services/AdsSystem.h"
#include "game/services/HouseAdvert.h"
#include "game/startup/GameSystem.h"
#include "game/ui/UIStation.h"
#include "support/CaseName.h"
#include "support/Harness.h"

using namespace game;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

constexpr double kAdvertSeconds = 15;  // the house advert's countdown (its template)

bool Started() {
  return GameSystem::HasInstance() && GameSystem::Instance().Started();
}

HarnessOptions Filled(const std::string& fill, bool dev = false) {
  HarnessOptions o;
  o.adFill = fill;
  o.dev = dev;
  return o;
}

// One request as every caller makes it, counting its close action and noting its frame.
struct Request {
  int granted = 0;
  std::uint64_t grantedAt = 0;
  void Ask(Harness& h) {
    auto callBack = AdsSystem::Instance().NewAdsRewardCallBack();
    callBack->CloseEvent = [this, &h] {
      ++granted;
      grantedAt = h.Engine().GetTime().FrameCount();
    };
    AdsSystem::Instance().ShowRewardVideo(callBack);
  }
};

bool Veiled() {
  return UIStation::IsPopupOpen(eUI::Loading);
}

// Runs until the service has loaded its first advert (or, for a fill that never loads, started).
void Boot(Harness& h) {
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(h.RunUntil(Started));
  ASSERT_TRUE(h.RunUntil([] { return AdsSystem::Instance().AdsReward != nullptr; }, 60));
  h.RunFrames(2);
}

}  // namespace

struct ShowCase {
  const char* name;
  const char* fill;
  double watchSeconds;  // how long the player watches before closing; 0: nothing is shown
  double shownAfter;    // seconds from the request to the advert, about
  bool granted;
};

class RewardedAdvert : public testing::TestWithParam<ShowCase> {};

TEST_P(RewardedAdvert, GrantsOnlyWhenWatchedToTheRewardAndOneFrameAfterTheClose) {
  const ShowCase& c = GetParam();
  Harness h(Filled(c.fill));
  Boot(h);
  Request r;
  const double askedAt = h.Engine().GetTime().RealTimeSeconds();
  r.Ask(h);
  h.RunFrames(1);
  if (c.shownAfter > 0) {
    EXPECT_TRUE(Veiled()) << "the veil covers the wait";
  }

  if (c.watchSeconds == 0) {
    // Nothing comes: the veil stays for 51 waits of 0.1 s, then the request times out.
    h.RunSeconds(4.9);
    EXPECT_TRUE(Veiled());
    ASSERT_TRUE(h.RunUntil([] { return !Veiled(); }, 60));
    const double waited = h.Engine().GetTime().RealTimeSeconds() - askedAt;
    EXPECT_GT(waited, 5.05);
    EXPECT_LT(waited, 5.25);
    EXPECT_EQ(h.Log().Count(LogLevel::Warning, "Load Failed over 5 seconds，Time Out!!"), 1);
    EXPECT_FALSE(HouseAdvert::AnyOnScreen());
    h.RunSeconds(1);
    EXPECT_EQ(r.granted, 0);
    return;
  }
  ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 60 * 10));
  EXPECT_NEAR(h.Engine().GetTime().RealTimeSeconds() - askedAt, c.shownAfter, 0.2);
  EXPECT_FALSE(Veiled()) << "the veil goes as the advert comes";
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "ads OnOpening."), 1);

  h.RunSeconds(c.watchSeconds);
  const bool earned = h.Log().Count(LogLevel::Info, "OnRewarded.") == 1;
  EXPECT_EQ(earned, c.granted);
  h.Back();  // the player closes it (the advert takes the key, not the popups)
  const std::uint64_t closedAt = h.Engine().GetTime().FrameCount();
  EXPECT_FALSE(HouseAdvert::AnyOnScreen());
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "ads OnClosed."), 1);
  EXPECT_EQ(r.granted, 0) << "nothing in the frame of the close";
  h.RunFrames(3);
  EXPECT_EQ(r.granted, c.granted ? 1 : 0);
  if (c.granted) {
    EXPECT_EQ(r.grantedAt, closedAt + 1) << "one frame after the close";
  }
  // Every close starts the next advert loading.
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Info, "ads OnLoaded.") == 2; },
                         60 * int(c.shownAfter + 2)));
  h.RunSeconds(1);
  EXPECT_EQ(r.granted, c.granted ? 1 : 0) << "at most once";
}

INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedAdvert,
    testing::Values(ShowCase{"loaded_watched", "now", kAdvertSeconds + 0.5, 0, true},
                    ShowCase{"late_watched", "after:2", kAdvertSeconds + 0.5, 2, true},
                    ShowCase{"loaded_closed_early", "now", 3, 0, false},
                    ShowCase{"never_times_out", "never", 0, 0, false}),
    testing_support::CaseName{});

// A failed load is logged with its code and tried again after 30 seconds for code 1 (nothing to
// show), after 5 for any other; a request during that wait starts no extra load, times out and
// grants nothing.
struct FailCase {
  const char* name;
  int code;
  double retrySeconds;
};

class FailedAdvertLoad : public testing::TestWithParam<FailCase> {};

TEST_P(FailedAdvertLoad, IsTriedAgainAfterItsDelay) {
  const FailCase& c = GetParam();
  Harness h(Filled("error:" + std::to_string(c.code)));
  Boot(h);
  const std::string failure = "OnFailToLoad. GetCode() = " + std::to_string(c.code);
  ASSERT_EQ(h.Log().Count(LogLevel::Warning, failure), 1);
  const double failedAt = h.Engine().GetTime().RealTimeSeconds();
  ASSERT_TRUE(h.RunUntil([&] { return h.Log().Count(LogLevel::Warning, failure) == 2; }, 60 * 40));
  EXPECT_NEAR(h.Engine().GetTime().RealTimeSeconds() - failedAt, c.retrySeconds, 0.1);

  // A request during the next wait: the veil, no extra load, a time-out and nothing granted.
  Request r;
  r.Ask(h);
  h.RunFrames(1);
  EXPECT_TRUE(Veiled());
  ASSERT_TRUE(h.RunUntil([] { return !Veiled(); }, 60 * 6));
  EXPECT_EQ(r.granted, 0);
  EXPECT_EQ(h.Log().Count(LogLevel::Warning, "Time Out!!"), 1);
  if (c.retrySeconds > 5.2) {
    EXPECT_EQ(h.Log().Count(LogLevel::Warning, failure), 2) << "the request loaded nothing extra";
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, FailedAdvertLoad,
                         testing::Values(FailCase{"no_fill_code_1", 1, 30},
                                         FailCase{"other_code_3", 3, 5}),
                         testing_support::CaseName{});

// Before the service has started a request does nothing at all.
TEST(Ads, ARequestBeforeTheServiceHasStartedDoesNothing) {
  Harness h(Filled("now"));
  ASSERT_TRUE(h.Booted());
  Request r;
  ASSERT_EQ(AdsSystem::Instance().AdsReward, nullptr);
  r.Ask(h);
  h.RunFrames(3);
  EXPECT_EQ(r.granted, 0);
  EXPECT_FALSE(HouseAdvert::AnyOnScreen());
}

// The speed boost as the player buys it: the advert watched to the end starts it with the
// speed-up popup; an advert closed early starts nothing.
class SpeedBoostByAdvert : public testing::TestWithParam<bool> {};

TEST_P(SpeedBoostByAdvert, StartsOnlyWhenTheAdvertWasWatched) {
  const bool watched = GetParam();
  Harness h(Filled("now"));
  Boot(h);
  GameSystem::SpeedUpSystem().DoCD();
  ASSERT_TRUE(h.RunUntil([] { return HouseAdvert::AnyOnScreen(); }, 60));
  h.RunSeconds(watched ? kAdvertSeconds + 0.2 : 5);
  h.Back();
  h.RunFrames(3);
  const SpeedUpSystem& speed = GameSystem::SpeedUpSystem();
  EXPECT_EQ(speed.StateNow, watched ? eCoolDownStateNow::CD : eCoolDownStateNow::Idle);
  h.RunFrames(10);
  EXPECT_EQ(UIStation::IsPopupOpen(eUI::SpeedUp), watched);
}

INSTANTIATE_TEST_SUITE_P(Ads, SpeedBoostByAdvert, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? std::string("Watched") : std::string("ClosedEarly");
                         });

// In a developer's tree (--dev without --ad-fill) a reward comes at once, as inside the
// development editor, and S starts the speed boost without any advert; neither works for a
// player.
struct DevCase {
  const char* name;
  bool dev;
  const char* fill;
  bool rewardAtOnce;
};

class DevelopmentRewards : public testing::TestWithParam<DevCase> {};

TEST_P(DevelopmentRewards, ComeAtOnceOnlyInADevelopersTree) {
  const DevCase& c = GetParam();
  Harness h(Filled(c.fill, c.dev));
  Boot(h);
  Request r;
  r.Ask(h);
  EXPECT_EQ(r.granted, c.rewardAtOnce ? 1 : 0);
  h.RunFrames(2);
  EXPECT_EQ(HouseAdvert::AnyOnScreen(), !c.rewardAtOnce);
  h.Back();  // away with the advert, if there is one
  h.RunFrames(2);
  h.Key('s');
  h.RunFrames(2);
  EXPECT_EQ(GameSystem::SpeedUpSystem().StateNow,
            c.dev ? eCoolDownStateNow::CD : eCoolDownStateNow::Idle);
}

INSTANTIATE_TEST_SUITE_P(Ads, DevelopmentRewards,
                         testing::Values(DevCase{"developer", true, "", true},
                                         DevCase{"developer_with_fill", true, "now", false},
                                         DevCase{"player", false, "", false}),
                         testing_support::CaseName{});
