// Connectivity as the game watches it: a change is told once to every observer within a second,
// and the system is asked at most once a second, not every frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/services/NetworkMonitor.h"
#include "game/startup/GameSystem.h"
#include "support/Harness.h"

using namespace game;
using engine::Reachability;
using testing_support::Harness;

namespace {

struct Watcher {
  std::vector<Reachability> told;
  void Notified(Reachability r) { told.push_back(r); }
};

}  // namespace

TEST(NetworkMonitor, AChangeIsToldOnceWithinASecondAndTheSystemIsAskedOnceASecond) {
  Harness h;
  ASSERT_TRUE(h.Booted()) << h.BootError();
  ASSERT_TRUE(
      h.RunUntil([] { return GameSystem::HasInstance() && GameSystem::Instance().Started(); }));
  Reachability now = Reachability::ViaCarrierData;
  int asked = 0;
  NetworkMonitor& monitor = NetworkMonitor::Instance();
  monitor.SetQuery([&] {
    ++asked;
    return now;
  });
  Watcher first, second;
  monitor.Register(&first);
  monitor.Register(&second);
  monitor.Register(&first);  // once only
  h.RunSeconds(1.1);         // the carrier's network, seen as a change from what it started with
  first.told.clear();
  second.told.clear();
  asked = 0;

  h.RunSeconds(3);
  EXPECT_TRUE(first.told.empty()) << "no change, nothing told";
  EXPECT_LE(asked, 3);
  EXPECT_GE(asked, 2);

  now = Reachability::ViaLocalAreaNetwork;
  h.RunSeconds(1.05);
  EXPECT_EQ(first.told, std::vector<Reachability>{Reachability::ViaLocalAreaNetwork});
  EXPECT_EQ(second.told, first.told);
  EXPECT_EQ(monitor.NowNetworkState(), Reachability::ViaLocalAreaNetwork);
  h.RunSeconds(2);
  EXPECT_EQ(first.told.size(), 1u);
  monitor.UnRegister(&first);
  monitor.UnRegister(&second);
}
