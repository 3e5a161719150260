// The offline ad network as the game's ad manager meets it: when answers
// come, what they are, how the banner and the interstitial look and behave
// on screen, and what each notification carries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdServices.hpp"
#include "engine/ads/HouseAdViews.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/ads/OfflineAdHandles.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ads/AdsTest.hpp"

namespace ads_test {
namespace {

using namespace engine::ads;

// Sixteen digits, a slash and ten digits: the form the id check passes, so a load with this unit
// is decided by fill and rating and not refused as an invalid request.
constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000003";

// What a loaded interstitial's notifications said, in order.
struct Heard {
  // The tests compare this list as a whole, so a notification that is missing, doubled or out of
  // order fails them.
  std::vector<std::string> events;
  std::vector<AdValue> paid;
  // The handlers keep a pointer to this object, so a Heard must stay in place, neither copied
  // elsewhere nor moved, while the ad can still notify.
  void listen(InterstitialAd& ad) {
    ad.OnAdFullScreenContentOpened.add([this] { events.push_back("opened"); });
    ad.OnAdFullScreenContentClosed.add([this] { events.push_back("closed"); });
    ad.OnAdImpressionRecorded.add([this] { events.push_back("impression"); });
    ad.OnAdClicked.add([this] { events.push_back("clicked"); });
    // One handler fills both lists, so the n-th "paid" in events belongs to the n-th entry of
    // paid.
    ad.OnAdPaid.add([this](const AdValue& v) { events.push_back("paid"), paid.push_back(v); });
    ad.OnAdFullScreenContentFailed.add([this](const AdError& e) { events.push_back("failed: " + e.message); });
  }
  // The banner has two notifications of its own, loaded and load failed, because its ad arrives on
  // the same handle; an interstitial's load answers through the callback of Load instead.
  void listen(BannerView& b) {
    b.OnBannerAdLoaded.add([this] { events.push_back("loaded"); });
    b.OnBannerAdLoadFailed.add([this](const AdError& e) { events.push_back("load failed: " + e.message); });
    b.OnAdFullScreenContentOpened.add([this] { events.push_back("opened"); });
    b.OnAdFullScreenContentClosed.add([this] { events.push_back("closed"); });
    b.OnAdImpressionRecorded.add([this] { events.push_back("impression"); });
    b.OnAdClicked.add([this] { events.push_back("clicked"); });
    b.OnAdPaid.add([this](const AdValue& v) { events.push_back("paid"), paid.push_back(v); });
  }
};

// Turns the callback style of loading into a plain call, so that a test can load an ad in one line
// and go on with it.
class OfflineAdNetworkTest : public AdsTest {
 protected:
  // Loads one interstitial and steps until it answers.
  std::shared_ptr<InterstitialAd> loadInterstitial(const std::string& unit = kUnit, std::optional<AdError>* error = nullptr) {
    // The callback writes into these locals by reference, so the helper has to wait for the answer
    // before it returns. The default limit of stepUntil, 6000 frames or 100 s, is far above the
    // latency of 1 s set in SetUp.
    bool answered = false;
    std::shared_ptr<InterstitialAd> got;
    InterstitialAd::Load(unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
      answered = true;
      got = std::move(ad);
      if (error) *error = e;
    });
    stepUntil([&] { return answered; });
    return got;
  }
};

// The flag is read right after Load to show that the callback did not run inside it; a caller may
// therefore finish its own bookkeeping before any answer comes.
TEST_F(OfflineAdNetworkTest, ALoadAnswersAfterItsLatencyInRealTimeNeverInsideTheCall) {
  network();
  bool answered = false;
  InterstitialAd::Load(kUnit, AdRequest{}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) { answered = true; });
  EXPECT_FALSE(answered);
  const float asked = now();
  engine::Time::setTimeScale(0);  // the game paused: the network answers all the same
  stepUntil([&] { return answered; });
  // SetUp asks for 1 s. An answer can only come on a frame, so the measured time may be off by a
  // frame of 1/60 s; half a frame more allows for rounding. now() reads unscaled time, which goes
  // on at time scale 0.
  EXPECT_NEAR(now() - asked, 1.0f, 1.5f / 60);
}

