// The consent service of the mobile ads platform: whether the player must be
// asked for consent, the consent form, and the stored outcome.
//
// As for the ads (MobileAds.hpp), the calls go to the current world's
// consent platform (AdServices.hpp) and every callback arrives on the frame
// thread, during the routines phase of a frame, never inside the call. The
// consent service does this by itself: it does not depend on the ads
// library's main-thread switch, because the first consent step runs before
// the ads library is set up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// "Unknown", "NotRequired", "Required", "Obtained".
const char* consentStatusName(ConsentStatus status);

// A debug geography overrides where the device is for the listed test devices.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
  // "FormError 2: <message>"
  std::string toString() const;
};

// A loaded consent form.
class ConsentForm {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;
  using ShowCallback = std::function<void(std::optional<FormError> error)>;

  virtual ~ConsentForm() = default;
  // Shows the form over the game; the callback arrives after it is closed.
  virtual void Show(ShowCallback closed) = 0;

  static void Load(LoadCallback callback);
};

// What a consent service offers; the offline network implements it.
class ConsentPlatform {
 public:
  virtual ~ConsentPlatform() = default;
  virtual void update(const ConsentRequestParameters& parameters,
                      std::function<void(std::optional<FormError>)> callback) = 0;
  virtual bool isConsentFormAvailable() const = 0;
  virtual ConsentStatus consentStatus() const = 0;
  virtual void loadForm(ConsentForm::LoadCallback callback) = 0;
  virtual void reset() = 0;
};

class ConsentInformation {
 public:
  // The callback arrives once, with an error or none.
  static void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> callback);
  static bool IsConsentFormAvailable();
  static ConsentStatus GetConsentStatus();
  // Clears the consent stored on the device.
  static void Reset();
};

}  // namespace engine::ads
