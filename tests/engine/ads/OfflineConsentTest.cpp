// The offline consent service: where it runs, what status and form an
// update leads to, what the form records, and what Reset forgets.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/Consent.hpp"
#include "engine/ads/ConsentFormPanel.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ads/AdsTest.hpp"

namespace ads_test {
namespace {

using namespace engine::ads;

// The service answers through callbacks; the helpers step frames until the answer is there and
// return it, so a test reads as a plain sequence. An empty optional means no error.
class OfflineConsentTest : public AdsTest {
 protected:
  // One update; steps until it answers and returns its error.
  std::optional<FormError> update(bool underAge = false, DebugGeography geography = DebugGeography::Disabled,
                                  bool listed = true) {
    ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = underAge;
    p.debugSettings.debugGeography = geography;
    // The debug geography counts only for a device whose hashed id is on this list; without it the
    // update goes by the region in the settings.
    if (listed) p.debugSettings.testDeviceHashedIds = {settings.deviceHashedId};
    bool answered = false;
    std::optional<FormError> error;
    ConsentInformation::Update(p, [&](std::optional<FormError> e) {
      answered = true;
      error = e;
    });
    stepUntil([&] { return answered; });
    return error;
  }
  std::shared_ptr<ConsentForm> loadForm(std::optional<FormError>* error = nullptr) {
    bool answered = false;
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      answered = true;
      form = f;
      if (error) *error = e;
    });
    stepUntil([&] { return answered; });
    return form;
  }
  // Shows the form and answers it with `choose` once it is on screen.
  std::optional<FormError> showAndAnswer(ConsentForm& form, void (ConsentFormPanel::*choose)()) {
    // Set by the callback of Show, which runs when the form closes or is refused, not when it
    // appears.
    bool closed = false;
    std::optional<FormError> error;
    form.Show([&](std::optional<FormError> e) {
      closed = true;
      error = e;
    });
    step();
    engine::GameObject* go = consent().formObject();
    EXPECT_NE(go, nullptr);
    // Calls the panel's method directly instead of clicking a button. EXPECT_NE does not stop the
    // helper, so the check keeps a missing form from being dereferenced.
    if (go) (go->getComponent<ConsentFormPanel>()->*choose)();
    stepUntil([&] { return closed; });
    return error;
  }
};

TEST_F(OfflineConsentTest, OnADesktopSystemTheUpdateFailsAndNoFormIsEverOffered) {
  // The base fixture pretends Android; this replaces it before the network is made. The shipped
  // settings list only Android and iOS for consent.
  engine::Application::setPlatform(engine::RuntimePlatform::Linux);
  network();
  std::optional<FormError> error = update();
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("does not run on Linux"), std::string::npos) << error->message;
  EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

// Status and form are decided apart. The region, or the debug one on a listed device, gives the
// status; the form depends on one having been made and on age. So a minor inside the EEA is
// Required without a form, while elsewhere a form is offered though NotRequired.
TEST_F(OfflineConsentTest, WhereTheDeviceIsAndWhoAsksDecideTheStatusAndTheForm) {
  struct Case {
    const char* what;
    bool inEea, formExists, underAge;
    DebugGeography geography;
    bool listed;
    ConsentStatus status;
    bool form;
  };
  const Case cases[] = {
      {"inside the EEA", true, true, false, DebugGeography::Disabled, true, ConsentStatus::Required, true},
      {"elsewhere", false, true, false, DebugGeography::Disabled, true, ConsentStatus::NotRequired, true},
      {"a minor inside", true, true, true, DebugGeography::Disabled, true, ConsentStatus::Required, false},
      {"no form made", true, false, false, DebugGeography::Disabled, true, ConsentStatus::Required, false},
      {"debug EEA, this device listed", false, true, false, DebugGeography::EEA, true, ConsentStatus::Required, true},
      {"debug EEA, not listed", false, true, false, DebugGeography::EEA, false, ConsentStatus::NotRequired, true},
      {"debug elsewhere, listed", true, true, false, DebugGeography::NotEEA, true, ConsentStatus::NotRequired, true},
  };
  for (const Case& c : cases) {
    settings.inEea = c.inEea;
    settings.consentFormAvailable = c.formExists;
    network();
    EXPECT_FALSE(update(c.underAge, c.geography, c.listed)) << c.what;
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status) << c.what;
    EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.form) << c.what;
  }
  // The log is counted over all seven cases: only the one with a debug geography on an unlisted
  // device may write this line.
  EXPECT_EQ(log().count("the debug geography is ignored"), 1);
}

