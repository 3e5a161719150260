// Where the network's behaviour comes from: the content file, the
// environment and the command line, later ones winning, and what a bad
// value does in each.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"
#include "tests/engine/platform/PlatformTest.hpp"
#include "tests/engine/ads/AdsTest.hpp"

namespace ads_test {
namespace {

using engine::ads::AdErrorCode;
using engine::ads::OfflineSettings;

// Each test can bring a settings file, environment variables and command line overrides of its
// own; the fixture clears them away again.
class OfflineSettingsTest : public AdsTest {
 protected:
  void TearDown() override {
    // Clears the variable of each override in the table. They belong to the process, so one left
    // behind would reach the next test, whose SetUp loads the settings.
    for (const auto& o : OfflineSettings::overrideTable()) ::unsetenv(o.environment);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    AdsTest::TearDown();
  }
  // A content root of its own holding `text` as the settings file.
  void settingsFile(const std::string& text) {
    root_ = testing_support::scratchPath("grendivar-ads-settings");
    std::filesystem::create_directories(root_ / "settings");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(root_ / "settings/offline-ad-network.json") << text;
    // Replaces the content roots, so the shipped settings file is out of reach until the next test
    // sets up its world.
    engine::Resources::setRoots({root_.string()});
  }
  std::filesystem::path root_;
};

TEST_F(OfflineSettingsTest, TheShippedFileServesTheHouseAdsInsideTheEea) {
  // Loaded afresh, because SetUp has already changed the latencies in the fixture's own settings.
  OfflineSettings s = OfflineSettings::load();
  EXPECT_TRUE(s.fill);
  EXPECT_TRUE(s.inEea);
  EXPECT_EQ(s.creatives.size(), 4u);
  EXPECT_EQ(s.consentPlatforms, (std::vector<std::string>{"Android", "iOS"}));
  EXPECT_FALSE(log().contains("bad value"));
}

TEST_F(OfflineSettingsTest, ABadMemberIsOneLogLineAndKeepsItsDefault) {
  settingsFile(R"({"loadLatencySeconds": "slow", "fill": false, "loadError": "sometimes", "currencyCode": "EURO",
                   "consentRegion": "moon", "creatives": [{"id": "x"}, {"id": "ok", "headline": "h", "body": "b",
                   "icon": "i", "picture": "p", "url": "https://example.org/", "rating": "PG"}]})");
  OfflineSettings s = OfflineSettings::load();
  // Compares with a default object instead of fixed numbers, so the test holds when a default
  // changes.
  const OfflineSettings defaults;
  EXPECT_EQ(s.loadLatencySeconds, defaults.loadLatencySeconds);
  EXPECT_FALSE(s.fill);  // the good member next to them is taken
  EXPECT_EQ(s.loadError, defaults.loadError);
  EXPECT_EQ(s.currencyCode, defaults.currencyCode);
  EXPECT_EQ(s.inEea, defaults.inEea);
  // The first creative has nothing but an id and is left out; the second is complete and stays, so
  // one of two remains.
  ASSERT_EQ(s.creatives.size(), 1u);
  EXPECT_EQ(s.creatives[0].rating, engine::ads::MaxAdContentRating::PG);
  for (const char* member : {"'loadLatencySeconds'", "'loadError'", "'currencyCode'", "'consentRegion'", "creative 0"})
    EXPECT_EQ(log().count(member), 1) << member;
}

TEST_F(OfflineSettingsTest, AFileThatIsNoJsonGivesTheBuiltInSettings) {
  settingsFile("{ not json");
  OfflineSettings s = OfflineSettings::load();
  EXPECT_TRUE(log().contains("is not valid JSON"));
  // The built-in settings bring no creatives; house ads come only from the file.
  EXPECT_TRUE(s.creatives.empty());
  EXPECT_TRUE(s.fill);
}

TEST_F(OfflineSettingsTest, TheEnvironmentBeatsTheFileAndTheCommandLineBeatsBoth) {
  settingsFile(R"({"fill": true, "loadLatencySeconds": 2, "consentRegion": "eea"})");
  testing_support::ScopedEnv fill("GRENDIVAR_AD_FILL", "no");
  testing_support::ScopedEnv latency("GRENDIVAR_AD_LATENCY", "0.25");
  testing_support::ScopedEnv region("GRENDIVAR_CONSENT_REGION", "nowhere");  // bad: ignored
  std::string error;
  ASSERT_TRUE(OfflineSettings::setOverride("ad-latency", "4", error)) << error;
  OfflineSettings s = OfflineSettings::load();
  EXPECT_FALSE(s.fill);
  EXPECT_FLOAT_EQ(s.loadLatencySeconds, 4);
  EXPECT_TRUE(s.inEea);
  EXPECT_TRUE(log().contains("GRENDIVAR_CONSENT_REGION ignored"));
}

TEST_F(OfflineSettingsTest, EveryOverrideReadsItsValuesAndRefusesOthers) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  // The latency range includes both ends: 0 and 60 pass, 61 and -1 do not. A number followed by
  // text, a value in capitals and an unknown name are refused as well.
  const Case cases[] = {
      {"ad-fill", "yes", true},         {"ad-fill", "no", true},          {"ad-fill", "perhaps", false},
      {"ad-error", "network", true},    {"ad-error", "no-fill", true},    {"ad-error", "timeout", false},
      {"ad-latency", "0", true},        {"ad-latency", "60", true},       {"ad-latency", "61", false},
      {"ad-latency", "-1", false},      {"ad-latency", "1s", false},      {"consent-region", "eea", true},
      {"consent-region", "elsewhere", true}, {"consent-region", "EEA", false}, {"consent-form", "no", true},
      {"consent-update", "error", true}, {"consent-update", "fail", false}, {"ad-colour", "red", false},
  };
  for (const Case& c : cases) {
    OfflineSettings s;
    std::string error;
    EXPECT_EQ(s.apply(c.name, c.value, error), c.ok) << c.name << " " << c.value;
    // The error text must be filled exactly when the value is refused, so a caller can rely on
    // either sign.
    EXPECT_EQ(error.empty(), c.ok) << c.name << " " << c.value << ": " << error;
  }
  // The table shows only what is accepted; here the accepted words must also arrive in the right
  // fields.
  OfflineSettings s;
  std::string error;
  s.apply("ad-error", "network", error);
  s.apply("consent-region", "elsewhere", error);
  s.apply("consent-update", "error", error);
  EXPECT_EQ(s.loadError, AdErrorCode::NetworkError);
  EXPECT_FALSE(s.inEea);
  EXPECT_TRUE(s.consentUpdateFails);
}

}  // namespace
}  // namespace ads_test
