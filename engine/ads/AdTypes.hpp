// The vocabulary shared by the mobile ads platform library and the game's ad
// manager: request configuration, requests, errors, paid values, response
// information and banner sizes. The consent service has its own (Consent.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

// The most mature ad content a request may be answered with; Unspecified
// leaves it to the network.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
// "", "G", "PG", "T", "MA".
const char* ratingName(MaxAdContentRating rating);
// Reads those names (not ""); false for anything else.
bool parseRating(std::string_view text, MaxAdContentRating& out);
// Is content rated `content` allowed under the ceiling `max`? Everything is
// under Unspecified.
bool ratingAllows(MaxAdContentRating max, MaxAdContentRating content);

// A tri-state tag of a request configuration: set to yes, set to no, or left out.
enum class RequestTag { Unspecified, True, False };
const char* tagName(RequestTag tag);  // "unspecified", "true", "false"

struct RequestConfiguration {
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
  RequestTag tagForUnderAgeOfConsent = RequestTag::Unspecified;
  RequestTag tagForChildDirectedTreatment = RequestTag::Unspecified;
  // Devices that get test ads: "SIMULATOR" or hashed device ids.
  std::vector<std::string> testDeviceIds;
};

// One ad request. The game sends them without extras.
struct AdRequest {};

enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
// "internal", "invalid-request", "network", "no-fill" (the settings' names).
const char* errorKindName(AdErrorCode code);
bool parseErrorKind(std::string_view text, AdErrorCode& out);

struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;
  std::string domain = "offline-ad-network";
  // "Code: 3, Message: No ad to show., Domain: offline-ad-network"
  std::string toString() const;
};

// What an impression earned: micros of the currency (1,000,000 = one unit).
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

// Where an ad came from, for the logs.
struct ResponseInfo {
  std::string responseId;
  std::string adSource;
  std::string creative;
  MaxAdContentRating rating = MaxAdContentRating::Unspecified;
  bool personalised = false;
  std::string toString() const;
};

// A banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The standard fixed banner, 320 x 50.
  static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct InitializationStatus {
  bool complete = false;
  std::string description;
};

// An ad unit id of the network's usual form: "ca-app-pub-", 16 digits, "/",
// 10 digits. Anything else (such as "unexpected_platform") fails every load.
bool isWellFormedAdUnitId(std::string_view id);

// The pixel size of a banner on a screen: density-independent pixels scaled
// by the screen's density, taken as its height over 360 (a phone held
// sideways), and never wider than the screen.
void bannerPixelSize(AdSize size, int screenWidth, int screenHeight, int& width, int& height);

}  // namespace engine::ads
