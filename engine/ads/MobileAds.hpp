// The mobile ads platform library as the game uses it: a request
// configuration, delivery of notifications on the frame thread, one
// initialisation with a completion callback, banner views, interstitials and
// the ad inspector.
//
// The static calls below go to the current world's ads platform
// (AdServices.hpp), which is the offline network of our own unless a build
// installs another. Every callback and notification arrives on the frame
// thread, during the routines phase of a frame, never inside the call that
// asked for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdEvent.hpp"
#include "engine/ads/AdTypes.hpp"

namespace engine::ads {

// A banner placed over the game. The game keeps the handle; Destroy takes
// the banner off the screen and ends its notifications.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Asks for an ad; OnBannerAdLoaded or OnBannerAdLoadFailed follows. A
  // loaded banner is drawn at once; a later load replaces its ad.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  // The last loaded ad's information, or none before one has loaded.
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  AdEvent<> OnBannerAdLoaded;
  AdEvent<const AdError&> OnBannerAdLoadFailed;
  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
};

// A full-screen ad, loaded ahead and shown when the game chooses.
class InterstitialAd {
 public:
  // Success is an ad and no error; failure no ad and an error.
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

  virtual ~InterstitialAd() = default;
  // Loaded, not yet shown, not destroyed, not expired, and nothing else full
  // screen is on show.
  virtual bool CanShowAd() const = 0;
  // Shows the ad over everything; OnAdFullScreenContentOpened follows, or
  // OnAdFullScreenContentFailed when it cannot be shown.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<const AdError&> OnAdFullScreenContentFailed;
};

// What a mobile ads library offers; the offline network implements it, a
// phone build would wrap its vendor's library in it.
class AdsPlatform {
 public:
  virtual ~AdsPlatform() = default;
  virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual RequestConfiguration requestConfiguration() const = 0;
  virtual void setDeliverEventsOnMainThread(bool on) = 0;
  virtual bool deliversEventsOnMainThread() const = 0;
  virtual void initialize(std::function<void(const InitializationStatus&)> completion) = 0;
  virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                InterstitialAd::LoadCallback callback) = 0;
  virtual void openAdInspector(std::function<void(std::optional<AdError>)> closed) = 0;
};

class MobileAds {
 public:
  // Applies to every later request.
  static void SetRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration GetRequestConfiguration();
  // Every ad callback and notification runs on the frame thread.
  static void SetDeliverEventsOnMainThread(bool on);
  // The completion callback arrives once the library is ready; each call
  // initialises again and calls back again.
  static void Initialize(std::function<void(const InitializationStatus&)> completion);
  static std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  // A developer overlay; `closed` is called when it is closed.
  static void OpenAdInspector(std::function<void(std::optional<AdError>)> closed);
};

}  // namespace engine::ads
