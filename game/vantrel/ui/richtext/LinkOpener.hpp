// Opens the link under a click in the rich text of its object: the link's id
// goes to the OS as a URL (Application::openURL passes only http and https on).
// A click beside every link does nothing.
#pragma once

#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/UIEvents.hpp"

class LinkOpener : public engine::Behaviour, public engine::IPointerClickHandler {
  GRENDIVAR_COMPONENT(LinkOpener)

 public:
  // The id of the link at a screen point, or "" (no text, or no link there).
  std::string linkAt(engine::Vector2 screenPoint) const;
  void OnPointerClick(engine::PointerEventData& e) override;
};
