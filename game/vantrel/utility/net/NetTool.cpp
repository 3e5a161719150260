#include "game/vantrel/utility/net/NetTool.hpp"

#include <iterator>
#include <regex>

#include "engine/core/Log.hpp"
#include "engine/core/Text.hpp"

namespace {

NetTool::InterfaceSource& source() {
  static NetTool::InterfaceSource s;
  return s;
}

std::vector<NetInterfaceInfo> interfaces() {
  if (!source()) return {};
  return source()();
}

bool qualifies(const NetInterfaceInfo& ni) {
  return ni.type == NetworkInterfaceType::Wireless80211 || ni.type == NetworkInterfaceType::Ethernet ||
         engine::startsWith(ni.name, "wlan") || engine::startsWith(ni.name, "eth");
}

long dotCount(const std::string& address) {
  static const std::regex dot("[.]");
  return std::distance(std::sregex_iterator(address.begin(), address.end(), dot), std::sregex_iterator());
}

std::string firstPart(const std::string& address) {
  size_t dot = address.find('.');
  return dot == std::string::npos ? address : address.substr(0, dot);
}

}  // namespace

const char* NetTool::typeName(NetworkInterfaceType type) {
  switch (type) {
    case NetworkInterfaceType::Ethernet: return "Ethernet";
    case NetworkInterfaceType::Wireless80211: return "Wireless80211";
    case NetworkInterfaceType::Loopback: return "Loopback";
    case NetworkInterfaceType::Tunnel: return "Tunnel";
    case NetworkInterfaceType::Ppp: return "Ppp";
    case NetworkInterfaceType::Unknown: break;
  }
  return "Unknown";
}

bool NetTool::isWifiConnect() {
  engine::Log::info("NetTool.isWifiConnect()");
  int counted = 0;
  for (const NetInterfaceInfo& ni : interfaces()) {
    engine::Log::info(engine::str("NetTool.isWifiConnect() NetworkInterfaceType:", typeName(ni.type), " Name:", ni.name));
    if (!qualifies(ni)) continue;
    for (const std::string& address : ni.ipv4Addresses)
      if (firstPart(address) != "127" && dotCount(address) == 3) ++counted;
  }
  return counted > 0;
}

std::string NetTool::getLANIPAddress() {
  for (const NetInterfaceInfo& ni : interfaces()) {
    if (!qualifies(ni)) continue;
    for (const std::string& address : ni.ipv4Addresses) {
      if (firstPart(address) != "172" && dotCount(address) == 3) {
        engine::Log::info("ip.Address:" + address);
        return address;
      }
    }
  }
  return "";
}

void NetTool::setInterfaceSource(InterfaceSource s) { source() = std::move(s); }
void NetTool::reset() { source() = nullptr; }
