// The consent manager: before any ad is requested, asks the consent service
// whether the player must be asked for consent, loads and shows its form when
// needed, and records the outcome. It sits beside the ad manager on the first
// scene's ad object and tells it through one flag, isUpdateComplete, that
// ads may be set up.
//
// A step starts on GameEvent::OnIOSATTRequestOKPress (silently; the
// subscription is made once per run and kept) or from the settings panel's
// consent button through AdmobManager::RestAndInitUmpManagerShowToast (which
// announces the outcome in toasts). A step ends, for the ad manager, in one
// of five ways: the update failed (Error), no form is available
// (AgeUnder18_LimitedAdTracking), the status is obtained (None), not required
// (Not_EEA), or the form was shown and closed without error (None). A form
// that fails to load or show, and an undetermined status, leave it open until
// a new step starts.
#pragma once

#include <memory>
#include <optional>

#include "engine/ads/Consent.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/schedule/Event.hpp"

enum class GDPRState { None = 0, Not_EEA = 1, Error = 2, AgeUnder18_LimitedAdTracking = 3 };

class UmpManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UmpManager)

 public:
  static bool isUpdateComplete;  // a step has ended so that ads may start; never reset in a run
  static GDPRState gdprState;    // the outcome of the last step that ended
  static bool isInit;            // the subscription to OnIOSATTRequestOKPress is made

  bool isShowToast = false;  // announce this step's outcome in toasts
  std::shared_ptr<engine::ads::ConsentForm> _consentForm;

  void OnIOSATTRequest(engine::Object* sender, engine::EventArgs& e);
  void Init();
  // Clears the consent stored on the device; the next step asks again. The
  // flags stay as they are.
  static void Reset();
  void OnConsentInfoUpdated(std::optional<engine::ads::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<engine::ads::ConsentForm> form, std::optional<engine::ads::FormError> error);
  void OnShowForm(std::optional<engine::ads::FormError> error);

  void Start() override;
  static void declare(engine::TypeBuilder<UmpManager>& t);
  // Every static back to its start value (a fresh game, engine::StaticReset).
  static void reset();
};

// "None", "Not_EEA", "Error", "AgeUnder18_LimitedAdTracking".
const char* gdprStateName(GDPRState s);
