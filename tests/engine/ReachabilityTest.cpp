/*
 * Checks how network interfaces are sorted into carrier data, local network or not reachable. One
 * table feeds bare names to the name test and another feeds hand-built interface lists to the
 * classifier. The last test reads the real list of the host, so unlike the other two it depends on
 * the machine it runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Reachability.h"

using namespace engine;

TEST(Reachability, CarrierDataInterfaceNames) {
  // A pattern must match from the start of the name, so "xrmnet0" and "bridge-ppp" fail. A leading
  // "v4-" is looked through: "v4-rmnet_data0" counts and "v4-wlan0" does not.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"rmnet0", true},         {"rmnet_data0", true}, {"ccmni1", true}, {"pdp_ip0", true},
      {"wwan0", true},          {"wwp0s20f0u6", true}, {"ppp0", true},   {"hso0", true},
      {"v4-rmnet_data0", true}, {"wlan0", false},      {"eth0", false},  {"en0", false},
      {"enp3s0", false},        {"v4-wlan0", false},   {"lo", false},    {"", false},
      {"xrmnet0", false},       {"bridge-ppp", false},
  };
  for (const auto& [name, carrier] : cases)
    EXPECT_EQ(IsCarrierDataInterfaceName(name), carrier) << name;
}

TEST(Reachability, ClassifiesInterfaceLists) {
  using E = NetworkInterfaceEntry;
  // The flags after the name are up, loopback and has an address, in that order.
  const E wifi{"wlan0", true, false, true};
  const E cell{"rmnet_data0", true, false, true};
  const E loop{"lo", true, true, true};
  struct Case {
    const char* name;
    std::vector<E> entries;
    Reachability want;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, Reachability::NotReachable},
      {"only loopback", {loop}, Reachability::NotReachable},
      {"wifi", {loop, wifi}, Reachability::ViaLocalAreaNetwork},
      {"cell", {loop, cell}, Reachability::ViaCarrierData},
      {"both, local network wins", {cell, wifi}, Reachability::ViaLocalAreaNetwork},
      {"wifi down", {{"wlan0", false, false, true}, cell}, Reachability::ViaCarrierData},
      {"wifi without address", {{"wlan0", true, false, false}}, Reachability::NotReachable},
      {"cell without address", {{"rmnet0", true, false, false}}, Reachability::NotReachable},
      {"cell down", {{"pdp_ip0", false, false, true}}, Reachability::NotReachable},
      {"loopback flag wins over name", {{"eth0", true, true, true}}, Reachability::NotReachable},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyReachability(c.entries), c.want) << c.name;
}

// Every system lists a loopback interface; finding it shows the flags are read.
TEST(Reachability, ListsTheLoopbackInterface) {
  const std::vector<NetworkInterfaceEntry> list = ListNetworkInterfaces();
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const NetworkInterfaceEntry& e) {
    return e.loopback && !e.name.empty();
  }));
  // Names must be unique, so an interface with several addresses has to come back as one entry.
  for (const NetworkInterfaceEntry& e : list)
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [&](const NetworkInterfaceEntry& o) { return o.name == e.name; }),
              1)
        << e.name;
}
