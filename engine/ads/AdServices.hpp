// The world's ads library and consent service. By default they are the
// offline ad network (OfflineAdNetwork.hpp, OfflineConsent.hpp), made with
// the settings as OfflineSettings::load() finds them when the service first
// comes into being; a build that wraps a real library installs its own two
// platforms instead. The facades (MobileAds, InterstitialAd::Load,
// ConsentInformation, ConsentForm::Load) go to the current world's service,
// so a fresh world has a fresh network.
#pragma once

#include <memory>

#include "engine/ads/Consent.hpp"
#include "engine/ads/Deliveries.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/World.hpp"

namespace engine::ads {

class OfflineAdNetwork;
class OfflineConsent;

class AdServices : public WorldService {
 public:
  explicit AdServices(World& world);
  ~AdServices() override;
  static AdServices& of(World& world) { return world.service<AdServices>(); }
  static AdServices& current() { return of(World::current()); }

  AdsPlatform& ads();
  ConsentPlatform& consent();
  // The offline network and consent service (null once others are installed).
  OfflineAdNetwork* offlineNetwork();
  OfflineConsent* offlineConsent();
  Deliveries& deliveries() { return deliveries_; }

  // Replaces both halves (a build with a real library).
  void install(std::unique_ptr<AdsPlatform> ads, std::unique_ptr<ConsentPlatform> consent);
  // Makes a new offline network and consent service with these settings
  // (tests; handles of the old one go quiet).
  void useOffline(const OfflineSettings& settings);

 private:
  World& world_;
  Deliveries deliveries_;
  std::shared_ptr<OfflineAdNetwork> network_;
  std::shared_ptr<OfflineConsent> consent_;
  std::unique_ptr<AdsPlatform> installedAds_;
  std::unique_ptr<ConsentPlatform> installedConsent_;
};

}  // namespace engine::ads
