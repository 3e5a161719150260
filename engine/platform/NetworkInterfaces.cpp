/*
 * Lists the interfaces from a provider set for the current world or, without one, from the OS. The
 * OS path walks the getifaddrs list, which has an entry per address, and folds entries of the same
 * name into one record holding its IPv4 addresses. On Windows and Emscripten that path is compiled
 * out and gives an empty list.
 */
#include "engine/platform/NetworkInterfaces.hpp"

#include <fstream>

#include "engine/core/World.hpp"

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#endif

namespace engine {

namespace {
struct InjectedInterfaces : WorldService {
  explicit InjectedInterfaces(World&) {}
  NetworkInterfaces::Provider provider;
};
NetworkInterfaces::Provider& provider() { return World::current().service<InjectedInterfaces>().provider; }

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
// Linux tells the kind through sysfs: a "wireless" entry marks Wi-Fi, and an
// ARP hardware type of 1 is Ethernet.
NetworkInterfaceType kindOf(const std::string& name, unsigned flags) {
  if (flags & IFF_LOOPBACK) return NetworkInterfaceType::Loopback;
  std::string base = "/sys/class/net/" + name;
  struct stat st {};
  // This must come before the type check, because Wi-Fi devices usually report ARP type 1 as well
  // and would pass for Ethernet.
  if (::stat((base + "/wireless").c_str(), &st) == 0 || ::stat((base + "/phy80211").c_str(), &st) == 0)
    return NetworkInterfaceType::Wireless80211;
  std::ifstream type(base + "/type");
  int arp = 0;
  // Without sysfs the read fails and the kind stays Unknown.
  if (type >> arp && arp == 1) return NetworkInterfaceType::Ethernet;
  return NetworkInterfaceType::Unknown;
}
#endif
}  // namespace

const char* networkInterfaceTypeName(NetworkInterfaceType type) {
  switch (type) {
    case NetworkInterfaceType::Ethernet: return "Ethernet";
    case NetworkInterfaceType::Wireless80211: return "Wireless80211";
    case NetworkInterfaceType::Loopback: return "Loopback";
    case NetworkInterfaceType::Unknown: break;
  }
  return "Unknown";
}

std::vector<NetworkInterfaceInfo> NetworkInterfaces::list() {
  if (provider()) return provider()();
  return queryOperatingSystem();
}

std::vector<NetworkInterfaceInfo> NetworkInterfaces::queryOperatingSystem() {
  std::vector<NetworkInterfaceInfo> out;
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return out;
  for (ifaddrs* a = all; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    std::string name = a->ifa_name;
    NetworkInterfaceInfo* info = nullptr;
    // An interface with two addresses appears twice; the second time its record is found here and
    // only the address is added.
    for (auto& i : out)
      if (i.name == name) info = &i;
    if (!info) {
      out.push_back({name, kindOf(name, a->ifa_flags), {}});
      info = &out.back();
    }
    // An entry may have no address, and other families are skipped, yet the interface itself stays
    // listed with an empty ipv4.
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      char text[INET_ADDRSTRLEN] = {};
      const auto* sin = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      if (::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) info->ipv4.push_back(text);
    }
  }
  ::freeifaddrs(all);
#endif
  return out;
}

void NetworkInterfaces::setProvider(Provider p) { provider() = std::move(p); }
void NetworkInterfaces::reset() { provider() = nullptr; }

}  // namespace engine