TEST_F(OfflineConsentTest, ConsentingIsKeptOnTheDeviceAndReadBackByTheNextStart) {
  network();
  ASSERT_FALSE(update());
  std::shared_ptr<ConsentForm> form = loadForm();
  ASSERT_TRUE(form);
  EXPECT_FALSE(showAndAnswer(*form, &ConsentFormPanel::Consent));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  // The status is kept as a plain number, and 3 stands for Obtained. A later start reads it back,
  // so a change of the numbering would misread answers already stored.
  EXPECT_EQ(engine::PlayerPrefs::getInt(OfflineConsent::keyStatus), 3);
  EXPECT_EQ(consent().choice(), "consent");
  EXPECT_TRUE(consent().personalisedAllowed());
  EXPECT_EQ(consent().formObject(), nullptr);
  network();  // the next start
  // The status is known before any update, since the new service reads it from the stored
  // preferences.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  // The device is still inside the EEA, where an update without a stored answer gives Required;
  // the kept answer must win over that.
  ASSERT_FALSE(update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  // Forgets both the stored answer and what the last update found, so the next update asks for
  // consent again.
  ConsentInformation::Reset();
  EXPECT_FALSE(engine::PlayerPrefs::hasKey(OfflineConsent::keyStatus));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());  // until the next update
  ASSERT_FALSE(update());
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(OfflineConsentTest, DoNotConsentIsAnAnswerTooButClosingWithoutOneIsNot) {
  network();
  ASSERT_FALSE(update());
  std::shared_ptr<ConsentForm> form = loadForm();
  // Dismiss closes the form without an error, yet leaves the status at Required, so the game has
  // to ask again.
  EXPECT_FALSE(showAndAnswer(*form, &ConsentFormPanel::Dismiss));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
  // Escape is the phone's back button: it closes the form without an answer.
  bool closed = false;
  form->Show([&](std::optional<FormError>) { closed = true; });
  step();
  engine::InputSystem::current().keyboard()->queueKey(engine::Key::Escape, true);
  // Ten frames are plenty for a key press; the low limit makes a form that ignores the key fail at
  // once instead of after 6000 frames.
  stepUntil([&] { return closed; }, 10);
  EXPECT_TRUE(closed);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
  // The same handle is shown a third time: closing the form without an answer does not use it up.
  EXPECT_FALSE(showAndAnswer(*form, &ConsentFormPanel::DoNotConsent));
  // Obtained says only that an answer was given. Which one it was is told by choice() and
  // personalisedAllowed(), so code that picks ads must not go by the status alone.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(consent().choice(), "do-not-consent");
  EXPECT_FALSE(consent().personalisedAllowed());
}

TEST_F(OfflineConsentTest, TheFormIsDrawnInTheSelectedLanguageWithTwoEqualChoices) {
  network();
  ASSERT_FALSE(update());
  std::shared_ptr<ConsentForm> form = loadForm();
  form->Show([](std::optional<FormError>) {});
  step();
  engine::GameObject* go = consent().formObject();
  ASSERT_NE(go, nullptr);
  // Looks the text up anew on each call, so the checks after the change of language see what is on
  // screen then.
  auto text = [&](const char* path) { return child(go, path)->getComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Card/Consent/Label"), "Consent");
  EXPECT_EQ(text("Card/DoNotConsent/Label"), "Do not consent");
  const engine::Rect yes = screenRect(child(go, "Card/Consent"));
  const engine::Rect no = screenRect(child(go, "Card/DoNotConsent"));
  // Same size and same height on screen, so neither answer is favoured by the layout.
  EXPECT_FLOAT_EQ(yes.width, no.width);
  EXPECT_FLOAT_EQ(yes.height, no.height);
  EXPECT_FLOAT_EQ(yes.y, no.y);
  // The form is already up: its texts must change in place, without being shown again.
  engine::Localization::selectLocale("zh-Hans");
  step();
  EXPECT_EQ(text("Card/Consent/Label"), "同意");
  EXPECT_EQ(text("Card/Title"), "你的隐私");
  // A second form while one is up is refused.
  std::optional<FormError> second;
  form->Show([&](std::optional<FormError> e) { second = e; });
  step();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->message, "A consent form is already on screen.");
}

TEST_F(OfflineConsentTest, AFailingUpdateAndAMissingFormAreErrors) {
  // Has to be set before network(), which takes the settings as they are.
  settings.consentUpdateFails = true;
  network();
  std::optional<FormError> error = update();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode, 2);
  std::optional<FormError> loadError;
  // After a failed update no form is known to exist, so loading one must give a null form together
  // with an error.
  EXPECT_FALSE(loadForm(&loadError));
  ASSERT_TRUE(loadError);
  EXPECT_NE(loadError->message.find("No consent form is available"), std::string::npos);
}

}  // namespace
}  // namespace ads_test
