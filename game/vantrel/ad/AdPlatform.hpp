// Where the ad layer runs, and its deployment settings.
//
// The Web build (GameData::platform, or --platform Web) starts no ads and no
// consent step. Ads can only be served on Android and iOS (a real or a
// pretended one, --platform); elsewhere the ad unit id is
// "unexpected_platform", which the ads library refuses.
//
// content/settings/ads.json holds the four ad unit ids and the two test
// device ids. The built-in values below are the same placeholders as that
// file's, so a game without the file behaves as one with it.
#pragma once

#include <string>
#include <vector>

class AdPlatform {
 public:
  static constexpr const char* kBannerAndroid = "ca-app-pub-0000000000000000/0000000001";
  static constexpr const char* kBannerIOS = "ca-app-pub-0000000000000000/0000000002";
  static constexpr const char* kFullBannerAndroid = "ca-app-pub-0000000000000000/0000000003";
  static constexpr const char* kFullBannerIOS = "ca-app-pub-0000000000000000/0000000004";
  static constexpr const char* kUnexpectedPlatform = "unexpected_platform";
  static std::vector<std::string> defaultTestDeviceIds();

  static bool onWeb();
  static bool onPhone();  // Android or iOS
  // The Android id on Android, the iOS id on iOS, else "unexpected_platform".
  static std::string adUnit(const std::string& android, const std::string& ios);

  struct Deployment {
    std::string bannerAndroid, bannerIOS, fullBannerAndroid, fullBannerIOS;
    std::vector<std::string> testDeviceIds;
  };
  // Lays content/settings/ads.json over `d`. An entry of the wrong form (an ad
  // unit id not "ca-app-pub-<16 digits>/<10 digits>", a test device id not 32
  // upper-case hexadecimal digits) is one log line and keeps its old value.
  static void loadDeployment(Deployment& d);
  static bool isTestDeviceId(const std::string& id);
};
