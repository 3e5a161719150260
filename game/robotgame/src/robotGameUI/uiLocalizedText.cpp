/*
 * Everything goes through refresh, which looks the text up anew and does nothing on an object
 * without a Text. The locale listener lives from Awake to OnDestroy, so a hidden label follows a
 * change of language too.
 */
#include "game/robotgame/src/robotGameUI/uiLocalizedText.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/Language.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLocalizedText, engine::Behaviour)

void uiLocalizedText::declare(engine::TypeBuilder<uiLocalizedText>& t) {
  GRENDIVAR_FIELDS(t, table, key);
  t.method("refresh", &uiLocalizedText::refresh);
}

void uiLocalizedText::OnEnable() { refresh(); }

void uiLocalizedText::Awake() {
  // The listener checks this reference before using the component, instead of holding a bare
  // pointer.
  engine::Ref<uiLocalizedText> self = this;
  listener_ = engine::Localization::addLocaleChangedListener([self] {
    if (uiLocalizedText* t = self.get()) t->refresh();
  });
}

void uiLocalizedText::OnDestroy() {
  if (listener_) engine::Localization::removeLocaleChangedListener(listener_);
}

void uiLocalizedText::refresh() {
  if (auto* text = getComponent<engine::Text>()) text->setText(Language::GetLocalizedString(table, key));
}
