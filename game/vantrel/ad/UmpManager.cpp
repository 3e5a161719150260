/*
 * Runs the consent step as a chain of replies from the consent service. Init asks for an update;
 * the reply either ends the step or loads a form, and the loaded form is shown or not according to
 * the consent status. The outcome goes into the statics, gdprState before isUpdateComplete, so
 * code that polls the flag finds the state already set. The toast switch is read when a reply
 * arrives, so it must be set before Init is called.
 */
#include "game/vantrel/ad/UmpManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "game/vantrel/ad/AdmobManager.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"

GRENDIVAR_DEFINE_COMPONENT(UmpManager, engine::Behaviour)

namespace ads = engine::ads;

bool UmpManager::isUpdateComplete;
GDPRState UmpManager::gdprState;
bool UmpManager::isInit;

namespace {
const engine::StaticReset resetUmpManager(&UmpManager::reset);

const char* trueFalse(bool b) { return b ? "True" : "False"; }

// Also false while there is no GameDebug instance.
bool eeaDebug() {
  GameDebug* d = GameDebug::instance.get();
  return d && d->EEADebug;
}
}  // namespace

const char* gdprStateName(GDPRState s) {
  switch (s) {
    case GDPRState::Not_EEA: return "Not_EEA";
    case GDPRState::Error: return "Error";
    case GDPRState::AgeUnder18_LimitedAdTracking: return "AgeUnder18_LimitedAdTracking";
    default: return "None";
  }
}

void UmpManager::declare(engine::TypeBuilder<UmpManager>& t) {
  GRENDIVAR_FIELDS(t, isShowToast);
  t.method("Init", &UmpManager::Init).staticMethod("Reset", &UmpManager::Reset);
}

// Differs from Reset by more than a capital: this one clears the statics and leaves the stored
// consent alone, Reset does the opposite.
void UmpManager::reset() {
  isUpdateComplete = false;
  gdprState = GDPRState::None;
  isInit = false;
}

void UmpManager::Start() {
  // The flag is static, so a second component started in the same run does not subscribe as well;
  // one press would otherwise start two steps.
  if (isInit) return;
  isInit = true;
  // Never removed: every later raise in this run starts a step.
  GameEvent::OnIOSATTRequestOKPress.add(this, &UmpManager::OnIOSATTRequest);
}

void UmpManager::OnIOSATTRequest(engine::Object*, engine::EventArgs&) {
  // The switch keeps its value from the step before, so it is cleared here to keep this one
  // silent.
  isShowToast = false;
  Init();
}

void UmpManager::Init() {
  // Returns without touching isUpdateComplete, so a wait on that flag goes on.
  if (GameDebug* d = GameDebug::instance.get(); d && d->dontInitUMP) return;
  const bool debugEEA = eeaDebug();
  engine::Log::infof("UmpManager.Init() age:", DataBirthday::age, " debugEEA:", trueFalse(debugEEA));
  ads::ConsentRequestParameters request;
  if (debugEEA) {
    engine::Log::info("UmpManager.Init() _debugEEA = true 添加 TestDeviceHashedIds");
    request.debugSettings.debugGeography = ads::DebugGeography::EEA;
    // The debug geography takes effect on test devices only, so the ids have to go with it.
    request.debugSettings.testDeviceHashedIds = AdmobManager::testDeviceIds;
  } else {
    engine::Log::info("UmpManager.Init() _debugEEA = false 不添加 TestDeviceHashedIds");
  }
  // 17 is tagged and 18 is not; an age of 0 counts as under age too.
  request.tagForUnderAgeOfConsent = DataBirthday::age < 18;
  // The reply may come after this component is gone. The Ref then gives null and the reply is
  // dropped, where a plain this would dangle.
  engine::Ref<UmpManager> self = this;
  ads::ConsentInformation::Update(request, [self](std::optional<ads::FormError> error) {
    if (UmpManager* u = self.get()) u->OnConsentInfoUpdated(std::move(error));
  });
}

void UmpManager::Reset() {
  engine::Log::info("UmpManager.Reset()");
  ads::ConsentInformation::Reset();
}

