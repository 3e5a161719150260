/*
 * Records ad requests, answers them after a delay, and keeps the resources the ad handles share. A
 * load is first entered in `requests_`; its index travels with the posted delivery, and `answer`
 * later settles that entry with a creative or an error. Answers read the request configuration at
 * delivery time, so a change made while a load is waiting applies to it. The full-screen claim is
 * a counter that stays at 0 or 1, and the inspector prints a snapshot of the configuration and
 * recent requests.
 */
#include "engine/ads/OfflineAdNetwork.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/ads/Deliveries.hpp"
#include "engine/ads/OfflineAdHandles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

namespace {
const char* failureMessage(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill: return "No ad to show.";
    case AdErrorCode::NetworkError: return "The ad network could not be reached.";
    case AdErrorCode::InvalidRequest: return "Invalid request.";
    default: return "Internal error.";
  }
}

// Joins with commas: "a" and "b" give "a, b", and an empty list gives "none".
std::string listOrNone(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "none" : out;
}
}  // namespace

OfflineAdNetwork::OfflineAdNetwork(World& world, const OfflineSettings& settings, Deliveries& deliveries)
    : world_(world), settings_(settings), deliveries_(deliveries) {}

OfflineAdNetwork::~OfflineAdNetwork() = default;

GameObject* OfflineAdNetwork::inspectorObject() const { return inspector_.get(); }

// Replaces the whole configuration rather than merging it, and counts the calls.
void OfflineAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
  ++configurations_;
}

void OfflineAdNetwork::initialize(std::function<void(const InitializationStatus&)> completion) {
  ++initializeCalls_;
  std::weak_ptr<OfflineAdNetwork> self = weak_from_this();
  // `initialized_` turns true when the delivery runs, not when the call is made. Repeated calls
  // each post their own completion.
  deliveries_.post(settings_.initializationSeconds, [self, completion] {
    auto net = self.lock();
    if (!net) return;
    net->initialized_ = true;
    if (completion) completion(InitializationStatus{true, "the offline ad network is ready"});
  });
}

std::shared_ptr<BannerView> OfflineAdNetwork::createBannerView(const std::string& adUnitId, AdSize size,
                                                               AdPosition position) {
  // `weak_from_this` needs the network to be owned by a shared pointer; without one the view would
  // get an empty pointer and its loads would do nothing.
  return std::make_shared<OfflineBannerView>(weak_from_this(), adUnitId, size, position);
}

void OfflineAdNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                        InterstitialAd::LoadCallback callback) {
  size_t index = record("interstitial", adUnitId);
  std::weak_ptr<OfflineAdNetwork> self = weak_from_this();
  deliveries_.post(settings_.loadLatencySeconds, [self, index, callback] {
    auto net = self.lock();
    if (!net) return;
    Answer a = net->answer(index);
    // Tested after `answer`, so a load without a callback is still settled in the record and takes
    // its turn in the rotation.
    if (!callback) return;
    if (a.error) {
      callback(nullptr, a.error);
      return;
    }
    double now = net->world().time().unscaledTime;
    // The ad receives its own copy of the creative, and its expiry clock starts at this answer,
    // not at the request.
    callback(std::make_shared<OfflineInterstitialAd>(self, *a.creative, a.info, now), std::nullopt);
  });
}

// Hands out an index rather than a reference, because a later `push_back` may move the entries.
// Entries are not removed, so an index stays valid for the network's lifetime.
size_t OfflineAdNetwork::record(const std::string& kind, const std::string& adUnitId) {
  requests_.push_back({kind, adUnitId, world_.time().unscaledTime, false, false, ""});
  return requests_.size() - 1;
}

// Checks the ad unit id first, then the fill setting, then the rating, so a malformed id fails
// even when the settings allow a fill. An index that `record` did not hand out makes `at` throw.
OfflineAdNetwork::Answer OfflineAdNetwork::answer(size_t index) {
  Answer a;
  Request& r = requests_.at(index);
  r.answered = true;
  if (!isWellFormedAdUnitId(r.adUnitId)) {
    a.error = AdError{AdErrorCode::InvalidRequest,
                      "Invalid ad unit id '" + r.adUnitId +
                          "': an ad unit id reads ca-app-pub-<16 digits>/<10 digits>."};
  } else if (!settings_.fill) {
    a.error = AdError{settings_.loadError, failureMessage(settings_.loadError)};
  } else {
    // The next creative in turn that the content rating allows.
    const auto& list = settings_.creatives;
    // Tries each creative once, starting at `nextCreative_` and wrapping round. With three
    // creatives and a start of 2, if 2 is rated too high, then i = 1 picks 0 and the next turn
    // starts at (2 + 1 + 1) % 3 = 1. When none fits, the turn does not move; an empty list skips
    // the loop, so the modulo by zero is not reached.
    for (size_t i = 0; i < list.size() && !a.creative; ++i) {
      const HouseCreative& c = list[(nextCreative_ + i) % list.size()];
      if (ratingAllows(configuration_.maxAdContentRating, c.rating)) {
        a.creative = &c;
        nextCreative_ = (nextCreative_ + i + 1) % list.size();
      }
    }
    if (!a.creative)
      a.error = AdError{AdErrorCode::NoFill, std::string("No ad to show within the content rating ") +
                                                 ratingName(configuration_.maxAdContentRating) + "."};
  }
  // Errors leave before a response id is taken, so filled answers are numbered without gaps, from
  // offline-000001.
  if (a.error) {
    r.answer = a.error->toString();
    return a;
  }
  char id[32];
  std::snprintf(id, sizeof id, "offline-%06d", nextResponse_++);
  a.info.responseId = id;
  a.info.adSource = "house";
  a.info.creative = a.creative->id;
  a.info.rating = a.creative->rating;
  // The under-age tag overrides everything else. Without it, an unset `personalisedAllowed` counts
  // as permission; once set, it is asked at every filled answer.
  a.info.personalised = configuration_.tagForUnderAgeOfConsent != RequestTag::True &&
                        (!personalisedAllowed || personalisedAllowed());
  r.filled = true;
  r.answer = a.creative->id;
  return a;
}

