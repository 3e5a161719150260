// The offline consent service's form ("ads/ConsentForm"): a card above
// everything with the game's request for consent and two equal choices,
// consent and do not consent. Escape (the phone's back button) closes it
// without a choice.
#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

class ConsentFormPanel : public Component {
  GRENDIVAR_COMPONENT(ConsentFormPanel)

 public:
  enum class Choice { Consent, DoNotConsent, Dismissed };

  Ref<Text> title;
  Ref<Text> body;
  Ref<Text> consentLabel;
  Ref<Text> doNotConsentLabel;
  Ref<Text> footer;

  std::function<void(Choice)> chosen;

  void Consent();
  void DoNotConsent();
  void Dismiss();

  void Start() override;
  void Update() override;
  static void declare(TypeBuilder<ConsentFormPanel>& t);

 private:
  void choose(Choice c);
  void refreshTexts();
  int locale_ = -1;
  bool done_ = false;
};

// The ad inspector ("ads/AdInspector"): a developer card listing how the ads
// library is set up and what it has loaded.
class AdInspectorPanel : public Component {
  GRENDIVAR_COMPONENT(AdInspectorPanel)

 public:
  Ref<Text> title;
  Ref<Text> body;

  std::function<void()> closed;
  void Close();
  void Update() override;
  static void declare(TypeBuilder<AdInspectorPanel>& t);

 private:
  int locale_ = -1;
};

}  // namespace engine::ads
