// The ad manager on the offline network: when the ads library is set up and
// how, the banner and its lines, the interstitial's loading, retries and
// preloading, and the Web build and debug switches that keep it all off.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/ads/HouseAdViews.hpp"
#include "engine/ads/OfflineAdHandles.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/sound/UiSounds.hpp"
#include "tests/game/vantrel/ad/AdLayerTest.hpp"

namespace ad_test {
namespace {

using engine::ads::MaxAdContentRating;
using engine::ads::RequestTag;

// InitAdmob does not set up the ads itself while consent is open; it leaves a routine that polls
// UmpManager::isUpdateComplete. Configuration, initialisation and requests must therefore still be
// at zero after five seconds, and the end of the consent step releases one set-up although Play
// was pressed twice.
TEST_F(AdLayerTest, PlayBeforeTheConsentStepEndsWaitsThenSetsUpTheAdsExactlyOnce) {
  DataBirthday::age = 30;  // an adult gets the form
  buildFirstScene();
  AdmobManager::InitAdmob();
  AdmobManager::InitAdmob();  // a second press: still one routine waiting
  stepSeconds(5);
  EXPECT_EQ(ads().configurations(), 0);
  EXPECT_EQ(ads().initializeCalls(), 0);
  EXPECT_TRUE(ads().requests().empty());
  raiseStartupEvent();  // the consent step: the form inside the EEA
  stepUntil([] { return engine::ads::AdServices::current().offlineConsent()->formObject() != nullptr; }, 120);
  ASSERT_NE(engine::ads::AdServices::current().offlineConsent()->formObject(), nullptr);
  // The form is answered through its component, so the test needs no pointer input or layout.
  engine::ads::AdServices::current().offlineConsent()->formObject()->getComponent<engine::ads::ConsentFormPanel>()->Consent();
  stepUntil([] { return UmpManager::isUpdateComplete; });
  ASSERT_TRUE(UmpManager::isUpdateComplete);
  stepSeconds(0.6f);  // the next poll, 0.5 s at most
  EXPECT_EQ(ads().configurations(), 1);
  EXPECT_EQ(ads().initializeCalls(), 1);
  EXPECT_TRUE(ads().deliversEventsOnMainThread());
  // A second waiting routine could poll a little later than the first, so the counts are read
  // again after a long run. The same time lets initialisation finish and both ad formats send
  // their one request.
  stepSeconds(10);
  EXPECT_EQ(ads().configurations(), 1);
  EXPECT_EQ(ads().initializeCalls(), 1);
  EXPECT_TRUE(AdmobManager::isInitComplete);
  EXPECT_EQ(log().count("AdmobManager MobileAds.initialization is complete!"), 1);
  EXPECT_EQ(requests("banner").size(), 1u);
  EXPECT_EQ(requests("interstitial").size(), 1u);
}

// The ages sit around the limits: 8 is still G and 9 is PG, 12 and 17 are T, and 18 is the first
// age here with MA and without the under-age tag. Age 0 is handled as the youngest group, with G
// and the tag set.
TEST_F(AdLayerTest, TheAgeDecidesTheContentRatingAndTheUnderAgeTagIsAlwaysSet) {
  struct Case {
    int age;
    MaxAdContentRating rating;
    RequestTag underAge;
  };
  const Case cases[] = {
      {8, MaxAdContentRating::G, RequestTag::True},    {9, MaxAdContentRating::PG, RequestTag::True},
      {12, MaxAdContentRating::T, RequestTag::True},   {17, MaxAdContentRating::T, RequestTag::True},
      {18, MaxAdContentRating::MA, RequestTag::False}, {0, MaxAdContentRating::G, RequestTag::True},
  };
  buildFirstScene();
  // With the consent step already over, InitAdmob configures before it returns, so each round can
  // read the configuration without stepping a frame.
  consentDone();
  for (const Case& c : cases) {
    DataBirthday::age = c.age;
    AdmobManager::InitAdmob();
    const engine::ads::RequestConfiguration got = ads().requestConfiguration();
    EXPECT_EQ(got.maxAdContentRating, c.rating) << "age " << c.age;
    EXPECT_EQ(got.tagForUnderAgeOfConsent, c.underAge) << "age " << c.age;
    // The age travels in the under-age tag and the rating alone; the child-directed tag stays
    // unspecified even at 8.
    EXPECT_EQ(got.tagForChildDirectedTreatment, RequestTag::Unspecified) << "age " << c.age;
    EXPECT_TRUE(got.testDeviceIds.empty()) << "age " << c.age;
  }
  EXPECT_FALSE(log().contains("Admob Add TestID"));
}

// Whole vectors are compared, so the order and the number of entries count as well as the ids. The
// switch is set through the callback of buildFirstScene, and InitAdmob then adds the devices to
// the request configuration.
TEST_F(AdLayerTest, TheAdDebugSwitchListsTheSimulatorFirstThenTheTwoTestDevices) {
  buildFirstScene([](GameDebug& d) { d.AdmobDebug = true; });
  consentDone();
  AdmobManager::InitAdmob();
  EXPECT_EQ(ads().requestConfiguration().testDeviceIds,
            (std::vector<std::string>{"SIMULATOR", "6D3A0F5C7B2E4D19A8C1F0E2B3D4C5A6", "0F1E2D3C4B5A69788796A5B4C3D2E1F0"}));
  EXPECT_TRUE(log().contains("Admob Add TestID"));
}

TEST_F(AdLayerTest, TheBannerLoadsOnAndroidWithItsLinesAndIsReplacedByTheNextPlay) {
  buildFirstScene();
  consentDone();
  AdmobManager::InitAdmob();
  stepUntil([&] { return manager->isBannerLoaded; });
  ASSERT_TRUE(manager->isBannerLoaded);
  EXPECT_EQ(requests("banner")[0].adUnitId, AdmobManager::bannerID_Android);
  EXPECT_TRUE(log().contains("AdmobManager.Banner view loaded an ad with response : {ResponseId: offline-"));
  // The impression and the payment are reported after the load, so they need further frames beyond
  // the one that set isBannerLoaded.
  step(2);
  EXPECT_TRUE(log().contains("AdmobManager.Banner view recorded an impression."));
  EXPECT_TRUE(log().contains("AdmobManager.Banner view paid 1200 EUR."));
  // The manager holds its view through a general handle. The cast is valid because the offline
  // network made the view; with another network behind it this would be undefined behaviour.
  auto* first = static_cast<engine::ads::OfflineBannerView*>(manager->_bannerView.get());
  // The Ref is taken now because the next InitAdmob replaces the view and leaves the raw pointer
  // first unusable. A Ref turns false once its object is destroyed, which is how the end of the
  // old banner is seen below.
  engine::Ref<engine::GameObject> firstOnScreen = first->bannerObject();
  ASSERT_TRUE(firstOnScreen);
  // A later Play configures and initialises again and puts up a new banner.
  AdmobManager::InitAdmob();
  stepUntil([&] { return requests("banner").size() == 2 && requests("banner")[1].answered; });
  // One more frame lets the destruction of the old banner object take effect before the Ref is
  // tested.
  step();
  EXPECT_EQ(ads().initializeCalls(), 2);
  EXPECT_FALSE(firstOnScreen);
  EXPECT_EQ(requests("interstitial").size(), 1u);  // the loaded one can still show
}

// adUnit gives desktop systems "unexpected_platform", which the offline network refuses with code
// 1. The ads are still initialised and requested, so the failure passes through the normal
// callbacks and is logged there.
TEST_F(AdLayerTest, OnADesktopSystemEveryLoadFailsAndIsLoggedAndNoBandTakesRoom) {
  engine::Application::setPlatform(engine::RuntimePlatform::Linux);
  buildFirstScene();
  engine::GameObject* band = world().createGameObject("Band");
  manager->bg = band;
  // bg was assigned after the scene was built, so Start is called by hand to make it act on the
  // band.
  manager->Start();  // as at the first activation
  EXPECT_FALSE(band->activeSelf());
  consentDone();
  AdmobManager::InitAdmob();
  // Forty seconds cover the interstitial tries at about 0, 10 and 20 s, hence three failure lines.
  // The banner has one request in the same time, so a failed banner is not retried.
  stepSeconds(40);
  ASSERT_EQ(requests("banner").size(), 1u);
  EXPECT_EQ(requests("banner")[0].adUnitId, "unexpected_platform");
  EXPECT_TRUE(log().contains(
      "AdmobManager.Banner view failed to load an ad with error : Code: 1, Message: Invalid ad unit id 'unexpected_platform'"));
  EXPECT_EQ(log().count("AdmobManager.interstitial ad failed to load an ad with error : Code: 1"), 3);
  EXPECT_FALSE(manager->isBannerLoaded);
  EXPECT_FALSE(AdmobManager::isFullBannerLoaded());
}

// A failed load is followed by a retry ten seconds later, twice at most. The first failure leads
// to the try at 10 s, the second to the one at 20 s, and the third ends the series; 90 s leaves
// ample room for a fourth that must not come.
TEST_F(AdLayerTest, AFailingInterstitialIsTriedAtZeroTenAndTwentySecondsThenNotAgain) {
  settings.fill = false;
  // Without latency the gaps between the requests show the retry wait alone.
  settings.loadLatencySeconds = 0;
  buildFirstScene();
  consentDone();
  AdmobManager::InitAdmob();
  stepSeconds(90);
  std::vector<engine::ads::OfflineAdNetwork::Request> tries = requests("interstitial");
  ASSERT_EQ(tries.size(), 3u);
  EXPECT_NEAR(tries[1].at - tries[0].at, 10, 2.5 / 60);
  // The slack grows with the number of waits, since each can end a few frames late: 2.5 / 60 is
  // about 0.04 s for one wait and 4.5 / 60 is 0.075 s for two.
  EXPECT_NEAR(tries[2].at - tries[0].at, 20, 4.5 / 60);
  // The counter stands for retries granted, not for failures: three failures leave it at 2. It
  // stays there, which is why the next failed try below gets no retry and the total stops at four.
  EXPECT_EQ(manager->_interstitialAdLoadFailedTimes, 2);
  // Showing with no handle starts a new try, which is not retried either.
  AdmobManager::ShowFullBanner();
  stepSeconds(60);
  EXPECT_EQ(requests("interstitial").size(), 4u);
  // A success puts the counter back.
  settings.fill = true;
  // The changed settings are put into use by another useNetwork; the network from the start of the
  // test was set up to fail.
  useNetwork();
  AdmobManager::ShowFullBanner();
  stepUntil([] { return AdmobManager::isFullBannerLoaded(); });
  EXPECT_EQ(manager->_interstitialAdLoadFailedTimes, 0);
}

// One listener is bound to opening and two to closing, so the ButtonRevive line is counted once
// after the ad opens and 1 + 2 = 3 times after it closes.
TEST_F(AdLayerTest, ClosingTheInterstitialLoadsTheNextAtOnceAndCallsTheBoundListeners) {
  buildFirstScene();
  // What a scene binds: here a static operation that writes a line.
  engine::PersistentCall revive;
  revive.typeName = "GameManager";
  revive.method = "ButtonRevive";
  manager->OnAdOpeningEvent = {revive};
  manager->OnAdClosedEvent = {revive, revive};
  consentDone();
  AdmobManager::InitAdmob();
  stepUntil([] { return AdmobManager::isFullBannerLoaded(); });
  ASSERT_TRUE(AdmobManager::isFullBannerLoaded());
  AdmobManager::ShowFullBanner();
  step(2);
  EXPECT_TRUE(log().contains("AdmobManager.Interstitial ad full screen content opened."));
  EXPECT_TRUE(log().contains("AdmobManager.Interstitial ad recorded an impression."));
  EXPECT_TRUE(log().contains("AdmobManager.Interstitial ad paid 45000 EUR."));
  // An ad on show no longer counts as loaded although _interstitialAd still holds its handle,
  // which the test uses next to reach the ad object.
  EXPECT_FALSE(AdmobManager::isFullBannerLoaded());  // on show
  EXPECT_EQ(log().count("GameManager.ButtonRevive()"), 1);
  auto* shown = static_cast<engine::ads::OfflineInterstitialAd*>(manager->_interstitialAd.get());
  ASSERT_NE(shown->adObject(), nullptr);
  shown->adObject()->getComponent<engine::ads::HouseFullScreen>()->Close();
  step();
  EXPECT_TRUE(log().contains("Interstitial ad full screen content closed."));
  EXPECT_EQ(log().count("GameManager.ButtonRevive()"), 3);
  ASSERT_EQ(requests("interstitial").size(), 2u);
  // Half a frame of tolerance is less than one frame, so a request sent even one frame after the
  // close would fail here.
  EXPECT_NEAR(requests("interstitial")[1].at, now(), 0.5 / 60);  // asked in the frame the close arrived
  stepUntil([] { return AdmobManager::isFullBannerLoaded(); });
  EXPECT_TRUE(AdmobManager::isFullBannerLoaded());
}

// The Boot scene is loaded instead of the one from buildFirstScene, and the test binds no
// listeners itself. The ducking seen here therefore comes from what that scene brings along, on at
// opening and off again at closing.
TEST_F(AdLayerTest, TheFirstSceneDucksTheGameSoundWhileAnInterstitialIsUp) {
  useNetwork();
  world().scenes().loadScene("Boot");
  step();
  // The fixture's manager pointer is filled by hand, because the scene made its own AdmobManager.
  manager = AdmobManager::instance.get();
  ASSERT_NE(manager, nullptr);
  consentDone();
  AdmobManager::InitAdmob();
  stepUntil([] { return AdmobManager::isFullBannerLoaded(); });
  ASSERT_TRUE(AdmobManager::isFullBannerLoaded());
  EXPECT_FALSE(engine::Audio::current().ducking(UiSounds::adDuckReason));
  AdmobManager::ShowFullBanner();
  step(2);
  EXPECT_TRUE(engine::Audio::current().ducking(UiSounds::adDuckReason));
  auto* shown = static_cast<engine::ads::OfflineInterstitialAd*>(manager->_interstitialAd.get());
  ASSERT_NE(shown->adObject(), nullptr);
  shown->adObject()->getComponent<engine::ads::HouseFullScreen>()->Close();
  step();
  EXPECT_FALSE(engine::Audio::current().ducking(UiSounds::adDuckReason));
}

// ShowFullBanner asks whether there is a handle, not whether a load is under way. Called between
// request and answer it finds none and sends a second request; both answers arrive, and the later
// one replaces the earlier.
TEST_F(AdLayerTest, ShowingWhileTheFirstIsStillLoadingStartsASecondLoadAndTheLastAnswerIsKept) {
  buildFirstScene();
  consentDone();
  AdmobManager::InitAdmob();
  stepUntil([] { return AdmobManager::isInitComplete; });
  ASSERT_EQ(requests("interstitial").size(), 1u);  // asked, not answered yet
  ASSERT_FALSE(manager->_interstitialAd);
  AdmobManager::ShowFullBanner();
  step();
  ASSERT_EQ(requests("interstitial").size(), 2u);
  stepUntil([&] { return requests("interstitial")[1].answered; });
  step();
  ASSERT_TRUE(manager->_interstitialAd);
  // The creative name ties the kept handle to the second request; a handle alone would not tell
  // which answer won.
  EXPECT_EQ(manager->_interstitialAd->GetResponseInfo()->creative, requests("interstitial")[1].answer);
}

// The platform is set before the scene is built, and consent is marked as done so that it cannot
// be what holds the ads back. Each public entry point is then called once, and neither the ads nor
// the consent service may receive a call.
TEST_F(AdLayerTest, TheWebBuildStartsNothing) {
  GameData::platform = Platform::Web;
  buildFirstScene();
  engine::GameObject* band = world().createGameObject("Band");
  engine::GameObject* logo = world().createGameObject("Logo");
  manager->bg = band;
  manager->logoVantrelButtonForWeb = logo;
  manager->Start();
  EXPECT_FALSE(band->activeSelf());
  EXPECT_TRUE(logo->activeSelf());
  consentDone();
  AdmobManager::InitAdmob();
  AdmobManager::InitFullBanner();
  AdmobManager::ShowFullBanner();
  AdmobManager::InitUmpManager();
  AdmobManager::RestAndInitUmpManagerShowToast();
  stepSeconds(30);
  EXPECT_FALSE(AdmobManager::isFullBannerLoaded());
  EXPECT_EQ(ads().configurations(), 0);
  EXPECT_TRUE(ads().requests().empty());
  EXPECT_EQ(engine::ads::AdServices::current().offlineConsent()->updates(), 0);
  // The toast flag and the missing Reset line show that the consent button turns back before it
  // touches the consent manager.
  EXPECT_FALSE(ump->isShowToast);
  EXPECT_FALSE(log().contains("UmpManager.Reset()"));
}

// The test sets the engine's platform and leaves GameData::platform alone, so the Web decision has
// to follow from the engine's value.
TEST_F(AdLayerTest, PretendingWebOnTheCommandLineIsTheWebBuildToo) {
  engine::Application::setPlatform(engine::RuntimePlatform::Web);
  buildFirstScene();
  consentDone();
  AdmobManager::InitAdmob();
  stepSeconds(5);
  EXPECT_EQ(ads().configurations(), 0);
}

// Both ways to start the ads are tried, the manager's own and the GameManager button, with consent
// complete so that the switch is the one thing in the way.
TEST_F(AdLayerTest, TheAdDebugSwitchDontInitAdmobKeepsTheAdsOff) {
  buildFirstScene([](GameDebug& d) { d.dontInitAdmob = true; });
  consentDone();
  AdmobManager::InitAdmob();
  GameManager::ButtonInitAdmob();
  stepSeconds(10);
  EXPECT_EQ(ads().configurations(), 0);
  EXPECT_EQ(ads().initializeCalls(), 0);
  EXPECT_TRUE(ads().requests().empty());
}

// AdLayer is called in place of AdmobManager, and the results are the manager's own log line and
// the network's inspector object, so each call has gone all the way through.
TEST_F(AdLayerTest, TheSpineReachesTheManagerThroughItsAdSeam) {
  buildFirstScene();
  consentDone();
  AdLayer::InitAdmob();  // what ButtonPlay calls
  stepUntil([] { return AdLayer::isFullBannerLoaded(); });
  EXPECT_TRUE(AdLayer::isFullBannerLoaded());
  AdLayer::ShowFullBanner();
  step();
  EXPECT_TRUE(log().contains("AdmobManager.Interstitial ad full screen content opened."));
  AdLayer::OpenAdInspector();
  step();
  EXPECT_NE(ads().inspectorObject(), nullptr);
}

// The copy must remove itself without disturbing instance. Once the real manager is destroyed too,
// the static operations must cope with an empty instance: InitAdmob logs a line, ShowFullBanner
// does nothing harmful and isFullBannerLoaded answers false.
TEST_F(AdLayerTest, OnlyTheFirstAdObjectLivesAndWithoutOneTheOperationsSaySo) {
  buildFirstScene();
  engine::Ref<engine::GameObject> second = world().createGameObject("AdmobManager (copy)");
  second->addComponent<AdmobManager>();
  step();
  EXPECT_FALSE(second);  // destroyed at the end of its first frame
  EXPECT_EQ(AdmobManager::instance.get(), manager);
  engine::Destroy(&manager->gameObject());
  step();
  EXPECT_FALSE(AdmobManager::instance);
  AdmobManager::InitAdmob();
  AdmobManager::ShowFullBanner();
  EXPECT_FALSE(AdmobManager::isFullBannerLoaded());
  EXPECT_TRUE(log().contains("AdmobManager.InitAdmob(): no AdmobManager is running"));
}

}  // namespace
}  // namespace ad_test
