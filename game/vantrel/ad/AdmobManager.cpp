/*
 * Runs the banner and the interstitial from one manager object, which static operations look up at
 * each call. InitAdmob starts two polling coroutines: one waits for the consent step, then
 * configures and initialises the ads library; the other waits for isInitComplete and then loads
 * the interstitial. The library's completion callback sets that flag and also requests the banner.
 * Closing an interstitial loads the next one, and failed loads are retried a limited number of
 * times.
 */
#include "game/vantrel/ad/AdmobManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Scheduler.hpp"
#include "game/vantrel/ad/AdPlatform.hpp"
#include "game/vantrel/ad/UmpManager.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"

GRENDIVAR_DEFINE_COMPONENT(AdmobManager, engine::Behaviour)

namespace ads = engine::ads;

engine::Ref<AdmobManager> AdmobManager::instance;
bool AdmobManager::isInitComplete;
std::string AdmobManager::bannerID_Android;
std::string AdmobManager::bannerID_IOS;
std::string AdmobManager::fullBannerID_Android;
std::string AdmobManager::fullBannerID_IOS;
std::vector<std::string> AdmobManager::testDeviceIds;

namespace {
// Stands after the static members above, so they are already constructed should reset run during
// static initialisation.
const engine::StaticReset resetAdmobManager(&AdmobManager::reset);

// The live manager for a static operation; null, with an error line, when
// the first scene's ad object is missing.
AdmobManager* live(const char* op) {
  if (AdmobManager* m = AdmobManager::instance.get()) return m;
  engine::Log::error(std::string("AdmobManager.") + op + ": no AdmobManager is running");
  return nullptr;
}

// Takes a pointer to the member to read, so one helper serves each switch. With no GameDebug
// instance a switch counts as off.
bool debugSwitch(bool GameDebug::*which) {
  GameDebug* d = GameDebug::instance.get();
  return d && d->*which;
}

std::string responseText(const std::optional<ads::ResponseInfo>& info) { return info ? info->toString() : std::string(); }
}  // namespace

void AdmobManager::declare(engine::TypeBuilder<AdmobManager>& t) {
  GRENDIVAR_FIELDS(t, bg, logoVantrelButtonForWeb, OnAdOpeningEvent, OnAdClosedEvent);
  // The load-failure path calls this method by its text name through Invoke, so the name here and
  // the one there must stay the same.
  t.method("RetryInterstitial", &AdmobManager::RetryInterstitial)
   .staticMethod("InitAdmob", &AdmobManager::InitAdmob)
   .staticMethod("InitFullBanner", &AdmobManager::InitFullBanner)
   .staticMethod("ShowFullBanner", &AdmobManager::ShowFullBanner)
   .staticMethod("InitUmpManager", &AdmobManager::InitUmpManager)
   .staticMethod("RestAndInitUmpManagerShowToast", &AdmobManager::RestAndInitUmpManagerShowToast)
   .staticMethod("OpenAdInspector", &AdmobManager::OpenAdInspector);
}

// Each entry is a plain static function, so callers of the table need neither this class nor a
// pointer to a manager.
AdLayerOps AdmobManager::adLayer() {
  AdLayerOps ops;
  ops.InitAdmob = &AdmobManager::InitAdmob;
  ops.InitFullBanner = &AdmobManager::InitFullBanner;
  ops.isFullBannerLoaded = &AdmobManager::isFullBannerLoaded;
  ops.ShowFullBanner = &AdmobManager::ShowFullBanner;
  ops.InitUmpManager = &AdmobManager::InitUmpManager;
  ops.RestAndInitUmpManagerShowToast = &AdmobManager::RestAndInitUmpManagerShowToast;
  ops.OpenAdInspector = &AdmobManager::OpenAdInspector;
  return ops;
}

// Clears the reference and the flag and restores the built-in ids. Values read from the settings
// file are lost until a new first manager runs Awake.
void AdmobManager::reset() {
  instance.reset();
  isInitComplete = false;
  bannerID_Android = AdPlatform::kBannerAndroid;
  bannerID_IOS = AdPlatform::kBannerIOS;
  fullBannerID_Android = AdPlatform::kFullBannerAndroid;
  fullBannerID_IOS = AdPlatform::kFullBannerIOS;
  testDeviceIds = AdPlatform::defaultTestDeviceIds();
}

