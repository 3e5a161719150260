/*
 * Drives the consent form and the ad inspector card. The form's two choices and its dismissal all
 * pass through choose, which reports the first one through chosen; neither panel removes itself,
 * so that is left to whoever set the callback. Both remember the locale they were last worded in
 * and compare it in Update, to follow a change of language.
 */
#include "engine/ads/ConsentFormPanel.hpp"

#include "engine/ads/HouseAdViews.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

GRENDIVAR_DEFINE_COMPONENT(ConsentFormPanel, Component)
GRENDIVAR_DEFINE_COMPONENT(AdInspectorPanel, Component)

namespace {
// A reference with no text behind it is skipped, so a template may leave a label out.
void word(const Ref<Text>& t, const char* key) {
  if (Text* tx = t.get()) tx->text = Localization::getString(kAdTable, key);
}
}  // namespace

void ConsentFormPanel::declare(TypeBuilder<ConsentFormPanel>& t) {
  GRENDIVAR_FIELDS(t, title, body, consentLabel, doNotConsentLabel, footer);
  t.method("Consent", &ConsentFormPanel::Consent)
   .method("DoNotConsent", &ConsentFormPanel::DoNotConsent)
   .method("Dismiss", &ConsentFormPanel::Dismiss);
}

void ConsentFormPanel::Consent() { choose(Choice::Consent); }
void ConsentFormPanel::DoNotConsent() { choose(Choice::DoNotConsent); }
void ConsentFormPanel::Dismiss() { choose(Choice::Dismissed); }

void ConsentFormPanel::choose(Choice c) {
  if (done_) return;  // one answer per form on screen
  // Set before the callback runs, so a callback that reaches back into the panel cannot cause a
  // second answer.
  done_ = true;
  if (chosen) chosen(c);
}

void ConsentFormPanel::Start() { refreshTexts(); }

void ConsentFormPanel::Update() {
  if (Localization::selectedLocaleIndex() != locale_) refreshTexts();
  // Escape after a choice does no harm, since choose ignores it.
  if (Keyboard* k = Keyboard::current(); k && k->wasPressedThisFrame(Key::Escape)) Dismiss();
}

void ConsentFormPanel::refreshTexts() {
  locale_ = Localization::selectedLocaleIndex();
  word(title, "consentTitle");
  word(body, "consentBody");
  word(consentLabel, "consent");
  word(doNotConsentLabel, "doNotConsent");
  word(footer, "consentFooter");
}

// --- the ad inspector ---------------------------------------------------------------

void AdInspectorPanel::declare(TypeBuilder<AdInspectorPanel>& t) {
  GRENDIVAR_FIELDS(t, title, body);
  t.method("Close", &AdInspectorPanel::Close);
}

void AdInspectorPanel::Close() {
  if (closed) closed();
}

void AdInspectorPanel::Update() {
  // locale_ starts at -1, so the first Update words the title without a Start. The body is not
  // written here.
  if (Localization::selectedLocaleIndex() == locale_) return;
  locale_ = Localization::selectedLocaleIndex();
  word(title, "inspectorTitle");
}

}  // namespace engine::ads
