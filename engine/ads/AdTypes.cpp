/*
 * Turns ratings, tags and error kinds into names, reads ratings and error kinds back, checks ad
 * unit ids and works out banner pixels. The name tables are indexed by the enums' numeric values,
 * so a change to an enum's order or length must be made in its table and in the parser's loop
 * bound too.
 */
#include "engine/ads/AdTypes.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::ads {

namespace {
const char* const kRatingNames[] = {"", "G", "PG", "T", "MA"};
const char* const kErrorNames[] = {"internal", "invalid-request", "network", "no-fill"};

// The empty check is needed because all_of is true for an empty range.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

const char* ratingName(MaxAdContentRating rating) { return kRatingNames[static_cast<int>(rating)]; }

bool parseRating(std::string_view text, MaxAdContentRating& out) {
  // Starts at 1 to pass over the empty name of Unspecified. On failure out keeps its old value.
  for (int i = 1; i < 5; ++i)
    if (text == kRatingNames[i]) {
      out = static_cast<MaxAdContentRating>(i);
      return true;
    }
  return false;
}

bool ratingAllows(MaxAdContentRating max, MaxAdContentRating content) {
  // Relies on the enum running from mildest to most mature: a ceiling of PG (2) admits G (1) but
  // not T (3). Unspecified content counts as 0 and passes under any ceiling.
  return max == MaxAdContentRating::Unspecified || static_cast<int>(content) <= static_cast<int>(max);
}

const char* tagName(RequestTag tag) {
  switch (tag) {
    case RequestTag::True: return "true";
    case RequestTag::False: return "false";
    default: return "unspecified";
  }
}

const char* errorKindName(AdErrorCode code) { return kErrorNames[static_cast<int>(code)]; }

bool parseErrorKind(std::string_view text, AdErrorCode& out) {
  for (int i = 0; i < 4; ++i)
    if (text == kErrorNames[i]) {
      out = static_cast<AdErrorCode>(i);
      return true;
    }
  return false;
}

std::string AdError::toString() const {
  return "Code: " + std::to_string(static_cast<int>(code)) + ", Message: " + message + ", Domain: " + domain;
}

std::string ResponseInfo::toString() const {
  return "{ResponseId: " + responseId + ", AdSource: " + adSource + ", Creative: " + creative +
         ", Rating: " + ratingName(rating) + ", Personalised: " + (personalised ? "true" : "false") + "}";
}

bool isWellFormedAdUnitId(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  // The length must be 11 + 16 + 1 + 10 = 38. Testing it first keeps the fixed offsets below
  // within the text.
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = id.substr(prefix.size());
  return digits(rest.substr(0, 16)) && rest[16] == '/' && digits(rest.substr(17));
}

void bannerPixelSize(AdSize size, int screenWidth, int screenHeight, int& width, int& height) {
  // A screen 1080 high has density 3, so 320 x 50 becomes 960 x 150. Screens lower than 360 count
  // as density 1.
  float density = std::max(1.0f, static_cast<float>(screenHeight) / 360.0f);
  width = static_cast<int>(std::lround(static_cast<float>(size.width) * density));
  height = static_cast<int>(std::lround(static_cast<float>(size.height) * density));
  if (width > screenWidth && width > 0) {  // keep the shape, fit the width
    // Height comes first because it needs the unclipped width: on a screen 800 wide, 960 x 150
    // becomes 800 x 125.
    height = height * screenWidth / width;
    width = screenWidth;
  }
}

}  // namespace engine::ads
