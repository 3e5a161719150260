// Marks the board's part area: the one registered rect onto whose plane the
// board projects a claw's drop point. Registered when it first starts; a
// later one replaces it.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/schedule/Behaviour.hpp"

class RobotPartsRectTransform : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RobotPartsRectTransform)

 public:
  static engine::Ref<RobotPartsRectTransform> instance;

  // The rect of this component's object (null if it is not a UI element).
  engine::RectTransform* rect() const { return gameObject().rectTransform(); }

  void Start() override;
  static void reset() { instance.reset(); }
};