// The unit id is judged first: a malformed one gives InvalidRequest whether fill is on or off and
// whatever kind of failure is set. The kind counts only when fill is off.
TEST_F(OfflineAdNetworkTest, FillFailureKindAndTheUnitIdDecideTheAnswer) {
  struct Case {
    bool fill;
    AdErrorCode kind;
    const char* unit;
    std::optional<AdErrorCode> error;
  };
  const Case cases[] = {
      {true, AdErrorCode::NoFill, kUnit, std::nullopt},
      {false, AdErrorCode::NoFill, kUnit, AdErrorCode::NoFill},
      {false, AdErrorCode::NetworkError, kUnit, AdErrorCode::NetworkError},
      {false, AdErrorCode::InternalError, kUnit, AdErrorCode::InternalError},
      {true, AdErrorCode::NoFill, "unexpected_platform", AdErrorCode::InvalidRequest},
      {false, AdErrorCode::NetworkError, "unexpected_platform", AdErrorCode::InvalidRequest},
  };
  for (const Case& c : cases) {
    settings.fill = c.fill;
    settings.loadError = c.kind;
    // The network is made from the settings as they are at this call, so it has to come after the
    // changes above.
    network();
    std::optional<AdError> error;
    std::shared_ptr<InterstitialAd> ad = loadInterstitial(c.unit, &error);
    EXPECT_EQ(ad != nullptr, !c.error) << c.unit << " fill " << c.fill;
    // Compares two optionals: for a served ad both must be empty, and otherwise the codes must
    // match, so a missing error fails just as a wrong one does.
    EXPECT_EQ(error ? std::optional<AdErrorCode>(error->code) : std::nullopt, c.error) << c.unit << " fill " << c.fill;
    if (ad) {
      EXPECT_FALSE(ad->GetResponseInfo()->creative.empty());
    }
  }
  // The last case left fill off; with it on again, only the unit id can be the cause of the error.
  settings.fill = true;
  network();
  std::optional<AdError> error;
  loadInterstitial("unexpected_platform", &error);
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("'unexpected_platform'"), std::string::npos) << error->message;
}

// The creatives stand in the order level7, board, boss, stars. Under G the boss is passed over, so
// the third load gets stars and the fourth starts again at level7; under PG all four come in turn.
TEST_F(OfflineAdNetworkTest, OnlyCreativesWithinTheContentRatingAreServedInTurn) {
  auto served = [&](MaxAdContentRating max, int loads) {
    // A new network for each ceiling starts the turn at level7 again. The ceiling is set on that
    // new network, since one set earlier would belong to the network just replaced.
    OfflineAdNetwork& net = network();
    RequestConfiguration c;
    c.maxAdContentRating = max;
    net.setRequestConfiguration(c);
    std::vector<std::string> ids;
    for (int i = 0; i < loads; ++i) {
      std::optional<AdError> error;
      auto ad = loadInterstitial(kUnit, &error);
      // A refused load goes into the same list as its message, so one comparison covers both
      // served ads and errors.
      ids.push_back(ad ? ad->GetResponseInfo()->creative : "error " + error->message);
    }
    return ids;
  };
  EXPECT_EQ(served(MaxAdContentRating::G, 4), (std::vector<std::string>{"level7", "board", "stars", "level7"}));
  EXPECT_EQ(served(MaxAdContentRating::PG, 4), (std::vector<std::string>{"level7", "board", "boss", "stars"}));
  EXPECT_EQ(served(MaxAdContentRating::Unspecified, 3), (std::vector<std::string>{"level7", "board", "boss"}));
  // With the PG creative alone and a ceiling of G nothing is left to serve, which must be an error
  // that names the ceiling and not an ad above it.
  settings.creatives = {settings.creatives[2]};  // the boss alone (PG)
  EXPECT_EQ(served(MaxAdContentRating::G, 1),
            (std::vector<std::string>{"error No ad to show within the content rating G."}));
}

