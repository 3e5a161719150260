/*
 * Compares an interface list supplied by the test with the one the operating system reports. A
 * provider takes the place of the system query until reset() brings it back, while
 * queryOperatingSystem() is called directly to examine the real list.
 */
#include "engine/platform/NetworkInterfaces.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::NetworkInterfaces;
using engine::NetworkInterfaceType;

class NetworkInterfacesTest : public testing_support::PlatformTest {};

TEST_F(NetworkInterfacesTest, AnInjectedListReplacesTheSystemOne) {
  NetworkInterfaces::setProvider([] {
    return std::vector<engine::NetworkInterfaceInfo>{{"wlan0", NetworkInterfaceType::Wireless80211, {"192.168.1.20"}},
                                                     {"lo", NetworkInterfaceType::Loopback, {"127.0.0.1"}}};
  });
  auto list = NetworkInterfaces::list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "wlan0");
  EXPECT_EQ(list[0].ipv4, std::vector<std::string>{"192.168.1.20"});
  NetworkInterfaces::reset();
  // Only the sizes are compared, so the test does not depend on which interfaces the machine has.
  EXPECT_EQ(NetworkInterfaces::list().size(), NetworkInterfaces::queryOperatingSystem().size());
}

TEST_F(NetworkInterfacesTest, TheSystemListNamesTheLoopbackInterface) {
  auto list = NetworkInterfaces::queryOperatingSystem();
#if defined(__EMSCRIPTEN__)
  // A browser shows a page none of the machine's interfaces.
  EXPECT_TRUE(list.empty());
  return;
#endif
  bool sawLoopback = false;
  for (const auto& i : list) {
    EXPECT_FALSE(i.name.empty());
    if (i.type != NetworkInterfaceType::Loopback) continue;
    sawLoopback = true;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& a : i.ipv4) EXPECT_EQ(a.rfind("127.", 0), 0u) << a;
  }
  EXPECT_TRUE(sawLoopback) << "every Linux machine has a loopback interface";
  // An interface with several addresses must carry them in one ipv4 list, not appear once per
  // address.
  for (size_t a = 0; a < list.size(); ++a)
    for (size_t b = a + 1; b < list.size(); ++b) EXPECT_NE(list[a].name, list[b].name) << "one entry per interface";
}

}  // namespace
