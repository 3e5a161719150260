/*
 * Decides whether the player must be asked for consent, shows the form and stores the answer. An
 * `update` sets the status and whether a form may be loaded; `loadForm` then hands out a form
 * object whose `Show` leads back to the service. The player's answer goes both to the preference
 * store and to `status_`, which the personalised-ads test reads. Callbacks are posted through the
 * delivery queue, and work that arrives after the service is gone does nothing.
 */
#include "engine/ads/OfflineConsent.hpp"

#include <algorithm>

#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/ads/Deliveries.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"

namespace engine::ads {

namespace {
// Error codes as the consent form errors number them.
constexpr int kInternal = 1, kNetwork = 2, kMisuse = 3;

// Holds the service weakly, so a form the game keeps does not prolong its life. If the service is
// gone, `Show` does nothing and `closed` is not called.
class OfflineConsentForm : public ConsentForm {
 public:
  explicit OfflineConsentForm(std::weak_ptr<OfflineConsent> service) : service_(std::move(service)) {}
  void Show(ShowCallback closed) override {
    if (auto s = service_.lock()) s->show(std::move(closed));
  }

 private:
  std::weak_ptr<OfflineConsent> service_;
};

// Restores nothing but Obtained. Required and NotRequired depend on the region found by an update,
// so other stored values read as Unknown.
ConsentStatus storedStatus() {
  return PlayerPrefs::getInt(OfflineConsent::keyStatus, 0) == static_cast<int>(ConsentStatus::Obtained)
             ? ConsentStatus::Obtained
             : ConsentStatus::Unknown;
}
}  // namespace

const char* consentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    default: return "Unknown";
  }
}

std::string FormError::toString() const { return "FormError " + std::to_string(errorCode) + ": " + message; }

OfflineConsent::OfflineConsent(World& world, const OfflineSettings& settings, Deliveries& deliveries)
    : world_(world), settings_(settings), deliveries_(deliveries), status_(storedStatus()) {}

void OfflineConsent::update(const ConsentRequestParameters& parameters,
                            std::function<void(std::optional<FormError>)> callback) {
  // Counts calls, including those that later fail.
  ++updates_;
  std::weak_ptr<OfflineConsent> self = weak_from_this();
  deliveries_.post(settings_.consentLatencySeconds, [self, parameters, callback] {
    auto s = self.lock();
    if (!s) return;
    // Captures by reference, which holds because it is used only while this delivery runs.
    auto answer = [&](std::optional<FormError> e) {
      if (callback) callback(std::move(e));
    };
    const std::string os = runtimePlatformName(Application::platform());
    const auto& where = s->settings_.consentPlatforms;
    // This failure and the next return before any field changes, so a failed update keeps the
    // status and form availability of the last good one.
    if (std::find(where.begin(), where.end(), os) == where.end())
      return answer(FormError{kInternal, "The consent service does not run on " + os + "."});
    if (s->settings_.consentUpdateFails)
      return answer(FormError{kNetwork, "Error making request: the consent service could not be reached."});
    bool eea = s->settings_.inEea;
    const ConsentDebugSettings& debug = parameters.debugSettings;
    // The debug region replaces the settings' region when this device is listed. With `inEea`
    // false, debug region EEA and the device listed, `eea` becomes true; unlisted, it stays false
    // and a warning is logged.
    if (debug.debugGeography != DebugGeography::Disabled) {
      const auto& ids = debug.testDeviceHashedIds;
      if (std::find(ids.begin(), ids.end(), s->settings_.deviceHashedId) != ids.end())
        eea = debug.debugGeography == DebugGeography::EEA;
      else
        Log::warning("OfflineConsent: the debug geography is ignored: this device (" + s->settings_.deviceHashedId +
                     ") is not among the test devices");
    }
    s->updated_ = true;
    s->inEea_ = eea;
    s->underAge_ = parameters.tagForUnderAgeOfConsent;
    s->formAvailable_ = s->settings_.consentFormAvailable && !parameters.tagForUnderAgeOfConsent;
    // Outside the EEA the status becomes NotRequired but the stored answer is kept. Reading the
    // store again, rather than `status_`, lets a later update inside the EEA return to Obtained
    // without asking the player twice.
    if (!eea)
      s->status_ = ConsentStatus::NotRequired;
    else
      s->status_ = storedStatus() == ConsentStatus::Obtained ? ConsentStatus::Obtained : ConsentStatus::Required;
    // Called last, so the callback already sees the new status and form availability.
    answer(std::nullopt);
  });
}