// The current ids go in and come back out, so an entry the file lacks or gets wrong returns
// unchanged. Loading into an empty Deployment would blank those ids instead.
void AdmobManager::LoadDeploymentSettings() {
  AdPlatform::Deployment d;
  d.bannerAndroid = bannerID_Android;
  d.bannerIOS = bannerID_IOS;
  d.fullBannerAndroid = fullBannerID_Android;
  d.fullBannerIOS = fullBannerID_IOS;
  d.testDeviceIds = testDeviceIds;
  AdPlatform::loadDeployment(d);
  bannerID_Android = d.bannerAndroid;
  bannerID_IOS = d.bannerIOS;
  fullBannerID_Android = d.fullBannerAndroid;
  fullBannerID_IOS = d.fullBannerIOS;
  testDeviceIds = d.testDeviceIds;
}

// --- lifecycle -----------------------------------------------------------------------

void AdmobManager::Awake() {
  if (!instance) {
    // Claims the static slot before loading. A later manager finds it taken, destroys its own
    // object and does not read the settings file again.
    instance = this;
    LoadDeploymentSettings();
  } else if (instance != this) {
    engine::Destroy(&gameObject());
  }
  engine::DontDestroyOnLoad(&gameObject());
}

// On the Web the logo button stays and the banner's background goes; elsewhere the logo button is
// hidden. The Web path returns before the UmpManager lookup, as no consent step runs there.
void AdmobManager::Start() {
  if (AdPlatform::onWeb()) {
    if (bg) bg->setActive(false);
    return;
  }
  if (logoVantrelButtonForWeb) logoVantrelButtonForWeb->setActive(false);
  // The band behind the banner only where a banner can show: elsewhere every
  // load fails ("unexpected_platform") and the band would only push the
  // screens' top rows down for nothing.
  if (bg && !AdPlatform::onPhone()) bg->setActive(false);
  if (AdmobManager* m = instance.get()) m->umpManager = m->gameObject().getComponent<UmpManager>();
}

void AdmobManager::OnDestroy() {
  // A surplus manager destroyed by Awake passes through here too. Without this test it would clear
  // the reference to the one still running.
  if (instance != this) return;
  if (_bannerView) _bannerView->Destroy();
  if (_interstitialAd) _interstitialAd->Destroy();
  _bannerView.reset();
  _interstitialAd.reset();
  instance.reset();
}

// --- start-up -------------------------------------------------------------------------

void AdmobManager::InitAdmob() {
  if (AdPlatform::onWeb() || debugSwitch(&GameDebug::dontInitAdmob)) return;
  AdmobManager* m = live("InitAdmob()");
  if (!m) return;
  // At most one first step waits for the consent step.
  if (engine::Scheduler::of(engine::World::current()).isRunning(m->initAdmobStep1_)) m->StopCoroutine(m->initAdmobStep1_);
  m->initAdmobStep1_ = m->StartCoroutine(m->_InitAdmob_Step1());
  // Can be started right away, because its coroutine waits for isInitComplete before it loads
  // anything.
  InitFullBanner();
}

// Looks at the consent flag every half second and has no time limit, so without a finished consent
// step the ads library is never initialised from here.
engine::Routine AdmobManager::_InitAdmob_Step1() {
  while (!UmpManager::isUpdateComplete) co_await engine::WaitForSeconds(0.5f);
  _InitAdmob_Step2();
  co_await engine::NextFrame{};
}

// The limits are tested from the highest down, so the first match wins: age 18 gives MA, 17 and 12
// give T, 9 gives PG and 8 gives G. The under-age tag has its own limit, so a 17-year-old is rated
// T and still tagged.
ads::RequestConfiguration AdmobManager::ConfigurationForAge(int age, bool testDevices) {
  ads::RequestConfiguration c;
  if (age >= 18)
    c.maxAdContentRating = ads::MaxAdContentRating::MA;
  else if (age >= 12)
    c.maxAdContentRating = ads::MaxAdContentRating::T;
  else if (age >= 9)
    c.maxAdContentRating = ads::MaxAdContentRating::PG;
  else
    c.maxAdContentRating = ads::MaxAdContentRating::G;
  c.tagForUnderAgeOfConsent = age < 18 ? ads::RequestTag::True : ads::RequestTag::False;
  if (testDevices) {
    c.testDeviceIds.push_back("SIMULATOR");
    c.testDeviceIds.insert(c.testDeviceIds.end(), testDeviceIds.begin(), testDeviceIds.end());
  }
  return c;
}

