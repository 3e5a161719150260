// Whether the device has a usable local network address, and which. Used
// from debug controls (a phone on the office Wi-Fi shows its address so a
// developer can reach it).
//
// The interfaces come from a source that the platform layer installs; tests
// install their own list. With no source the device has no interfaces.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class NetworkInterfaceType { Unknown, Ethernet, Wireless80211, Loopback, Tunnel, Ppp };

struct NetInterfaceInfo {
  NetworkInterfaceType type = NetworkInterfaceType::Unknown;
  std::string name;
  // Unicast addresses in text form; only the IPv4 ones are looked at.
  std::vector<std::string> ipv4Addresses;
  std::vector<std::string> ipv6Addresses;
};

class NetTool {
 public:
  using InterfaceSource = std::function<std::vector<NetInterfaceInfo>()>;

  // True when a wireless or wired interface (or one named "wlan..." or
  // "eth...") holds a dotted IPv4 address outside 127.x.x.x. Logs every
  // interface it sees.
  static bool isWifiConnect();
  // The first dotted IPv4 address of such an interface outside 172.x.x.x
  // (the ranges that emulators and containers hand out), or "".
  static std::string getLANIPAddress();

  static void setInterfaceSource(InterfaceSource source);
  static void reset();  // no source
  static const char* typeName(NetworkInterfaceType type);
};
