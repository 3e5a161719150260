/*
 * Checks how the network helper judges a device's interfaces, without touching the real ones. Each
 * test installs a provider that returns a made-up list, asks whether there is a connection and
 * which LAN address to use, and then puts the platform's own listing back. The provider is shared
 * by the whole program, so it must be reset before another test runs. A last test reads the log
 * lines that the two questions leave behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/NetworkInterfaces.hpp"
#include "game/vantrel/utility/net/NetTool.hpp"

namespace {

using engine::NetworkInterfaceInfo;
using engine::NetworkInterfaces;
using T = engine::NetworkInterfaceType;

// Interfaces as the platform lists them: kind, name, IPv4 addresses.
NetworkInterfaceInfo iface(T type, const char* name, std::vector<std::string> ipv4) {
  NetworkInterfaceInfo ni;
  ni.type = type;
  ni.name = name;
  ni.ipv4 = std::move(ipv4);
  return ni;
}

struct NetCase {
  // Also used as the test's name, so it must be unique and made of letters, digits or underscores.
  const char* label;
  std::vector<NetworkInterfaceInfo> interfaces;
  bool wifi;
  std::string lan;
};

void PrintTo(const NetCase& c, std::ostream* os) { *os << c.label; }

class NetToolCases : public ::testing::TestWithParam<NetCase> {
 protected:
  void SetUp() override {
    std::vector<NetworkInterfaceInfo> list = GetParam().interfaces;
    // The lambda holds its own copy of the list and returns a fresh one per call, so both
    // questions in a test see the same interfaces.
    NetworkInterfaces::setProvider([list] { return list; });
  }
  void TearDown() override { NetworkInterfaces::reset(); }
};

TEST_P(NetToolCases, FindsTheUsableAddress) {
  EXPECT_EQ(NetTool::isWifiConnect(), GetParam().wifi);
  EXPECT_EQ(NetTool::getLANIPAddress(), GetParam().lan);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, NetToolCases,
    ::testing::Values(
        NetCase{"wifi", {iface(T::Wireless80211, "wlan0", {"192.168.1.23"})}, true, "192.168.1.23"},
        // 172 is skipped for the address, not for the connection test.
        NetCase{"container", {iface(T::Ethernet, "eth0", {"172.17.0.2"})}, true, ""},
        NetCase{"loopbackOnly", {iface(T::Loopback, "lo", {"127.0.0.1"})}, false, ""},
        // An interface counts by its type or by its name alone.
        NetCase{"namedWlan", {iface(T::Unknown, "wlan1", {"10.0.0.7"})}, true, "10.0.0.7"},
        NetCase{"wiredByType", {iface(T::Ethernet, "enp3s0", {"10.1.2.3"})}, true, "10.1.2.3"},
        NetCase{"otherKind", {iface(T::Unknown, "tun0", {"10.8.0.1"})}, false, ""},
        // 127 on a real interface is not a connection, but it is an address.
        NetCase{"loopbackOnWifi", {iface(T::Wireless80211, "wlan0", {"127.0.0.5"})}, false, "127.0.0.5"},
        NetCase{"noAddress", {iface(T::Wireless80211, "wlan0", {})}, false, ""},
        NetCase{"notDotted", {iface(T::Ethernet, "eth0", {"10.0.1", "1.2.3.4.5"})}, false, ""},
        NetCase{"firstUsableWins",
                {iface(T::Loopback, "lo", {"127.0.0.1"}),
                 iface(T::Ethernet, "eth0", {"172.18.0.4", "192.168.0.9"}),
                 iface(T::Wireless80211, "wlan0", {"192.168.1.50"})},
                true, "192.168.0.9"},
        NetCase{"noInterfaces", {}, false, ""}),
    [](const ::testing::TestParamInfo<NetCase>& info) { return std::string(info.param.label); });

TEST(NetToolLog, NamesEveryInterfaceAndTheAddressFound) {
  // Must exist before the first question is asked, since the checks start from the first line
  // logged.
  engine::LogCapture log;
  NetworkInterfaces::setProvider([] {
    return std::vector<NetworkInterfaceInfo>{iface(T::Loopback, "lo", {"127.0.0.1"}),
                                         iface(T::Wireless80211, "wlan0", {"192.168.1.23"})};
  });
  EXPECT_TRUE(NetTool::isWifiConnect());
  EXPECT_EQ(NetTool::getLANIPAddress(), "192.168.1.23");
  // Done before the assertion below, which would leave the test on failure with the made-up list
  // still installed.
  NetworkInterfaces::reset();
  // The checks read entries 0 to 3, so fewer lines must stop the test; more are allowed. The
  // interfaces are logged in the order the provider lists them.
  ASSERT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[0].text, "NetTool.isWifiConnect()");
  EXPECT_EQ(log.lines[1].text, "NetTool.isWifiConnect() NetworkInterfaceType:Loopback Name:lo");
  EXPECT_EQ(log.lines[2].text, "NetTool.isWifiConnect() NetworkInterfaceType:Wireless80211 Name:wlan0");
  EXPECT_EQ(log.lines[3].text, "ip.Address:192.168.1.23");
}


}  // namespace
