// The consent manager: how each answer of the consent service ends a step
// (or leaves it open), which toasts it shows and when, the debug switches,
// and the once-per-run subscription.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "tests/game/vantrel/ad/AdLayerTest.hpp"

namespace ad_test {
namespace {

using engine::ads::ConsentStatus;
using engine::ads::FormError;

// One row of the table: first what the scripted consent service answers, then what the step must
// leave behind. The rows are filled by position, so a new or moved field means changing each of
// them.
struct Outcome {
  const char* what;
  bool viaButton;  // the settings panel's consent button, else the start-up event
  int age;
  // Empty means that the update succeeds; loadError works the same way for loading the form.
  std::optional<FormError> updateError;
  bool formAvailable;
  ConsentStatus status;
  std::optional<FormError> loadError;
  // Whether the step has ended, which is what lets a waiting InitAdmob go on.
  bool complete;
  GDPRState state;
  std::vector<std::string> toasts;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second testing::Test base beside the one AdLayerTest already has.
class UmpOutcomes : public AdLayerTest, public ::testing::WithParamInterface<Outcome> {};

// Must stay above kOutcomes, whose rows copy it: objects in one source file are initialised from
// top to bottom.
const FormError kNetwork{2, "offline"};

// Toasts belong to the button; the start-up rows have none for the same answers. A failed update
// still ends the step, with state Error, while a form that does not load or an unknown status
// leaves it open. AgeUnder18_LimitedAdTracking is the state for any missing form whatever the age:
// the rows at 30 and 18 end there too.
const Outcome kOutcomes[] = {
    {"start-up, not required", false, 30, std::nullopt, true, ConsentStatus::NotRequired, std::nullopt, true,
     GDPRState::Not_EEA, {}},
    {"button, not required, adult", true, 30, std::nullopt, true, ConsentStatus::NotRequired, std::nullopt, true,
     GDPRState::Not_EEA, {"Consent Form Not Available.", "Countries subject to GDPR (EEA and UK)"}},
    {"button, not required, 17", true, 17, std::nullopt, true, ConsentStatus::NotRequired, std::nullopt, true,
     GDPRState::Not_EEA,
     {"Consent Form Not Available.", "Countries subject to GDPR (EEA and UK)", "Age Under 18 Years Old",
      "Personalized Ads Not Available"}},
    {"start-up, no form", false, 30, std::nullopt, false, ConsentStatus::Required, std::nullopt, true,
     GDPRState::AgeUnder18_LimitedAdTracking, {}},
    {"button, no form, adult", true, 18, std::nullopt, false, ConsentStatus::Required, std::nullopt, true,
     GDPRState::AgeUnder18_LimitedAdTracking, {"Consent Form Not Available!", "Maybe Limited Ad Tracking Enable"}},
    {"button, no form, 17", true, 17, std::nullopt, false, ConsentStatus::Required, std::nullopt, true,
     GDPRState::AgeUnder18_LimitedAdTracking,
     {"Consent Form Not Available!", "Age Under 18 Years Old", "Limited Personalized Ads"}},
    {"button, no form, 16", true, 16, std::nullopt, false, ConsentStatus::Required, std::nullopt, true,
     GDPRState::AgeUnder18_LimitedAdTracking,
     {"Consent Form Not Available!", "Age Under 18 Years Old", "Limited Personalized Ads"}},
    {"start-up, update fails", false, 30, kNetwork, true, ConsentStatus::Unknown, std::nullopt, true, GDPRState::Error,
     {}},
    {"button, update fails", true, 30, kNetwork, true, ConsentStatus::Unknown, std::nullopt, true, GDPRState::Error,
     {"Consent Form Network Error!"}},
    {"button, obtained before", true, 30, std::nullopt, true, ConsentStatus::Obtained, std::nullopt, true,
     GDPRState::None, {}},
    {"the form does not load", true, 30, std::nullopt, true, ConsentStatus::Required, FormError{3, "no form"}, false,
     GDPRState::None, {}},
    {"status undetermined", true, 30, std::nullopt, true, ConsentStatus::Unknown, std::nullopt, false, GDPRState::None,
     {}},
};

TEST_P(UmpOutcomes, EndOfTheStepAndItsToasts) {
  const Outcome& o = GetParam();
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  c.updateError = o.updateError;
  c.formAvailable = o.formAvailable;
  c.statuses = {o.status};
  c.loadError = o.loadError;
  DataBirthday::age = o.age;
  if (o.viaButton) {
    // The button and the start-up event run the same step; the route taken decides whether toasts
    // appear.
    AdmobManager::RestAndInitUmpManagerShowToast();
  } else {
    raiseStartupEvent();
  }
  step(5);
  EXPECT_EQ(UmpManager::isUpdateComplete, o.complete);
  EXPECT_EQ(UmpManager::gdprState, o.state);
  EXPECT_EQ(toasts(), o.toasts);
  // No row gets as far as showing a form: where the status is Required, the form is either
  // unavailable or fails to load.
  EXPECT_EQ(c.shows, 0);
  EXPECT_EQ(c.updates, 1);
  EXPECT_EQ(c.lastRequest.tagForUnderAgeOfConsent, o.age < 18);
  // Compared both ways, so a row without an error also proves that the line is absent.
  EXPECT_EQ(log().contains("FormError 2: offline"), o.updateError.has_value());
  EXPECT_EQ(log().contains("FormError 3: no form"), o.loadError.has_value());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, UmpOutcomes, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                           // Test names may hold letters and digits alone, so the rest is dropped:
                           // "button, no form, 17" becomes "buttonnoform17". Two rows must not
                           // differ in punctuation only, or their names would clash.
                           std::string n;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

TEST_F(AdLayerTest, TheToastsStayTwoOrFourSeconds) {
  DataBirthday::age = 30;
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  c.updateError = kNetwork;
  AdmobManager::RestAndInitUmpManagerShowToast();
  step(2);
  stepSeconds(2.3f);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Consent Form Network Error!"}));  // 2 s, then 0.5 s rising
  stepSeconds(0.4f);
  EXPECT_TRUE(toasts().empty());
  // The script keeps its answers from one step to the next, so the error has to be cleared before
  // the second button press can reach the status.
  c.updateError.reset();
  c.statuses = {ConsentStatus::NotRequired};
  AdmobManager::RestAndInitUmpManagerShowToast();
  step(2);
  stepSeconds(4.3f);
  EXPECT_EQ(toasts().size(), 2u);
  stepSeconds(0.4f);
  EXPECT_TRUE(toasts().empty());
}

// The status is Required at first, so the form is loaded and shown; closing it turns the status to
// Obtained. The manager then loads once more, sees that consent exists and does not show the new
// form, hence two loads and one show.
TEST_F(AdLayerTest, AFormClosedWithoutErrorEndsTheStepAndIsLoadedAgain) {
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  c.statuses = {ConsentStatus::Required};
  c.afterShow = ConsentStatus::Obtained;
  raiseStartupEvent();
  step(8);
  EXPECT_EQ(c.shows, 1);
  EXPECT_EQ(c.loads, 2);  // once to show, once more after it closed
  EXPECT_TRUE(UmpManager::isUpdateComplete);
  EXPECT_EQ(UmpManager::gdprState, GDPRState::None);
  EXPECT_TRUE(log().contains("UmpManager.OnShowForm() isUpdateComplete=true 4) 完成显示"));
  EXPECT_TRUE(log().contains("UmpManager.OnLoadConsentForm() isUpdateComplete=true 3) 显示过 不需要再次显示"));
}

// afterShow is not set, so the status is still Required when the form closes and the load that
// follows shows it again. This repeats from frame to frame, and the test asks for at least two
// shows rather than an exact number.
TEST_F(AdLayerTest, AFormClosedWithoutConsentIsShownAgain) {
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  c.statuses = {ConsentStatus::Required};
  raiseStartupEvent();
  step(5);
  EXPECT_GE(c.shows, 2);
  EXPECT_TRUE(UmpManager::isUpdateComplete);  // the first close already ended the step
}

// A show error is logged and nothing follows: the form is not tried again and isUpdateComplete
// stays false, so the ads would keep waiting.
TEST_F(AdLayerTest, AFormThatFailsToShowLeavesTheStepOpen) {
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  c.statuses = {ConsentStatus::Required};
  c.showError = FormError{1, "cannot show"};
  raiseStartupEvent();
  step(5);
  EXPECT_EQ(c.shows, 1);
  EXPECT_FALSE(UmpManager::isUpdateComplete);
  EXPECT_TRUE(log().contains("FormError 1: cannot show"));
}

// The switch stops both the event and the direct call before the service is asked.
// isUpdateComplete therefore stays false, and InitAdmob waits without configuring anything,
// although its own switch is not set.
TEST_F(AdLayerTest, DontInitUmpMakesNoCallAndTheAdsNeverStart) {
  buildFirstScene([](GameDebug& d) { d.dontInitUMP = true; });
  ScriptedConsent& c = scriptConsent();
  raiseStartupEvent();
  AdmobManager::InitUmpManager();
  AdmobManager::InitAdmob();
  stepSeconds(10);
  EXPECT_EQ(c.updates, 0);
  EXPECT_FALSE(UmpManager::isUpdateComplete);
  EXPECT_EQ(ads().configurations(), 0);
}

// The scripted service keeps the last request, which must carry the EEA geography and the same
// device list that AdmobManager holds.
TEST_F(AdLayerTest, TheEeaDebugSwitchAsksAsInsideTheEeaWithTheTestDevices) {
  buildFirstScene([](GameDebug& d) { d.EEADebug = true; });
  ScriptedConsent& c = scriptConsent();
  DataBirthday::age = 40;
  raiseStartupEvent();
  step(3);
  EXPECT_EQ(c.lastRequest.debugSettings.debugGeography, engine::ads::DebugGeography::EEA);
  EXPECT_EQ(c.lastRequest.debugSettings.testDeviceHashedIds, AdmobManager::testDeviceIds);
  EXPECT_TRUE(log().contains("UmpManager.Init() age:40 debugEEA:True"));
  EXPECT_TRUE(log().contains("UmpManager.Init() _debugEEA = true 添加 TestDeviceHashedIds"));
}

// The second UmpManager must not subscribe again. With two subscriptions each event would run two
// steps, and the two events would give four updates instead of two.
TEST_F(AdLayerTest, EachStartUpEventRunsAStepButTheSubscriptionIsMadeOnce) {
  buildFirstScene();
  ScriptedConsent& c = scriptConsent();
  engine::GameObject* other = world().createGameObject("second consent manager");
  other->addComponent<UmpManager>();
  step();
  raiseStartupEvent();
  step(3);
  raiseStartupEvent();
  step(3);
  EXPECT_EQ(c.updates, 2);
  EXPECT_EQ(GameEvent::OnIOSATTRequestOKPress.count(), 1u);
}

TEST_F(AdLayerTest, TheConsentButtonForgetsTheStoredConsentAndAsksAgainWithToasts) {
  DataBirthday::age = 30;
  buildFirstScene();
  raiseStartupEvent();  // on the offline service, inside the EEA
  engine::ads::OfflineConsent& offline = *engine::ads::AdServices::current().offlineConsent();
  stepUntil([&] { return offline.formObject() != nullptr; });
  offline.formObject()->getComponent<engine::ads::ConsentFormPanel>()->Consent();
  stepUntil([] { return UmpManager::isUpdateComplete; });
  // Gives the answered form time to close and its object time to go, so that a form object found
  // later must be a new one.
  step(30);
  EXPECT_EQ(engine::PlayerPrefs::getInt(engine::ads::OfflineConsent::keyStatus), 3);
  EXPECT_EQ(offline.formObject(), nullptr);
  AdmobManager::RestAndInitUmpManagerShowToast();
  EXPECT_TRUE(ump->isShowToast);
  EXPECT_TRUE(log().contains("UmpManager.Reset()"));
  EXPECT_FALSE(engine::PlayerPrefs::hasKey(engine::ads::OfflineConsent::keyStatus));
  // The old result stays true while the new step runs, so it cannot tell when that step has got
  // anywhere; the test waits for the form object instead.
  EXPECT_TRUE(UmpManager::isUpdateComplete);  // the flags stay
  stepUntil([&] { return offline.formObject() != nullptr; });
  EXPECT_NE(offline.formObject(), nullptr);  // asked again as if for a new player
  // The start-up event is silent again.
  raiseStartupEvent();
  // The event sets the flag back in the same call, before a frame has passed.
  EXPECT_FALSE(ump->isShowToast);
}

}  // namespace
}  // namespace ad_test
