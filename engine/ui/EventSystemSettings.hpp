// Scene content's say over the pointer routing of its world: the drag
// threshold, applied when the component is enabled.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class EventSystemSettings : public Component {
  GRENDIVAR_COMPONENT(EventSystemSettings)

 public:
  float pixelDragThreshold = 10;

  void OnEnable() override;
  static void declare(TypeBuilder<EventSystemSettings>& t);
};

}  // namespace engine