void OfflineConsent::loadForm(ConsentForm::LoadCallback callback) {
  std::weak_ptr<OfflineConsent> self = weak_from_this();
  deliveries_.post(settings_.consentLatencySeconds, [self, callback] {
    auto s = self.lock();
    if (!s || !callback) return;
    // Availability is tested at delivery, so an update that finishes while the load is waiting
    // counts.
    if (!s->isConsentFormAvailable())
      return callback(nullptr, FormError{kMisuse, "No consent form is available; update the consent information first."});
    callback(std::make_shared<OfflineConsentForm>(self), std::nullopt);
  });
}

void OfflineConsent::show(ConsentForm::ShowCallback closed) {
  // Posts the error so that `closed` is not called from inside `show`. `this` is used during the
  // call alone; the posted function does not capture it.
  auto fail = [this, closed](std::string message) {
    deliveries_.post(0, [closed, message] {
      if (closed) closed(FormError{kMisuse, message});
    });
  };
  if (form_) return fail("A consent form is already on screen.");
  const Template* view = Template::load("ads/ConsentForm");
  GameObject* go = view ? view->instantiate() : nullptr;
  ConsentFormPanel* panel = go ? go->getComponent<ConsentFormPanel>() : nullptr;
  if (!panel) {
    if (go) world_.destroy(go);
    Log::error("OfflineConsent: the view 'ads/ConsentForm' is missing or has no ConsentFormPanel");
    return fail("The consent form cannot be drawn.");
  }
  world_.dontDestroyOnLoad(go);
  // Set only once the panel is known to exist; a failed attempt must not make the next one report
  // a form already on screen.
  form_ = go;
  std::weak_ptr<OfflineConsent> self = weak_from_this();
  panel->chosen = [self, closed](ConsentFormPanel::Choice c) {
    auto s = self.lock();
    if (!s) return;
    // Both answers give the status Obtained, and the stored choice is what tells them apart. A
    // dismissal writes nothing, so the player can be asked again.
    if (c != ConsentFormPanel::Choice::Dismissed) {
      PlayerPrefs::setInt(keyStatus, static_cast<int>(ConsentStatus::Obtained));
      PlayerPrefs::setString(keyChoice, c == ConsentFormPanel::Choice::Consent ? "consent" : "do-not-consent");
      s->status_ = ConsentStatus::Obtained;
    }
    s->world_.destroy(s->form_.get());
    // Cleared before the callback is posted, so that callback can show another form.
    s->form_.reset();
    s->deliveries_.post(0, [closed] {
      if (closed) closed(std::nullopt);
    });
  };
}

// Clearing `updated_` as well means no form can be loaded until another update succeeds.
void OfflineConsent::reset() {
  PlayerPrefs::deleteKey(keyStatus);
  PlayerPrefs::deleteKey(keyChoice);
  status_ = ConsentStatus::Unknown;
  updated_ = false;
  formAvailable_ = false;
}

std::string OfflineConsent::choice() const { return PlayerPrefs::getString(keyChoice, ""); }

// The under-age tag from the last good update comes first. After that NotRequired allows, Obtained
// allows only with the choice "consent", and Unknown or Required refuse. A player who chose
// "do-not-consent" therefore has status Obtained and still gets false.
bool OfflineConsent::personalisedAllowed() const {
  if (underAge_) return false;
  if (status_ == ConsentStatus::NotRequired) return true;
  return status_ == ConsentStatus::Obtained && choice() == "consent";
}

}  // namespace engine::ads
