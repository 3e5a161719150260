// The ad manager: the banner at the top of the screen and one interstitial
// loaded ahead for the flow controller to show between scenes. It lives on
// the first scene's ad object with the consent manager (UmpManager), survives
// every scene load, and sets the ads up only once the consent step has ended.
//
// Start-up (phone builds): the player presses Play -> InitAdmob. Its first
// routine polls UmpManager::isUpdateComplete every 0.5 s (scaled time; no
// limit) and then configures the ads library by the player's age (content
// rating, under-age tag, test devices with the debug switch) and initialises
// it; the completion requests the banner. Meanwhile InitFullBanner waits for
// that completion and loads the first interstitial. A failed interstitial
// load is retried twice, 10 s apart; the counter goes back only on success.
// Each close preloads the next one. On the Web build (and with the debug
// switch dontInitAdmob) nothing starts.
//
// The four ad unit ids and the two test device ids are deployment settings
// in content/settings/ads.json; on a system other than Android and iOS the
// unit id is "unexpected_platform", which fails every load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/schedule/Behaviour.hpp"

struct AdLayerOps;
class UmpManager;

class AdmobManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AdmobManager)

 public:
  static engine::Ref<AdmobManager> instance;
  static bool isInitComplete;  // the ads library has initialised; never reset in a run

  engine::Ref<UmpManager> umpManager;  // on the same object; found at the first activation
  bool isBannerLoaded = false;         // a banner has loaded; never reset
  engine::Ref<engine::GameObject> bg;                       // the band behind the banner (phone builds)
  engine::Ref<engine::GameObject> logoVantrelButtonForWeb;  // the maker's logo (the Web build)
  std::vector<engine::PersistentCall> OnAdOpeningEvent;     // an interstitial opened
  std::vector<engine::PersistentCall> OnAdClosedEvent;      // an interstitial closed

  // Deployment settings (content/settings/ads.json), with placeholders of the right form.
  static std::string bannerID_Android, bannerID_IOS;
  static std::string fullBannerID_Android, fullBannerID_IOS;
  static std::vector<std::string> testDeviceIds;  // two, 32 upper-case hexadecimal digits each

  std::shared_ptr<engine::ads::BannerView> _bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
  int _interstitialAdLoadFailedTimes = 0;

  // --- static operations (all act on instance) --------------------------------
  static void InitAdmob();
  static void InitFullBanner();
  static bool isFullBannerLoaded();
  static void ShowFullBanner();
  static void InitBanner();
  static void InitUmpManager();
  // The settings panel's consent button: forget the stored consent and ask
  // again, announcing the outcome in toasts.
  static void RestAndInitUmpManagerShowToast();
  static void OpenAdInspector();
  static void InitRewardedAd_GotProp() {}  // rewarded ads are not part of the game
  static void ShowRewardAd_GotPorp() {}

  // --- instance operations -------------------------------------------------------
  void RequestBanner();
  void RequestAndLoadInterstitialAd();
  static engine::ads::AdRequest CreateAdRequest() { return {}; }
  // The configuration for an age (0 when no birthday is known), with the test
  // devices when `testDevices` is on.
  static engine::ads::RequestConfiguration ConfigurationForAge(int age, bool testDevices);

  // The operations the spine reaches through its ad seam (installed by the kit).
  static AdLayerOps adLayer();
  // Reads content/settings/ads.json into the deployment settings; a missing
  // or bad entry keeps its placeholder, with a log line.
  static void LoadDeploymentSettings();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<AdmobManager>& t);
  // Every static back to its start value (a fresh game, engine::StaticReset).
  static void reset();

 private:
  engine::Routine _InitAdmob_Step1();
  void _InitAdmob_Step2();
  engine::Routine _InitFullBanner_Step1();
  void _InitFullBanner_Step2();
  void RetryInterstitial();  // the 10 s retry, a timed call
  void invokeAll(const std::vector<engine::PersistentCall>& calls);

  engine::RoutineHandle initAdmobStep1_;
  engine::RoutineHandle initFullBannerStep1_;
};
