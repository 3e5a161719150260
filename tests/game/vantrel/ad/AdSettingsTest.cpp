// The ad layer's deployment settings (the ad unit ids and test devices of
// content/settings/ads.json, and which id a system uses) and the iOS
// local-network utility.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/TcpConnect.hpp"
#include "game/vantrel/ad/AdPlatform.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/iOS/IOSNetworkPermission.hpp"
#include "tests/support/GameTest.hpp"

namespace ad_test {
namespace {

// A test that calls deploymentFile reads its own ads.json from a content folder under dataDir(); a
// test that does not call it works with the resource roots already in place.
class AdSettingsTest : public testing_support::GameTest {
 protected:
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing, and the empty
    // root_ of a test that wrote no file removes nothing.
    std::filesystem::remove_all(root_, ec);
    GameTest::TearDown();
  }
  void deploymentFile(const std::string& text) {
    root_ = dataDir() / "content";
    std::filesystem::create_directories(root_ / "settings");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the folder becomes the resource root. A second call in the same test replaces the file.
    std::ofstream(root_ / "settings/ads.json") << text;
    engine::Resources::setRoots({root_.string()});
  }
  std::filesystem::path root_;
};

TEST_F(AdSettingsTest, TheShippedFileHoldsThePlaceholdersTheCodeStartsWith) {
  AdPlatform::Deployment d;
  AdPlatform::loadDeployment(d);
  EXPECT_EQ(d.bannerAndroid, AdPlatform::kBannerAndroid);
  EXPECT_EQ(d.bannerIOS, AdPlatform::kBannerIOS);
  EXPECT_EQ(d.fullBannerAndroid, AdPlatform::kFullBannerAndroid);
  EXPECT_EQ(d.fullBannerIOS, AdPlatform::kFullBannerIOS);
  EXPECT_EQ(d.testDeviceIds, AdPlatform::defaultTestDeviceIds());
  // Equal values alone would prove little, because a refused entry falls back to the same
  // placeholders. The missing log line shows that nothing was refused.
  EXPECT_FALSE(log().contains("AdmobManager:"));
}

// Entries are judged one by one, so the good Android id is taken although its neighbours are
// refused. "unexpected_platform" is a string of the wrong form and 7 is no string, which makes two
// lines; the iOS full banner is absent from the text and adds none.
TEST_F(AdSettingsTest, AnEntryOfTheWrongFormIsOneLineAndKeepsItsValue) {
  deploymentFile(R"({"bannerID_Android": "ca-app-pub-1111111111111111/2222222222",
                     "bannerID_IOS": "unexpected_platform", "fullBannerID_Android": 7,
                     "testDeviceIds": ["6D159F2DD6EB0D2995F48326D1219C9F", "lowercase0f1e2d3c4b5a69788796a5b4"]})");
  AdmobManager::LoadDeploymentSettings();
  EXPECT_EQ(AdmobManager::bannerID_Android, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_EQ(AdmobManager::bannerID_IOS, AdPlatform::kBannerIOS);
  EXPECT_EQ(AdmobManager::fullBannerID_Android, AdPlatform::kFullBannerAndroid);
  // The device list is taken whole or not at all: the first id is well formed, yet the bad second
  // one brings back the complete default list.
  EXPECT_EQ(AdmobManager::testDeviceIds, AdPlatform::defaultTestDeviceIds());
  EXPECT_EQ(log().count("is not an ad unit id"), 2);
  EXPECT_EQ(log().count("'testDeviceIds' must be two ids"), 1);
}

TEST_F(AdSettingsTest, AMissingOrBrokenFileKeepsThePlaceholders) {
  for (const char* text : {"", "[1, 2]", "{ not json"}) {
    deploymentFile(text);
    AdmobManager::LoadDeploymentSettings();
    EXPECT_EQ(AdmobManager::bannerID_Android, AdPlatform::kBannerAndroid) << text;
  }
  // The log runs on through the rounds, so 3 means one line per text: an empty file, valid JSON
  // that is an array, and a broken object.
  EXPECT_EQ(log().count("is not a JSON object"), 3);
}

TEST_F(AdSettingsTest, EachSystemUsesItsOwnAdUnitAndTheRestNone) {
  struct Case {
    engine::RuntimePlatform os;
    std::string unit;
  };
  const Case cases[] = {{engine::RuntimePlatform::Android, "android"},
                        {engine::RuntimePlatform::IOS, "ios"},
                        {engine::RuntimePlatform::Linux, "unexpected_platform"},
                        {engine::RuntimePlatform::Windows, "unexpected_platform"},
                        {engine::RuntimePlatform::MacOS, "unexpected_platform"}};
  for (const Case& c : cases) {
    engine::Application::setPlatform(c.os);
    EXPECT_EQ(AdPlatform::adUnit("android", "ios"), c.unit) << engine::runtimePlatformName(c.os);
  }
}

// After the accepted id, the refusals are lower-case letters, 31 digits instead of 32, a final G
// outside the hexadecimal range, and a word.
TEST_F(AdSettingsTest, TestDeviceIdsAre32UpperCaseHexadecimalDigits) {
  EXPECT_TRUE(AdPlatform::isTestDeviceId("6D159F2DD6EB0D2995F48326D1219C9F"));
  EXPECT_FALSE(AdPlatform::isTestDeviceId("6d05f00e70aa538ff4bf5a5c3f9cbcfb"));
  EXPECT_FALSE(AdPlatform::isTestDeviceId("6D3A0F5C7B2E4D19A8C1F0E2B3D4C5A"));
  EXPECT_FALSE(AdPlatform::isTestDeviceId("6D3A0F5C7B2E4D19A8C1F0E2B3D4C5AG"));
  EXPECT_FALSE(AdPlatform::isTestDeviceId("SIMULATOR"));
}

// setAttempt replaces the function that connects, so no connection is opened. The rounds are a
// quiet success, a std::system_error and a thrown int; TriggerDialog must hold back both errors
// and log one line for each.
TEST_F(AdSettingsTest, TheLocalNetworkPromptTriesTheBroadcastAddressAndLetsNoErrorOut) {
  std::string host;
  int port = 0;
  engine::TcpConnect::setAttempt([&](const std::string& h, int p) {
    host = h;
    port = p;
  });
  IOSNetworkPermission::TriggerDialog();
  EXPECT_EQ(host, "255.255.255.255");
  EXPECT_EQ(port, 8052);
  EXPECT_FALSE(log().contains("IOSNetworkPermission exception occured"));
  engine::TcpConnect::setAttempt([](const std::string&, int) {
    throw std::system_error(std::make_error_code(std::errc::network_unreachable), "connect");
  });
  EXPECT_NO_THROW(IOSNetworkPermission::TriggerDialog());
  EXPECT_TRUE(log().contains("IOSNetworkPermission exception occured"));
  EXPECT_TRUE(log().contains("connect: Network is unreachable"));
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // through.
  engine::TcpConnect::setAttempt([](const std::string&, int) { throw 42; });
  EXPECT_NO_THROW(IOSNetworkPermission::TriggerDialog());
  EXPECT_EQ(log().count("IOSNetworkPermission exception occured"), 2);
}

TEST_F(AdSettingsTest, TheConnectionAttemptRefusesWhatIsNoAddress) {
  // No connection is made: the address is checked first.
  EXPECT_THROW(engine::TcpConnect::attempt("not an address", 8052), std::system_error);
  // A well-formed address is not enough: port 0 is refused with the same exception type.
  EXPECT_THROW(engine::TcpConnect::attempt("127.0.0.1", 0), std::system_error);
}

}  // namespace
}  // namespace ad_test