void UmpManager::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
  engine::Log::infof("UmpManager.OnConsentInfoUpdated() error!=null:", trueFalse(error.has_value()));
  if (error) {
    // A failed update still completes the step, so a player without a connection does not hold up
    // whoever waits for the flag.
    gdprState = GDPRState::Error;
    isUpdateComplete = true;
    engine::Log::info("UmpManager.OnConsentInfoUpdated() isUpdateComplete=true 1) 无法连接广告网络的服务器");
    if (isShowToast) Toast::Log("Consent Form Network Error!", 2);
    engine::Log::error(error->toString());
    return;
  }
  if (ads::ConsentInformation::IsConsentFormAvailable()) {
    engine::Log::info("UmpManager.OnConsentInfoUpdated() IsConsentFormAvailable()=true");
    LoadConsentForm();
    return;
  }
  // Set whenever no form is available, whatever the age; only the toasts below tell the cases
  // apart by age.
  gdprState = GDPRState::AgeUnder18_LimitedAdTracking;
  isUpdateComplete = true;
  engine::Log::info(
      "UmpManager.OnConsentInfoUpdated() IsConsentFormAvailable()=false isUpdateComplete=true 2) "
      "Debug设置的测试ID不对 或 年龄<18 或 开启了禁止广告跟踪");
  if (!isShowToast) return;
  Toast::Log("Consent Form Not Available!", 4);
  if (DataBirthday::age > 17) {
    Toast::Log("Maybe Limited Ad Tracking Enable", 4);
  } else {
    Toast::Log("Age Under 18 Years Old", 4);
    Toast::Log("Limited Personalized Ads", 4);
  }
}

void UmpManager::LoadConsentForm() {
  engine::Log::info("UmpManager.LoadConsentForm()");
  engine::Ref<UmpManager> self = this;
  ads::ConsentForm::Load([self](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
    if (UmpManager* u = self.get()) u->OnLoadConsentForm(std::move(form), std::move(error));
  });
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
  engine::Log::infof("UmpManager.OnLoadConsentForm() error!=null:", trueFalse(error.has_value()));
  // A missing form without an error counts as a failure too. Neither static is touched, so the
  // outcome of an earlier step stands.
  if (error || !form) {
    engine::Log::error(error ? error->toString() : std::string("UmpManager.OnLoadConsentForm(): no form"));
    return;
  }
  // The member keeps the form alive after this callback returns, while it is on screen.
  _consentForm = form;
  engine::Log::infof("UmpManager.OnLoadConsentForm() ConsentInformation.ConsentStatus:",
                     ads::consentStatusName(ads::ConsentInformation::GetConsentStatus()));
  // Three separate checks, each reading the status again.
  if (ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Required) {
    engine::Ref<UmpManager> self = this;
    _consentForm->Show([self](std::optional<ads::FormError> e) {
      if (UmpManager* u = self.get()) u->OnShowForm(std::move(e));
    });
  }
  // Deliberately not an else: if the status has already changed by the time Show returns, this
  // check sees the new value.
  if (ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Obtained) {
    gdprState = GDPRState::None;
    isUpdateComplete = true;
    engine::Log::info("UmpManager.OnLoadConsentForm() isUpdateComplete=true 3) 显示过 不需要再次显示");
  }
  if (ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::NotRequired) {
    gdprState = GDPRState::Not_EEA;
    isUpdateComplete = true;
    engine::Log::info("UmpManager.OnLoadConsentForm() isUpdateComplete=true 4) 不需要显示, 可能不在EEA范围 or 在范围但<18岁");
    if (isShowToast) {
      Toast::Log("Consent Form Not Available.", 4);
      Toast::Log("Countries subject to GDPR (EEA and UK)", 4);
      if (DataBirthday::age <= 17) {
        Toast::Log("Age Under 18 Years Old", 4);
        Toast::Log("Personalized Ads Not Available", 4);
      }
    }
  }
}

// Runs when the form has been closed or could not be shown.
void UmpManager::OnShowForm(std::optional<ads::FormError> error) {
  engine::Log::info("UmpManager.OnShowForm()");
  if (error) {
    engine::Log::error(error->toString());
    return;
  }
  gdprState = GDPRState::None;
  isUpdateComplete = true;
  engine::Log::info("UmpManager.OnShowForm() isUpdateComplete=true 4) 完成显示");
  // Fetches a form again after the showing. If the status is now Obtained, the reply only confirms
  // the outcome set here; if it is still Required, the player sees the form again.
  LoadConsentForm();
}
