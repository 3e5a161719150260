#include "engine/ui/UiTypes.hpp"

#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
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

void registerUiTypes() {
  TypeRegistry::add<Canvas>();
  TypeRegistry::add<CanvasScaler>();
  TypeRegistry::add<Graphic>();
  TypeRegistry::add<Image>();
  TypeRegistry::add<LayoutGroup>();
  TypeRegistry::add<Text>();
  TypeRegistry::add<Button>();
  TypeRegistry::add<ScrollRect>();
  TypeRegistry::add<RectMask>();
  TypeRegistry::add<UIColorEffect>();
  TypeRegistry::add<UIMeshRenderer>();
  TypeRegistry::add<EventTrigger>();
  TypeRegistry::add<EventSystemSettings>();
}

}  // namespace engine
