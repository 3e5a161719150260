// The offline ad network: an ads library of our own, in the process, that a
// player can see and a test can steer. It serves the game's house ads (its
// own levels, drawn in the game's style) and answers like a real network:
//
//   - initialisation completes settings.initializationSeconds later;
//   - a load answers settings.loadLatencySeconds later (real time), with an
//     ad, or with settings.loadError when it is set not to fill; an ad unit
//     id not of the usual form ("unexpected_platform") always fails;
//   - only creatives within the configured maximum content rating are served;
//   - a banner is drawn at the top edge above every canvas, its standard size
//     scaled to the screen; pressing it opens the ad's page in the game;
//   - an interstitial is a full-screen card with a close button; it pauses
//     nothing: what the game does meanwhile is the game's business;
//   - impressions, clicks (the ad's web page goes to the platform's safe URL
//     opener), paid events and full-screen opened / closed arrive through the
//     handles' notifications, on the frame thread (Deliveries.hpp).
//
// Everything is driven by the world's clock and no shared random numbers are
// drawn, so a replay sees the same ads on the same frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class World;
}  // namespace engine

namespace engine::ads {

class Deliveries;

class OfflineAdNetwork : public AdsPlatform, public std::enable_shared_from_this<OfflineAdNetwork> {
 public:
  OfflineAdNetwork(World& world, const OfflineSettings& settings, Deliveries& deliveries);
  ~OfflineAdNetwork() override;

  // --- AdsPlatform ---------------------------------------------------------------
  void setRequestConfiguration(const RequestConfiguration& configuration) override;
  RequestConfiguration requestConfiguration() const override { return configuration_; }
  void setDeliverEventsOnMainThread(bool on) override { mainThread_ = on; }
  bool deliversEventsOnMainThread() const override { return mainThread_; }
  void initialize(std::function<void(const InitializationStatus&)> completion) override;
  std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        InterstitialAd::LoadCallback callback) override;
  void openAdInspector(std::function<void(std::optional<AdError>)> closed) override;

  // --- what happened (tests, the inspector) ------------------------------------------
  struct Request {
    std::string kind;      // "banner" or "interstitial"
    std::string adUnitId;
    double at = 0;         // real time of the request
    bool answered = false;
    bool filled = false;
    std::string answer;    // the creative, or the error
  };
  const std::vector<Request>& requests() const { return requests_; }
  int configurations() const { return configurations_; }
  int initializeCalls() const { return initializeCalls_; }
  bool isInitialized() const { return initialized_; }
  bool fullScreenOnShow() const { return fullScreen_ > 0; }
  GameObject* inspectorObject() const;

  // --- for the handles ---------------------------------------------------------------
  struct Answer {
    const HouseCreative* creative = nullptr;
    std::optional<AdError> error;
    ResponseInfo info;
  };
  // Answers request number `index` (from requests()).
  Answer answer(size_t index);
  size_t record(const std::string& kind, const std::string& adUnitId);
  Deliveries& deliveries() { return deliveries_; }
  const OfflineSettings& settings() const { return settings_; }
  World& world() { return world_; }
  // A request configuration that names a test device: its ads say so.
  bool isTestDevice() const;
  // Whether the player's consent allows personalised ads (set by AdServices).
  std::function<bool()> personalisedAllowed;
  // A copy of a view template that survives scene loads; null (one log line) when missing.
  GameObject* instantiateView(const std::string& path);
  bool claimFullScreen();
  void releaseFullScreen();
  void openPage(const std::string& url);

 private:
  World& world_;
  OfflineSettings settings_;
  Deliveries& deliveries_;
  RequestConfiguration configuration_;
  bool mainThread_ = false;
  bool initialized_ = false;
  int configurations_ = 0;
  int initializeCalls_ = 0;
  int fullScreen_ = 0;
  int nextResponse_ = 1;
  size_t nextCreative_ = 0;
  std::vector<Request> requests_;
  Ref<GameObject> inspector_;
  std::vector<std::string> missingViews_;
};

}  // namespace engine::ads
