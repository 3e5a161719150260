/*
 * Hands the component's drag threshold to the current event system on each enable, so a later edit
 * waits for the next one; negatives count as 0.
 */
#include "engine/ui/EventSystemSettings.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(EventSystemSettings, Component)

void EventSystemSettings::declare(TypeBuilder<EventSystemSettings>& t) {
  t.field("pixelDragThreshold", &EventSystemSettings::pixelDragThreshold);
}

void EventSystemSettings::OnEnable() { EventSystem::current().pixelDragThreshold = pixelDragThreshold < 0 ? 0 : pixelDragThreshold; }

}  // namespace engine