TEST_F(OfflineAdNetworkTest, TheBannerSitsAtTheTopEdgeAboveEveryCanvasInItsScaledSize) {
  network();
  engine::GameObject* other = world().createGameObject("Toasts", nullptr, true);
  // A high sorting order of the game's own, which the banner's canvas still has to beat: the last
  // canvas in draw order is the one on top.
  other->addComponent<engine::Canvas>()->sortingOrder = 900;
  std::shared_ptr<BannerView> banner = MobileAds::CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  Heard heard;
  heard.listen(*banner);
  banner->LoadAd(AdRequest{});
  stepUntil([&] { return !heard.events.empty(); });
  ASSERT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
  // network() has put the offline network in place, so the handle is its own banner type and the
  // cast gives access to the object on screen.
  auto* view = static_cast<OfflineBannerView*>(banner.get());
  ASSERT_NE(view->bannerObject(), nullptr);
  step();  // one frame on screen
  EXPECT_EQ(engine::ads::AdServices::of(world()).offlineNetwork()->requests().back().answer, "level7");
  EXPECT_EQ(engine::Canvas::allInDrawOrder().back(), view->bannerObject()->getComponent<engine::Canvas>());
  const engine::Rect r = screenRect(child(view->bannerObject(), "Banner"));
  // The y axis points up, so the top edge of the banner lies at the screen height of 640. At
  // density 1.78 the standard 320 x 50 becomes 569 x 89, and the centre at x 640 is half the
  // screen width of 1280.
  EXPECT_NEAR(r.yMax(), 640, 0.5f);
  EXPECT_NEAR(r.height, 89, 0.5f);
  EXPECT_NEAR(r.width, 569, 0.5f);
  EXPECT_NEAR(r.center().x, 640, 0.5f);
  EXPECT_EQ(child(view->bannerObject(), "Banner/Headline")->getComponent<engine::Text>()->text, "Try level 7!");
  // Impression and payment follow only once the banner has been on screen for a frame; before that
  // step the list held "loaded" alone.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "impression", "paid"}));
  ASSERT_EQ(heard.paid.size(), 1u);
  EXPECT_EQ(heard.paid[0].value, 1200);
  EXPECT_EQ(heard.paid[0].currencyCode, "EUR");
  EXPECT_EQ(banner->GetResponseInfo()->creative, "level7");
  // At 2400 x 1080 the density is 3, so the height must go from 89 to 3 * 50 = 150 without a new
  // load.
  engine::Screen::setSize(2400, 1080);  // the banner follows the screen
  step(2);
  EXPECT_NEAR(screenRect(child(view->bannerObject(), "Banner")).height, 150, 0.5f);
}

TEST_F(OfflineAdNetworkTest, ADestroyedBannerLeavesTheScreenAndSaysNothingMore) {
  network();
  std::shared_ptr<BannerView> banner = MobileAds::CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  Heard heard;
  heard.listen(*banner);
  banner->LoadAd(AdRequest{});
  stepUntil([&] { return !heard.events.empty(); });
  auto* view = static_cast<OfflineBannerView*>(banner.get());
  // A Ref turns false when its object is destroyed, so it can still be asked after the banner has
  // let go of the object.
  engine::Ref<engine::GameObject> shown = view->bannerObject();
  banner->LoadAd(AdRequest{});  // a second ad on its way...
  banner->Destroy();            // ...and the banner gone before it comes
  // 120 frames are 2 s, twice the load latency, so the second ad would have been announced by now
  // if Destroy had not called it off.
  step(120);
  EXPECT_FALSE(shown);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded"}));  // no impression, no second load
}

TEST_F(OfflineAdNetworkTest, ADroppedBannerHandleTakesItsBannerOffTheScreen) {
  network();
  std::shared_ptr<BannerView> banner = MobileAds::CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  bool loaded = false;
  banner->OnBannerAdLoaded.add([&] { loaded = true; });
  banner->LoadAd(AdRequest{});
  stepUntil([&] { return loaded; });
  engine::Ref<engine::GameObject> shown = static_cast<OfflineBannerView*>(banner.get())->bannerObject();
  ASSERT_TRUE(shown);
  // This drops the test's only handle without a call to Destroy. The banner must go all the same,
  // so nothing else may keep the handle alive; the Ref above is what remains to check the object
  // with.
  banner.reset();
  step();
  EXPECT_FALSE(shown);
}