void AdmobManager::_InitAdmob_Step2() {
  const bool testDevices = debugSwitch(&GameDebug::AdmobDebug);
  if (testDevices) engine::Log::info("Admob Add TestID");
  // Set before Initialize, because the completion callback requests the banner at once and that
  // request should already follow the age limits.
  ads::MobileAds::SetRequestConfiguration(ConfigurationForAge(DataBirthday::age, testDevices));
  // The ad handlers change manager fields, schedule retries and run scene callbacks, which belong
  // on the main thread.
  ads::MobileAds::SetDeliverEventsOnMainThread(true);
  ads::MobileAds::Initialize([](const ads::InitializationStatus&) {
    engine::Log::info("AdmobManager MobileAds.initialization is complete!");
    // Releases _InitFullBanner_Step1, which sees the flag at its next half-second check. The
    // banner does not poll and is requested straight from this callback.
    isInitComplete = true;
    InitBanner();
  });
}

// --- banner ---------------------------------------------------------------------------

void AdmobManager::InitBanner() {
  if (AdmobManager* m = live("InitBanner()")) m->RequestBanner();
}

void AdmobManager::RequestBanner() {
  const std::string unit = AdPlatform::adUnit(bannerID_Android, bannerID_IOS);
  // One banner at a time: the old view is destroyed before a new one is created.
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView.reset();
  }
  _bannerView = ads::MobileAds::CreateBannerView(unit, ads::AdSize::Banner(), ads::AdPosition::Top);
  if (!_bannerView) return;
  _bannerView->LoadAd(CreateAdRequest());
  engine::Ref<AdmobManager> self = this;
  // The view stores the handler, so a shared pointer captured in it would make the view keep
  // itself alive. The manager is held by Ref for a similar reason: it may be gone when the event
  // arrives.
  std::weak_ptr<ads::BannerView> view = _bannerView;
  ads::BannerView& b = *_bannerView;
  b.OnBannerAdLoaded.add([self, view] {
    auto v = view.lock();
    engine::Log::info("AdmobManager.Banner view loaded an ad with response : " +
                      responseText(v ? v->GetResponseInfo() : std::nullopt));
    if (AdmobManager* m = self.get()) m->isBannerLoaded = true;
  });
  b.OnBannerAdLoadFailed.add([](const ads::AdError& e) {
    engine::Log::error("AdmobManager.Banner view failed to load an ad with error : " + e.toString());
  });
  b.OnAdPaid.add([](const ads::AdValue& v) {
    engine::Log::infof("AdmobManager.Banner view paid ", v.value, " ", v.currencyCode, ".");
  });
  b.OnAdImpressionRecorded.add([] { engine::Log::info("AdmobManager.Banner view recorded an impression."); });
  b.OnAdClicked.add([] { engine::Log::info("AdmobManager.Banner view was clicked."); });
  b.OnAdFullScreenContentOpened.add([] { engine::Log::info("AdmobManager.Banner view full screen content opened."); });
  b.OnAdFullScreenContentClosed.add([] { engine::Log::info("AdmobManager.Banner view full screen content closed."); });
}

// --- interstitial -----------------------------------------------------------------------

void AdmobManager::InitFullBanner() {
  if (AdPlatform::onWeb()) return;
  AdmobManager* m = live("InitFullBanner()");
  if (!m) return;
  // A second call replaces a coroutine still waiting, so repeated calls do not pile up several
  // loads for the moment initialisation completes.
  if (engine::Scheduler::of(engine::World::current()).isRunning(m->initFullBannerStep1_))
    m->StopCoroutine(m->initFullBannerStep1_);
  m->initFullBannerStep1_ = m->StartCoroutine(m->_InitFullBanner_Step1());
}

engine::Routine AdmobManager::_InitFullBanner_Step1() {
  while (!isInitComplete) co_await engine::WaitForSeconds(0.5f);
  _InitFullBanner_Step2();
}

void AdmobManager::_InitFullBanner_Step2() {
  // An interstitial that is ready to show is kept; a missing or used-up one is replaced.
  if (!_interstitialAd || !_interstitialAd->CanShowAd()) RequestAndLoadInterstitialAd();
}

void AdmobManager::RetryInterstitial() { RequestAndLoadInterstitialAd(); }

void AdmobManager::invokeAll(const std::vector<engine::PersistentCall>& calls) {
  for (const engine::PersistentCall& c : calls) c.invoke();
}

