// The offline network's banner views and interstitials (OfflineAdNetwork.hpp).
// A handle talks to its network through a weak pointer: once the world (and
// with it the network) is gone, a handle the game still holds does nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/MobileAds.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace engine::ads {

class OfflineAdNetwork;

class OfflineBannerView : public BannerView, public std::enable_shared_from_this<OfflineBannerView> {
 public:
  OfflineBannerView(std::weak_ptr<OfflineAdNetwork> network, std::string adUnitId, AdSize size, AdPosition position);
  ~OfflineBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Destroy() override;
  std::optional<ResponseInfo> GetResponseInfo() const override { return info_; }

  // The banner on screen (null before an ad has loaded, and after Destroy).
  GameObject* bannerObject() const { return banner_.get(); }
  // The page a press on the banner opened, while it is open.
  GameObject* pageObject() const { return page_.get(); }
  bool destroyed() const { return destroyed_; }

 private:
  void answer(size_t request, int generation);
  void draw();
  void pressed();
  void closePage();
  // Delivers `notify` on a later frame unless the banner is destroyed by then.
  void later(std::function<void(OfflineBannerView&)> notify);

  std::weak_ptr<OfflineAdNetwork> network_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::optional<ResponseInfo> info_;
  HouseCreative creative_;
  Ref<GameObject> banner_;
  Ref<GameObject> page_;
  bool destroyed_ = false;
  int generation_ = 0;  // a newer load makes an older answer moot
};

class OfflineInterstitialAd : public InterstitialAd, public std::enable_shared_from_this<OfflineInterstitialAd> {
 public:
  OfflineInterstitialAd(std::weak_ptr<OfflineAdNetwork> network, HouseCreative creative, ResponseInfo info,
                        double loadedAt);
  ~OfflineInterstitialAd() override;

  bool CanShowAd() const override;
  void Show() override;
  void Destroy() override;
  std::optional<ResponseInfo> GetResponseInfo() const override { return info_; }

  GameObject* adObject() const { return object_.get(); }
  // The reason Show would fail now, or none when it can show.
  std::optional<AdError> whyNot() const;

 private:
  enum class State { Ready, Showing, Shown, Destroyed };
  void pressed();
  void close();
  void takeDown();
  void later(std::function<void(OfflineInterstitialAd&)> notify);

  std::weak_ptr<OfflineAdNetwork> network_;
  HouseCreative creative_;
  ResponseInfo info_;
  double loadedAt_;
  State state_ = State::Ready;
  Ref<GameObject> object_;
};

}  // namespace engine::ads