TEST_F(OfflineAdNetworkTest, PressingTheBannerOpensItsPageWhoseButtonGoesThroughTheSafeUrlOpener) {
  std::vector<std::string> opened;
  // Takes the place of the system's browser: it records each address and returns true, as if the
  // page had been opened.
  engine::Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  network();
  std::shared_ptr<BannerView> banner = MobileAds::CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  Heard heard;
  heard.listen(*banner);
  banner->LoadAd(AdRequest{});
  stepUntil([&] { return !heard.events.empty(); });
  // Lets impression and payment come before the click, as the order expected below has them.
  step(2);
  auto* view = static_cast<OfflineBannerView*>(banner.get());
  click(screenRect(child(view->bannerObject(), "Banner")).center());
  step();
  ASSERT_NE(view->pageObject(), nullptr);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened"}));
  EXPECT_TRUE(opened.empty());  // the page first; the web only on its button
  click(screenRect(child(view->pageObject(), "Card/Action")).center());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://grendivar.example.org/levels/7"}));
  // The close button removes the page and reports "closed"; the link opened before it did neither.
  click(screenRect(child(view->pageObject(), "Close")).center());
  step();
  EXPECT_EQ(view->pageObject(), nullptr);
  EXPECT_EQ(heard.events.back(), "closed");
}