void AdmobManager::RequestAndLoadInterstitialAd() {
  const std::string unit = AdPlatform::adUnit(fullBannerID_Android, fullBannerID_IOS);
  // The old ad is dropped before the load starts, so isFullBannerLoaded answers false until the
  // new one arrives.
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  engine::Ref<AdmobManager> self = this;
  ads::InterstitialAd::Load(unit, CreateAdRequest(), [self](std::shared_ptr<ads::InterstitialAd> ad,
                                                            std::optional<ads::AdError> error) {
    // The load finishes later, and the manager may have been destroyed by then; in that case the
    // result is ignored.
    AdmobManager* m = self.get();
    if (!m) return;
    if (!ad || error) {
      engine::Log::error("AdmobManager.interstitial ad failed to load an ad with error : " +
                         (error ? error->toString() : std::string("no ad")));
      // Counts from 0, so the first and second failures in a row each schedule a retry and the
      // third does not: three attempts in all. Only a successful load sets the counter back to 0.
      if (m->_interstitialAdLoadFailedTimes <= 1) {
        ++m->_interstitialAdLoadFailedTimes;
        m->Invoke("RetryInterstitial", 10);
      }
      return;
    }
    engine::Log::info("AdmobManager.Interstitial FullAD 插页广告加载完毕 response : " + responseText(ad->GetResponseInfo()));
    m->_interstitialAd = ad;
    m->_interstitialAdLoadFailedTimes = 0;
    ad->OnAdPaid.add([](const ads::AdValue& v) {
      engine::Log::infof("AdmobManager.Interstitial ad paid ", v.value, " ", v.currencyCode, ".");
    });
    ad->OnAdImpressionRecorded.add([] { engine::Log::info("AdmobManager.Interstitial ad recorded an impression."); });
    ad->OnAdClicked.add([] { engine::Log::info("AdmobManager.Interstitial ad was clicked."); });
    ad->OnAdFullScreenContentOpened.add([self] {
      engine::Log::info("AdmobManager.Interstitial ad full screen content opened.");
      if (AdmobManager* mm = self.get()) mm->invokeAll(mm->OnAdOpeningEvent);
    });
    // The game's own closing calls run first, then the replacement is loaded. The Ref is checked
    // anew because the manager can disappear while the ad is open.
    ad->OnAdFullScreenContentClosed.add([self] {
      engine::Log::info("Interstitial ad full screen content closed.");
      AdmobManager* mm = self.get();
      if (!mm) return;
      mm->invokeAll(mm->OnAdClosedEvent);
      mm->RequestAndLoadInterstitialAd();  // the next one is ready in time
    });
    ad->OnAdFullScreenContentFailed.add([](const ads::AdError& e) {
      engine::Log::error("Interstitial ad failed to open full screen content with error : " + e.toString());
    });
  });
}

// Reads the instance directly instead of through live(), so asking before a manager exists gives a
// plain false and no error line.
bool AdmobManager::isFullBannerLoaded() {
  if (AdPlatform::onWeb()) return false;
  AdmobManager* m = instance.get();
  return m && m->_interstitialAd && m->_interstitialAd->CanShowAd();
}

// Shows nothing when no ad is ready and does not wait for one; the caller's request is not
// remembered. With no ad held, the call starts a load for a later request.
void AdmobManager::ShowFullBanner() {
  if (AdPlatform::onWeb()) return;
  AdmobManager* m = live("ShowFullBanner()");
  if (!m) return;
  if (m->_interstitialAd && m->_interstitialAd->CanShowAd())
    m->_interstitialAd->Show();
  else if (!m->_interstitialAd)
    InitFullBanner();  // one is ready next time; a handle that cannot show is left alone
}

// --- consent and the inspector ------------------------------------------------------------

void AdmobManager::InitUmpManager() {
  if (AdPlatform::onWeb()) return;
  AdmobManager* m = live("InitUmpManager()");
  if (!m) return;
  // Start normally fills this in, but an operation may be called before Start has run, so the
  // lookup is repeated when the reference is empty.
  if (!m->umpManager) m->umpManager = m->gameObject().getComponent<UmpManager>();
  if (UmpManager* u = m->umpManager.get())
    u->Init();
  else
    engine::Log::error("AdmobManager.InitUmpManager(): no UmpManager beside the AdmobManager");
}

void AdmobManager::RestAndInitUmpManagerShowToast() {
  if (AdPlatform::onWeb()) return;
  AdmobManager* m = live("RestAndInitUmpManagerShowToast()");
  if (!m) return;
  if (!m->umpManager) m->umpManager = m->gameObject().getComponent<UmpManager>();
  // Set before the consent step is started again, so the flag is already in place when Init runs.
  if (UmpManager* u = m->umpManager.get()) u->isShowToast = true;
  UmpManager::Reset();
  InitUmpManager();
}

// Goes straight to the ads library, so unlike the other operations it needs no live manager.
void AdmobManager::OpenAdInspector() {
  ads::MobileAds::OpenAdInspector([](std::optional<ads::AdError>) {});
}
