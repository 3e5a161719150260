#include "game/vantrel/utility/net/NetTool.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Text.hpp"
#include "engine/platform/NetworkInterfaces.hpp"

using engine::NetworkInterfaceInfo;
using engine::NetworkInterfaceType;

namespace {

bool qualifies(const NetworkInterfaceInfo& ni) {
  return ni.type == NetworkInterfaceType::Wireless80211 || ni.type == NetworkInterfaceType::Ethernet ||
         engine::startsWith(ni.name, "wlan") || engine::startsWith(ni.name, "eth");
}

long dotCount(const std::string& address) { return std::count(address.begin(), address.end(), '.'); }

std::string firstPart(const std::string& address) {
  size_t dot = address.find('.');
  return dot == std::string::npos ? address : address.substr(0, dot);
}

}  // namespace

bool NetTool::isWifiConnect() {
  engine::Log::info("NetTool.isWifiConnect()");
  int counted = 0;
  for (const NetworkInterfaceInfo& ni : engine::NetworkInterfaces::list()) {
    engine::Log::info(engine::str("NetTool.isWifiConnect() NetworkInterfaceType:",
                                  engine::networkInterfaceTypeName(ni.type), " Name:", ni.name));
    if (!qualifies(ni)) continue;
    for (const std::string& address : ni.ipv4)
      if (firstPart(address) != "127" && dotCount(address) == 3) ++counted;
  }
  return counted > 0;
}

std::string NetTool::getLANIPAddress() {
  for (const NetworkInterfaceInfo& ni : engine::NetworkInterfaces::list()) {
    if (!qualifies(ni)) continue;
    for (const std::string& address : ni.ipv4) {
      if (firstPart(address) != "172" && dotCount(address) == 3) {
        engine::Log::info("ip.Address:" + address);
        return address;
      }
    }
  }
  return "";
}