// Follows one ad from loaded through shown to spent. Show only asks for it: what follows, a
// refusal included, is told through the notifications on a later frame.
TEST_F(OfflineAdNetworkTest, AnInterstitialShowsOverEverythingOnceAndTheCloseButtonEndsIt) {
  network();
  std::shared_ptr<InterstitialAd> ad = loadInterstitial();
  ASSERT_TRUE(ad);
  Heard heard;
  heard.listen(*ad);
  EXPECT_TRUE(ad->CanShowAd());
  ad->Show();
  EXPECT_TRUE(heard.events.empty());  // never inside the call
  step(3);
  auto* shown = static_cast<OfflineInterstitialAd*>(ad.get());
  ASSERT_NE(shown->adObject(), nullptr);
  EXPECT_EQ(engine::Canvas::allInDrawOrder().back(), shown->adObject()->getComponent<engine::Canvas>());
  EXPECT_EQ(heard.events, (std::vector<std::string>{"opened", "impression", "paid"}));
  EXPECT_EQ(heard.paid[0].value, 45000);
  EXPECT_FALSE(ad->CanShowAd());
  // The ad is still on screen here, and the refused second call must not disturb it: the message
  // speaks of having been shown, and the close button below still works.
  ad->Show();  // a second time
  step();
  EXPECT_EQ(heard.events.back(), "failed: The ad has already been shown.");
  // The dim takes a press meant for the game below; the close button ends it.
  EXPECT_EQ(engine::EventSystem::current().raycastTop({200, 300}).gameObject->name(), "Dim");
  click(screenRect(child(shown->adObject(), "Close")).center());
  step();
  EXPECT_EQ(shown->adObject(), nullptr);
  EXPECT_EQ(heard.events.back(), "closed");
  // Closing does not make the ad usable again; the game has to load another.
  EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(OfflineAdNetworkTest, OneFullScreenAdAtATimeAndNoneOnceExpiredOrDestroyed) {
  // Short enough to pass within the test, yet longer than the steps before it: the three loads
  // take about 1 s each, so the second ad is about 1 s old when it is checked and still well
  // within its 5 s.
  settings.expirySeconds = 5;
  network();
  std::shared_ptr<InterstitialAd> first = loadInterstitial();
  std::shared_ptr<InterstitialAd> second = loadInterstitial();
  std::shared_ptr<InterstitialAd> third = loadInterstitial();
  first->Show();
  step();
  Heard heard;
  heard.listen(*second);
  EXPECT_FALSE(second->CanShowAd());
  second->Show();
  step();
  EXPECT_EQ(heard.events, (std::vector<std::string>{"failed: Another full-screen ad is on show."}));
  first->Destroy();  // takes it off the screen
  step();
  // The refused Show did not use the second ad up: once the first is gone it can be shown again.
  EXPECT_TRUE(second->CanShowAd());
  second->Destroy();
  EXPECT_FALSE(second->CanShowAd());
  // Six seconds take the third ad past its 5 s. Nothing else is on screen by then, so expiry is
  // the only reason left for the refusal below.
  step(6 * 60);
  Heard late;
  late.listen(*third);
  EXPECT_FALSE(third->CanShowAd());
  third->Show();
  step();
  EXPECT_EQ(late.events, (std::vector<std::string>{"failed: The ad has expired."}));
}

TEST_F(OfflineAdNetworkTest, ATestDeviceSeesTestAds) {
  // The round without the device id is the control: it shows that the badge changes because of the
  // id and not by itself.
  for (bool test : {false, true}) {
    OfflineAdNetwork& net = network();
    RequestConfiguration c;
    if (test) c.testDeviceIds = {"SIMULATOR"};
    net.setRequestConfiguration(c);
    std::shared_ptr<InterstitialAd> ad = loadInterstitial();
    ad->Show();
    step();
    auto* shown = static_cast<OfflineInterstitialAd*>(ad.get());
    EXPECT_EQ(child(shown->adObject(), "Card/Badge/Label")->getComponent<engine::Text>()->text, test ? "Test ad" : "Ad");
    // Takes the ad off the screen before the next round makes a new network.
    ad->Destroy();
  }
}

TEST_F(OfflineAdNetworkTest, InitialisationCallsBackAfterItsDelayEachTimeItIsAsked) {
  OfflineAdNetwork& net = network();
  int done = 0;
  // An incomplete status adds 100, so the count can never stop at 1 and the wait below would run
  // to its limit.
  MobileAds::Initialize([&](const InitializationStatus& s) { done += s.complete ? 1 : 100; });
  EXPECT_FALSE(net.isInitialized());
  const float asked = now();
  stepUntil([&] { return done == 1; });
  EXPECT_NEAR(now() - asked, 0.5f, 1.5f / 60);
  EXPECT_TRUE(net.isInitialized());
  // The network is initialised already, yet the second caller must still get its own callback, and
  // the call is counted.
  MobileAds::Initialize([&](const InitializationStatus&) { ++done; });
  stepUntil([&] { return done == 2; });
  EXPECT_EQ(net.initializeCalls(), 2);
}

TEST_F(OfflineAdNetworkTest, TheInspectorListsTheSetUpAndTheLastRequestsUntilClosed) {
  OfflineAdNetwork& net = network();
  RequestConfiguration c;
  c.maxAdContentRating = MaxAdContentRating::T;
  c.tagForUnderAgeOfConsent = RequestTag::True;
  c.testDeviceIds = {"SIMULATOR"};
  MobileAds::SetRequestConfiguration(c);
  // The malformed id makes a request that fails, which the inspector has to list with its code.
  loadInterstitial("unexpected_platform");
  // Both calls below add to this list. The second finds the inspector open and is answered first,
  // with an error; the first is answered only on closing, without one.
  std::vector<std::optional<AdError>> closed;
  MobileAds::OpenAdInspector([&](std::optional<AdError> e) { closed.push_back(e); });
  MobileAds::OpenAdInspector([&](std::optional<AdError> e) { closed.push_back(e); });
  step();
  ASSERT_NE(net.inspectorObject(), nullptr);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_TRUE(closed[0]);  // already open
  const std::string body = child(net.inspectorObject(), "Card/Body")->getComponent<engine::Text>()->text;
  for (const char* line : {"maximum content rating: T", "under the age of consent: true", "test devices: SIMULATOR",
                           "interstitial unexpected_platform: Code: 1"})
    EXPECT_NE(body.find(line), std::string::npos) << line << "\n" << body;
  click(screenRect(child(net.inspectorObject(), "Card/Close")).center());
  step();
  EXPECT_EQ(net.inspectorObject(), nullptr);
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_FALSE(closed[1]);
}

TEST_F(OfflineAdNetworkTest, HandlesOutlivingTheirWorldDoNothing) {
  network();
  std::shared_ptr<BannerView> banner = MobileAds::CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
  std::shared_ptr<InterstitialAd> ad = loadInterstitial();
  // Replaces the world while both handles live on. Each call below must find its world gone and
  // neither touch the old one nor act on the new one.
  engine::World::reset();
  banner->LoadAd(AdRequest{});
  banner->Destroy();
  EXPECT_FALSE(ad->CanShowAd());
  ad->Show();
  ad->Destroy();
  // 70 frames are a little over the load latency of 1 s, so a load that had slipped through would
  // have answered by then.
  step(70);
  EXPECT_TRUE(engine::Canvas::allInDrawOrder().empty());  // nothing reached the new world
}

}  // namespace
}  // namespace ads_test
