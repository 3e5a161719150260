/*
 * Runs the life of a banner and of an interstitial after the game gets its handle: load or show,
 * drawing, presses, closing and teardown. View callbacks and posted work hold weak pointers to the
 * handle, so a late one finds nothing and stops. Notifications other than the load result go
 * through `later`, which posts them to the network's delivery queue and drops them if the handle
 * was destroyed meanwhile. Banner pages and interstitials share one full-screen claim on the
 * network, and whichever handle took it must give it back exactly once.
 */
#include "engine/ads/OfflineAdHandles.hpp"

#include "engine/ads/Deliveries.hpp"
#include "engine/ads/HouseAdViews.hpp"
#include "engine/ads/OfflineAdNetwork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine::ads {

namespace {
// Clears the reference even when the object is already gone, so the handle's `if (page_)` tests
// read false afterwards.
void takeDownObject(World& world, Ref<GameObject>& object) {
  if (GameObject* go = object.get()) world.destroy(go);
  object.reset();
}
}  // namespace

// --- banner view --------------------------------------------------------------------

OfflineBannerView::OfflineBannerView(std::weak_ptr<OfflineAdNetwork> network, std::string adUnitId, AdSize size,
                                     AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

OfflineBannerView::~OfflineBannerView() {
  // A handle dropped without Destroy still takes its banner off the screen.
  if (auto net = network_.lock()) {
    takeDownObject(net->world(), banner_);
    // An open page means this banner holds the full-screen claim. Releasing without one could free
    // a claim that an interstitial is holding.
    if (page_) {
      takeDownObject(net->world(), page_);
      net->releaseFullScreen();
    }
  }
}

// Checks twice: the network must exist when posting, and the view must still be alive and not
// destroyed when the delivery runs. `notify` is captured by value because the caller's function
// has returned by then.
void OfflineBannerView::later(std::function<void(OfflineBannerView&)> notify) {
  auto net = network_.lock();
  if (!net) return;
  std::weak_ptr<OfflineBannerView> self = weak_from_this();
  net->deliveries().post(0, [self, notify] {
    auto view = self.lock();
    if (view && !view->destroyed_) notify(*view);
  });
}

void OfflineBannerView::LoadAd(const AdRequest&) {
  auto net = network_.lock();
  if (!net || destroyed_) return;
  size_t request = net->record("banner", adUnitId_);
  // Two quick loads get generations 1 and 2. When the first answer arrives, 1 no longer equals 2
  // and it is dropped, so one banner is drawn for the latest load. The dropped request stays
  // unanswered in the network's record and uses up no creative.
  int generation = ++generation_;
  std::weak_ptr<OfflineBannerView> self = weak_from_this();
  net->deliveries().post(net->settings().loadLatencySeconds, [self, request, generation] {
    if (auto view = self.lock()) view->answer(request, generation);
  });
}

void OfflineBannerView::answer(size_t request, int generation) {
  auto net = network_.lock();
  // This test comes before the network is asked, because asking marks the request answered and
  // moves the creative rotation on.
  if (!net || destroyed_ || generation != generation_) return;
  OfflineAdNetwork::Answer a = net->answer(request);
  // A failed load leaves the earlier creative, response info and banner object in place.
  if (a.error) {
    OnBannerAdLoadFailed.invoke(*a.error);
    return;
  }
  info_ = a.info;
  creative_ = *a.creative;
  draw();
  OnBannerAdLoaded.invoke();
  // Counted once the banner has been on screen for a frame.
  const int64_t value = net->settings().bannerValueMicros;
  const std::string currency = net->settings().currencyCode;
  // The value and currency are copied now, so the delivery needs nothing from the network. The
  // `banner_` test skips the impression and the payment when no view could be made, although the
  // load itself was reported as successful.
  later([value, currency](OfflineBannerView& v) {
    if (!v.banner_) return;
    v.OnAdImpressionRecorded.invoke();
    v.OnAdPaid.invoke(AdValue{value, currency});
  });
}

void OfflineBannerView::draw() {
  auto net = network_.lock();
  if (!net) return;
  // A later load reuses the banner object already on screen and presents the new creative in it.
  if (!banner_) banner_ = net->instantiateView("ads/HouseBanner");
  HouseBanner* view = banner_ ? banner_->getComponent<HouseBanner>() : nullptr;
  if (!view) return;
  view->present(creative_, net->isTestDevice(), size_, position_);
  std::weak_ptr<OfflineBannerView> self = weak_from_this();
  // A strong pointer here would let the view on screen keep its handle alive, and the destructor
  // that takes the banner down would not run.
  view->clicked = [self] {
    if (auto v = self.lock()) v->pressed();
  };
}

// Ignored while a page is already open. The click is posted before the claim is tried, so a press
// counts as a click even when another full-screen ad keeps the page from opening.
void OfflineBannerView::pressed() {
  auto net = network_.lock();
  if (!net || destroyed_ || page_) return;
  later([](OfflineBannerView& v) { v.OnAdClicked.invoke(); });
  // The ad's page opens in the game, over everything, like a real banner's.
  if (!net->claimFullScreen()) return;
  page_ = net->instantiateView("ads/HouseFullScreen");
  HouseFullScreen* page = page_ ? page_->getComponent<HouseFullScreen>() : nullptr;
  // Without a usable page nothing could call `closePage`, so the claim is given back here;
  // otherwise it would block later full-screen ads.
  if (!page) {
    takeDownObject(net->world(), page_);
    net->releaseFullScreen();
    return;
  }
  page->present(creative_, net->isTestDevice(), "openPage");
  std::weak_ptr<OfflineBannerView> self = weak_from_this();
  // Copied because a new load may replace `creative_` while this page is open; the page must keep
  // the link of the ad it shows.
  std::string url = creative_.url;
  page->clicked = [self, url] {
    if (auto v = self.lock())
      if (auto n = v->network_.lock()) n->openPage(url);
  };
  page->closed = [self] {
    if (auto v = self.lock()) v->closePage();
  };
  later([](OfflineBannerView& v) { v.OnAdFullScreenContentOpened.invoke(); });
}

void OfflineBannerView::closePage() {
  auto net = network_.lock();
  // Testing `page_` makes a second close do nothing, so the claim is not released twice.
  if (!net || !page_) return;
  takeDownObject(net->world(), page_);
  net->releaseFullScreen();
  later([](OfflineBannerView& v) { v.OnAdFullScreenContentClosed.invoke(); });
}

void OfflineBannerView::Destroy() {
  if (destroyed_) return;
  // From here on, pending load answers, queued notifications and presses are ignored, and a new
  // `LoadAd` returns at once.
  destroyed_ = true;
  if (auto net = network_.lock()) {
    takeDownObject(net->world(), banner_);
    if (page_) {
      takeDownObject(net->world(), page_);
      net->releaseFullScreen();
    }
  }
}

// --- interstitial ---------------------------------------------------------------------

OfflineInterstitialAd::OfflineInterstitialAd(std::weak_ptr<OfflineAdNetwork> network, HouseCreative creative,
                                             ResponseInfo info, double loadedAt)
    : network_(std::move(network)), creative_(std::move(creative)), info_(std::move(info)), loadedAt_(loadedAt) {}

OfflineInterstitialAd::~OfflineInterstitialAd() { takeDown(); }

// Tests run from permanent reasons to passing ones: network gone, ad used up, ad expired, then
// screen taken. An ad refused for the last reason can still be shown once the other ad closes.
std::optional<AdError> OfflineInterstitialAd::whyNot() const {
  auto net = network_.lock();
  if (!net) return AdError{AdErrorCode::InternalError, "The ad network is gone."};
  switch (state_) {
    case State::Destroyed: return AdError{AdErrorCode::InternalError, "The ad has been destroyed."};
    case State::Showing:
    case State::Shown: return AdError{AdErrorCode::InternalError, "The ad has already been shown."};
    case State::Ready: break;
  }
  // Age counts from the moment the load was answered, in unscaled time. With an expiry of 3600 and
  // a load at 100, the ad can still show at 3700 and is refused after that.
  if (net->world().time().unscaledTime - loadedAt_ > net->settings().expirySeconds)
    return AdError{AdErrorCode::InternalError, "The ad has expired."};
  if (net->fullScreenOnShow()) return AdError{AdErrorCode::InternalError, "Another full-screen ad is on show."};
  return std::nullopt;
}

bool OfflineInterstitialAd::CanShowAd() const { return !whyNot(); }

void OfflineInterstitialAd::later(std::function<void(OfflineInterstitialAd&)> notify) {
  auto net = network_.lock();
  if (!net) return;
  std::weak_ptr<OfflineInterstitialAd> self = weak_from_this();
  net->deliveries().post(0, [self, notify] {
    auto ad = self.lock();
    if (ad && ad->state_ != State::Destroyed) notify(*ad);
  });
}

void OfflineInterstitialAd::Show() {
  // A refusal leaves the state alone and reaches the game as a posted notification, not during
  // this call.
  if (std::optional<AdError> why = whyNot()) {
    AdError error = *why;
    later([error](OfflineInterstitialAd& ad) { ad.OnAdFullScreenContentFailed.invoke(error); });
    return;
  }
  auto net = network_.lock();
  // The result needs no check: `whyNot` has just found the network alive and the claim free.
  net->claimFullScreen();
  state_ = State::Showing;
  object_ = net->instantiateView("ads/HouseFullScreen");
  if (HouseFullScreen* view = object_ ? object_->getComponent<HouseFullScreen>() : nullptr) {
    view->present(creative_, net->isTestDevice(), "playNow");
    std::weak_ptr<OfflineInterstitialAd> self = weak_from_this();
    view->clicked = [self] {
      if (auto ad = self.lock()) ad->pressed();
    };
    view->closed = [self] {
      if (auto ad = self.lock()) ad->close();
    };
  }
  const int64_t value = net->settings().interstitialValueMicros;
  const std::string currency = net->settings().currencyCode;
  // Two nested posts put the impression one delivery after the opening. An ad closed in between is
  // in state Shown, which still passes the test in `later`, so its impression and payment are
  // reported; after `Destroy` they are not.
  later([value, currency](OfflineInterstitialAd& ad) {
    ad.OnAdFullScreenContentOpened.invoke();
    // Counted once the ad has been on screen for a frame.
    ad.later([value, currency](OfflineInterstitialAd& shown) {
      shown.OnAdImpressionRecorded.invoke();
      shown.OnAdPaid.invoke(AdValue{value, currency});
    });
  });
}

void OfflineInterstitialAd::pressed() {
  if (state_ != State::Showing) return;
  later([](OfflineInterstitialAd& ad) { ad.OnAdClicked.invoke(); });
  if (auto net = network_.lock()) net->openPage(creative_.url);
}

// Moving to Shown makes the ad single-use. `takeDown` must run before the state changes, since it
// acts only in state Showing.
void OfflineInterstitialAd::close() {
  if (state_ != State::Showing) return;
  takeDown();
  state_ = State::Shown;
  later([](OfflineInterstitialAd& ad) { ad.OnAdFullScreenContentClosed.invoke(); });
}

// Shared by `close`, `Destroy` and the destructor. State Showing stands for holding the claim, so
// in other states there is nothing to release. It leaves the state unchanged; callers set the next
// one.
void OfflineInterstitialAd::takeDown() {
  if (state_ != State::Showing) return;
  if (auto net = network_.lock()) {
    takeDownObject(net->world(), object_);
    net->releaseFullScreen();
  }
  object_.reset();
}

void OfflineInterstitialAd::Destroy() {
  takeDown();
  state_ = State::Destroyed;
}

}  // namespace engine::ads
