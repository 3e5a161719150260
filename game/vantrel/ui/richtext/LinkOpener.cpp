/*
 * Turns a click position into a link id and hands it on as a URL, unless linkAt found none.
 */
#include "game/vantrel/ui/richtext/LinkOpener.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/objects/UICamera.hpp"

GRENDIVAR_DEFINE_COMPONENT(LinkOpener, engine::Behaviour)

std::string LinkOpener::linkAt(engine::Vector2 screenPoint) const {
  const engine::Text* text = getComponent<engine::Text>();
  if (!text) return {};
  const engine::Camera* camera = nullptr;
  // With no UICamera instance the hit test gets a null camera.
  if (const UICamera* registry = UICamera::instance.get()) camera = registry->uiCamera.get();
  const int index = text->linkIndexAt(screenPoint, camera);
  // A negative index or one past the list yields no id, which keeps the lookup below in bounds.
  if (index < 0 || index >= static_cast<int>(text->links().size())) return {};
  return text->links()[static_cast<size_t>(index)].id;
}

void LinkOpener::OnPointerClick(engine::PointerEventData& e) {
  const std::string url = linkAt(e.position);
  if (!url.empty()) engine::Application::openURL(url);
}
