/*
 * Keeps the ads platform and the consent platform that the static calls end up in. An offline pair
 * exists from construction on, and install can put another pair in front of it. The accessors pick
 * between the two on every call and the facades look up the current world's service afresh, so a
 * swap takes effect with the next call. Both offline halves get the same settings and the same
 * delivery queue.
 */
#include "engine/ads/AdServices.hpp"

#include "engine/ads/OfflineAdNetwork.hpp"
#include "engine/ads/OfflineConsent.hpp"

namespace engine::ads {

// deliveries_ has to exist before the body runs, because useOffline hands it to both offline
// halves.
AdServices::AdServices(World& world) : world_(world), deliveries_(world) { useOffline(OfflineSettings::load()); }

// Members go in reverse order of declaration, so the platforms are gone before the queue they were
// given.
AdServices::~AdServices() = default;

void AdServices::useOffline(const OfflineSettings& settings) {
  // Dropping the installed pair first makes the accessors fall back to the offline one. The queue
  // is not replaced, so work that the old pair has posted stays in it.
  installedAds_.reset();
  installedConsent_.reset();
  network_ = std::make_shared<OfflineAdNetwork>(world_, settings, deliveries_);
  consent_ = std::make_shared<OfflineConsent>(world_, settings, deliveries_);
  // The network asks through a weak pointer, so it does not keep the consent service alive. Once
  // that service is gone the answer is no, which means no personalised ads.
  std::weak_ptr<OfflineConsent> consent = consent_;
  network_->personalisedAllowed = [consent] {
    auto c = consent.lock();
    return c && c->personalisedAllowed();
  };
}

// The halves are chosen separately: installing a null for one of them leaves the offline one in
// use there.
AdsPlatform& AdServices::ads() { return installedAds_ ? *installedAds_ : *network_; }
ConsentPlatform& AdServices::consent() { return installedConsent_ ? *installedConsent_ : *consent_; }
OfflineAdNetwork* AdServices::offlineNetwork() { return installedAds_ ? nullptr : network_.get(); }
OfflineConsent* AdServices::offlineConsent() { return installedConsent_ ? nullptr : consent_.get(); }

// Takes ownership of both. The offline pair is kept underneath, hidden by the accessors, until
// useOffline replaces it.
void AdServices::install(std::unique_ptr<AdsPlatform> ads, std::unique_ptr<ConsentPlatform> consent) {
  installedAds_ = std::move(ads);
  installedConsent_ = std::move(consent);
}

// --- the facades ------------------------------------------------------------------------

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  AdServices::current().ads().setRequestConfiguration(configuration);
}
RequestConfiguration MobileAds::GetRequestConfiguration() { return AdServices::current().ads().requestConfiguration(); }
void MobileAds::SetDeliverEventsOnMainThread(bool on) { AdServices::current().ads().setDeliverEventsOnMainThread(on); }
void MobileAds::Initialize(std::function<void(const InitializationStatus&)> completion) {
  AdServices::current().ads().initialize(std::move(completion));
}
std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
  return AdServices::current().ads().createBannerView(adUnitId, size, position);
}
void MobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
  AdServices::current().ads().openAdInspector(std::move(closed));
}
void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
  AdServices::current().ads().loadInterstitial(adUnitId, request, std::move(callback));
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> callback) {
  AdServices::current().consent().update(parameters, std::move(callback));
}
bool ConsentInformation::IsConsentFormAvailable() { return AdServices::current().consent().isConsentFormAvailable(); }
ConsentStatus ConsentInformation::GetConsentStatus() { return AdServices::current().consent().consentStatus(); }
void ConsentInformation::Reset() { AdServices::current().consent().reset(); }
void ConsentForm::Load(LoadCallback callback) { AdServices::current().consent().loadForm(std::move(callback)); }

}  // namespace engine::ads
