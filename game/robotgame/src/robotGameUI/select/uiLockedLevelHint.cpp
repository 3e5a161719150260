/*
 * A left click looks up the uiSelectLevelIcon on the parent object and answers only if that icon
 * reports itself locked. The lock state is whatever uiSelectLevelIcon::init last stored, so an
 * icon that was never initialised counts as open and gets no hint. The shake is optional, while
 * the toast follows for each locked icon.
 */
#include "game/robotgame/src/robotGameUI/select/uiLockedLevelHint.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "game/robotgame/src/robotGameUI/select/uiSelectLevelIcon.hpp"
#include "game/vantrel/behaviours/RectTransformShake.hpp"
#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLockedLevelHint, engine::Behaviour)

void uiLockedLevelHint::declare(engine::TypeBuilder<uiLockedLevelHint>& t) { GRENDIVAR_FIELDS(t, toastSeconds); }

std::string uiLockedLevelHint::whatOpens(int level) {
  if (level <= 1) return Language::GetLocalizedString("Stage", "lockedFirst");
  std::string text = Language::GetLocalizedString("Stage", "lockedNext");
  const std::string mark = "{0}";
  // For level 3 the mark becomes "2". A translation without the mark is shown as it stands.
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(level - 1));
  return text;
}

void uiLockedLevelHint::OnPointerClick(engine::PointerEventData& e) {
  if (e.button != engine::PointerButton::Left) return;
  engine::GameObject* iconObject = gameObject().parent();
  uiSelectLevelIcon* icon = iconObject ? iconObject->getComponent<uiSelectLevelIcon>() : nullptr;
  if (!icon || !icon->isLocked()) return;
  if (auto* shake = iconObject->getComponent<RectTransformShake>()) shake->Shake();
  Toast::Log(whatOpens(icon->_level), toastSeconds);
}