bool OfflineAdNetwork::isTestDevice() const {
  const auto& ids = configuration_.testDeviceIds;
  return std::find(ids.begin(), ids.end(), "SIMULATOR") != ids.end() ||
         std::find(ids.begin(), ids.end(), settings_.deviceHashedId) != ids.end();
}

GameObject* OfflineAdNetwork::instantiateView(const std::string& path) {
  const Template* view = Template::load(path);
  if (!view) {
    // Each missing path is remembered, so repeated loads log it once.
    if (std::find(missingViews_.begin(), missingViews_.end(), path) == missingViews_.end()) {
      missingViews_.push_back(path);
      Log::error("OfflineAdNetwork: the view '" + path + "' is missing; its ads are not drawn");
    }
    return nullptr;
  }
  GameObject* go = view->instantiate();
  if (go) world_.dontDestroyOnLoad(go);
  return go;
}

// A false result takes nothing, so a caller that was refused must not call `releaseFullScreen`.
bool OfflineAdNetwork::claimFullScreen() {
  if (fullScreen_ > 0) return false;
  ++fullScreen_;
  return true;
}

void OfflineAdNetwork::releaseFullScreen() {
  // Stops at zero, but does not know who holds the claim; callers must release only their own.
  if (fullScreen_ > 0) --fullScreen_;
}

void OfflineAdNetwork::openPage(const std::string& url) { Application::openURL(url); }

void OfflineAdNetwork::openAdInspector(std::function<void(std::optional<AdError>)> closed) {
  if (inspector_) {
    // The second caller gets its error through a posted delivery, while the open inspector and its
    // own callback stay untouched.
    deliveries_.post(0, [closed] {
      if (closed) closed(AdError{AdErrorCode::InternalError, "The ad inspector is already open."});
    });
    return;
  }
  GameObject* go = instantiateView("ads/AdInspector");
  AdInspectorPanel* panel = go ? go->getComponent<AdInspectorPanel>() : nullptr;
  if (!panel) {
    // A view without the panel component has no way to close itself, so it is destroyed before the
    // error is posted.
    if (go) world_.destroy(go);
    deliveries_.post(0, [closed] {
      if (closed) closed(AdError{AdErrorCode::InternalError, "The ad inspector cannot be drawn."});
    });
    return;
  }
  inspector_ = go;
  std::string lines = std::string("initialised: ") + (initialized_ ? "yes" : "no") +
                      "\nmaximum content rating: " + (configuration_.maxAdContentRating == MaxAdContentRating::Unspecified
                                                          ? "unspecified"
                                                          : ratingName(configuration_.maxAdContentRating)) +
                      "\nunder the age of consent: " + tagName(configuration_.tagForUnderAgeOfConsent) +
                      "\ntest devices: " + listOrNone(configuration_.testDeviceIds) + "\n";
  // Shows the last six requests: with 10 recorded, it starts at index 4. The size test keeps the
  // unsigned subtraction from wrapping when there are fewer.
  size_t from = requests_.size() > 6 ? requests_.size() - 6 : 0;
  for (size_t i = from; i < requests_.size(); ++i) {
    const Request& r = requests_[i];
    lines += "\n" + r.kind + " " + r.adUnitId + ": " + (r.answered ? r.answer : "waiting");
  }
  if (Text* t = panel->body.get()) t->text = lines;
  std::weak_ptr<OfflineAdNetwork> self = weak_from_this();
  panel->closed = [self, closed] {
    auto net = self.lock();
    if (!net) return;
    net->world_.destroy(net->inspector_.get());
    // Cleared before the callback is posted, so the callback can open the inspector again.
    net->inspector_.reset();
    net->deliveries_.post(0, [closed] {
      if (closed) closed(std::nullopt);
    });
  };
}

}  // namespace engine::ads
