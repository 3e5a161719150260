/*
 * Hands the UI component types to the registry it is given, one add call per type. It keeps no
 * state of its own, so a new component that content files must name needs both its header and a
 * line here.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystemSettings.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIColorEffect.hpp"
#include "engine/ui/UIMeshRenderer.hpp"

namespace engine {

void registerUiTypes(TypeRegistry& types) {
  types.add<Canvas>();
  types.add<CanvasScaler>();
  types.add<CanvasGroup>();
  // Graphic has no include of its own; its declaration arrives through another UI header.
  types.add<Graphic>();
  types.add<Image>();
  types.add<LayoutGroup>();
  types.add<Text>();
  types.add<Button>();
  types.add<ScrollRect>();
  types.add<RectMask>();
  types.add<UIColorEffect>();
  types.add<UIMeshRenderer>();
  types.add<EventTrigger>();
  types.add<EventSystemSettings>();
}

}  // namespace engine
