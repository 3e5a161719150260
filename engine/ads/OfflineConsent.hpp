// The offline consent service: the consent half of the offline ad network.
//
//   - It runs on the operating systems the settings name (Android and iOS);
//     elsewhere every update fails with an error saying so, so a desktop
//     game never puts a form in the player's way.
//   - An update answers after settings.consentLatencySeconds with an error
//     (settings.consentUpdateFails) or none. The device is inside the EEA
//     or not by the settings, unless the request's debug geography names it
//     and lists this device among its test devices.
//   - Consent is required inside the EEA until the player has answered the
//     form; it is not required elsewhere. The answer is kept in the
//     preference store ("OfflineConsent.Status", "OfflineConsent.Choice"),
//     and Reset clears it.
//   - A form is available when the settings say one exists, never for a
//     request tagged as coming from a user under the age of consent.
//   - The form ("ads/ConsentForm") offers consent and do not consent; either
//     answer is recorded (status obtained). Closing it without an answer
//     (Escape, a phone's back button) leaves the status as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/Consent.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class World;
}  // namespace engine

namespace engine::ads {

class Deliveries;

class OfflineConsent : public ConsentPlatform, public std::enable_shared_from_this<OfflineConsent> {
 public:
  static constexpr const char* keyStatus = "OfflineConsent.Status";
  static constexpr const char* keyChoice = "OfflineConsent.Choice";

  OfflineConsent(World& world, const OfflineSettings& settings, Deliveries& deliveries);

  void update(const ConsentRequestParameters& parameters,
              std::function<void(std::optional<FormError>)> callback) override;
  bool isConsentFormAvailable() const override { return updated_ && formAvailable_; }
  ConsentStatus consentStatus() const override { return status_; }
  void loadForm(ConsentForm::LoadCallback callback) override;
  void reset() override;

  // "consent", "do-not-consent", or "" before an answer.
  std::string choice() const;
  // Personalised ads: consent given, or none needed; never for a minor.
  bool personalisedAllowed() const;
  int updates() const { return updates_; }
  bool inEea() const { return inEea_; }
  // The form on screen, or null.
  GameObject* formObject() const { return form_.get(); }
  void show(ConsentForm::ShowCallback closed);

 private:
  World& world_;
  OfflineSettings settings_;
  Deliveries& deliveries_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  bool formAvailable_ = false;
  bool underAge_ = false;
  bool inEea_ = false;
  int updates_ = 0;
  Ref<GameObject> form_;
};

}  // namespace engine::ads
