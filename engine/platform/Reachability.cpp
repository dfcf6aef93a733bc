#include "engine/platform/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kCarrierPrefixes = {
    "rmnet",   // Qualcomm modems on Android: rmnet0, rmnet_data0, rmnet_ipa0
    "ccmni",   // MediaTek modems on Android
    "pdp_ip",  // iOS cellular contexts
    "wwan",    // Linux WWAN drivers
    "wwp",     // the same under systemd's predictable names, e.g. wwp0s20f0u6
    "ppp",     // point-to-point links that USB and serial modems bring up
    "hso",     // Option USB modems
};

// Link-local addresses appear without any router, so they say nothing about reaching out.
bool IsRoutable(const sockaddr* addr) {
  if (addr == nullptr) return false;
  if (addr->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    const std::uint32_t a = ntohl(in->sin_addr.s_addr);
    return a != 0 && (a >> 16) != 0xA9FE;  // 169.254.0.0/16
  }
  if (addr->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    return !IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr) && !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
  }
  return false;  // link-layer entries and other families carry no IP address
}

}  // namespace

bool IsCarrierDataInterfaceName(std::string_view name) {
  // Android's 464XLAT gives IPv4 to IPv6-only carriers through "v4-<underlying interface>".
  if (name.starts_with("v4-")) name.remove_prefix(3);
  return std::any_of(kCarrierPrefixes.begin(), kCarrierPrefixes.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix); });
}

Reachability ClassifyReachability(std::span<const NetworkInterfaceEntry> interfaces) {
  bool carrier = false;
  for (const NetworkInterfaceEntry& e : interfaces) {
    if (!e.upAndRunning || e.loopback || !e.hasAddress) continue;
    if (!IsCarrierDataInterfaceName(e.name)) return Reachability::ViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? Reachability::ViaCarrierData : Reachability::NotReachable;
}

std::vector<NetworkInterfaceEntry> ListNetworkInterfaces() {
  std::vector<NetworkInterfaceEntry> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;  // nothing known: callers see NotReachable
  // getifaddrs gives one item per address; fold them into one entry per interface.
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_name == nullptr) continue;
    auto found = std::find_if(out.begin(), out.end(), [&](const NetworkInterfaceEntry& e) {
      return e.name == it->ifa_name;
    });
    if (found == out.end()) found = out.insert(out.end(), NetworkInterfaceEntry{it->ifa_name});
    const unsigned flags = it->ifa_flags;
    found->upAndRunning |= (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
    found->loopback |= (flags & IFF_LOOPBACK) != 0;
    found->hasAddress |= IsRoutable(it->ifa_addr);
  }
  freeifaddrs(list);
  return out;
}

Reachability QueryReachability() {
  return ClassifyReachability(ListNetworkInterfaces());
}

}  // namespace engine
