// The shared vocabulary: which ad unit ids pass, how big a banner is on a
// screen, which ratings a ceiling allows.
#include <gtest/gtest.h>

#include "engine/ads/AdTypes.hpp"

namespace engine::ads {
namespace {

TEST(AdUnitIdTest, OnlyTheUsualFormPasses) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"ca-app-pub-0000000000000000/0000000001", true},
      {"ca-app-pub-1234567890123456/9876543210", true},
      {"unexpected_platform", false},
      {"", false},
      {"ca-app-pub-123456789012345/9876543210", false},    // 15 digits
      {"ca-app-pub-12345678901234567/9876543210", false},  // 17 digits
      {"ca-app-pub-1234567890123456/987654321", false},    // 9 digits
      {"ca-app-pub-1234567890123456~9876543210", false},   // another separator
      {"ca-app-pub-12345678901234x6/9876543210", false},
      {"CA-APP-PUB-1234567890123456/9876543210", false},
      {"ca-app-pub-1234567890123456/9876543210 ", false},
      {"xca-app-pub-1234567890123456/987654321", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWellFormedAdUnitId(c.id), c.ok) << "'" << c.id << "'";
}

TEST(BannerSizeTest, TheStandardBannerScalesWithTheScreenAndFitsItsWidth) {
  struct Case {
    int w, h, bw, bh;
  };
  const Case cases[] = {
      {1280, 640, 569, 89},   // density 1.78
      {2400, 1080, 960, 150}, // density 3
      {640, 360, 320, 50},    // density 1
      {400, 200, 320, 50},    // never below the banner's own size...
      {300, 720, 300, 46},    // ...but never wider than the screen
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    bannerPixelSize(AdSize::Banner(), c.w, c.h, w, h);
    EXPECT_EQ(w, c.bw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.bh) << c.w << "x" << c.h;
  }
}

TEST(RatingTest, ACeilingAllowsItsOwnRatingAndBelow) {
  using R = MaxAdContentRating;
  EXPECT_TRUE(ratingAllows(R::G, R::G));
  EXPECT_FALSE(ratingAllows(R::G, R::PG));
  EXPECT_TRUE(ratingAllows(R::T, R::PG));
  EXPECT_FALSE(ratingAllows(R::T, R::MA));
  EXPECT_TRUE(ratingAllows(R::MA, R::MA));
  EXPECT_TRUE(ratingAllows(R::Unspecified, R::MA));
  R r{};
  EXPECT_TRUE(parseRating("PG", r));
  EXPECT_EQ(r, R::PG);
  EXPECT_FALSE(parseRating("", r));
  EXPECT_FALSE(parseRating("pg", r));
}

TEST(AdErrorTest, ReadsAsCodeMessageAndDomain) {
  AdError e{AdErrorCode::NoFill, "No ad to show."};
  EXPECT_EQ(e.toString(), "Code: 3, Message: No ad to show., Domain: offline-ad-network");
}

}  // namespace
}  // namespace engine::ads
