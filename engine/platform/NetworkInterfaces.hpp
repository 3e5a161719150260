// The device's network interfaces with their kind, name and IPv4 addresses,
// in the order the OS lists them (the developer tools look for a LAN address).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkInterfaceType { Unknown, Ethernet, Wireless80211, Loopback };

// "Ethernet", "Wireless80211", "Loopback", "Unknown".
const char* networkInterfaceTypeName(NetworkInterfaceType type);

struct NetworkInterfaceInfo {
  std::string name;  // "eth0", "wlan0", "lo"
  NetworkInterfaceType type = NetworkInterfaceType::Unknown;
  std::vector<std::string> ipv4;  // dotted quads, e.g. "192.168.1.20"
};

class NetworkInterfaces {
 public:
  using Provider = std::function<std::vector<NetworkInterfaceInfo>()>;

  // The injected list, or what the OS reports (an empty list where the OS
  // cannot say, as in a browser).
  static std::vector<NetworkInterfaceInfo> list();
  // What the OS reports, ignoring any injected list.
  static std::vector<NetworkInterfaceInfo> queryOperatingSystem();
  // A list to answer with in the current world instead of the OS (tests);
  // reset() goes back to the OS.
  static void setProvider(Provider provider);
  static void reset();
};

}  // namespace engine
