#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// One network interface as the operating system lists it.
struct NetworkInterfaceEntry {
  std::string name;
  bool upAndRunning = false;  // administratively up and with a link
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address other than link-local
};

// Names the mobile modems' drivers give their interfaces (Qualcomm, MediaTek, iOS, Linux WWAN,
// point-to-point modem links), including Android's "v4-" translation interface over one of them.
bool IsCarrierDataInterfaceName(std::string_view name);

// Any usable interface other than a carrier one means a local network, which wins: the game
// treats it as the cheaper connection. Usable: up and running, not loopback, with an address.
Reachability ClassifyReachability(std::span<const NetworkInterfaceEntry> interfaces);

// The interfaces getifaddrs reports, one entry per name. Only reads the system's tables.
std::vector<NetworkInterfaceEntry> ListNetworkInterfaces();

// ClassifyReachability over ListNetworkInterfaces(); sends nothing over the network.
Reachability QueryReachability();

}  // namespace engine
