// Whether the device has a usable local network address, and which. Used
// from debug controls (a phone on the office Wi-Fi shows its address so a
// developer can reach it). The interfaces are the platform's list
// (engine::NetworkInterfaces; tests inject their own there).
#pragma once

#include <string>

class NetTool {
 public:
  // True when a wireless or wired interface (or one named "wlan..." or
  // "eth...") holds a dotted IPv4 address outside 127.x.x.x. Logs every
  // interface it sees.
  static bool isWifiConnect();
  // The first dotted IPv4 address of such an interface outside 172.x.x.x
  // (the ranges that emulators and containers hand out), or "".
  static std::string getLANIPAddress();
};
