// A switch platform: solid in one phase of the stage's switch, passable (a
// trigger, drawn as a dashed outline) in the other. The phase is one value
// for the whole process: every jump of the robot flips it (Switch), and the
// level controller sets it back to 1 when a level starts. Each platform
// follows the phase within one frame.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/schedule/Behaviour.hpp"

class PlaneSwitch : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PlaneSwitch)

 public:
  static int switchID;  // the current phase, 1 or 2

  int switchIDLocal = 1;  // the phase in which this platform is solid
  engine::Ref<engine::BoxCollider2D> boxCollider2d;
  engine::Ref<engine::SpriteRenderer> spRenderer;
  engine::Ref<engine::GameObject> xuxian;  // the dashed outline

  // Advances the phase: 1, 2, 1, 2, ...
  static void Switch();

  void Start() override;
  void Update() override;

  static void declare(engine::TypeBuilder<PlaneSwitch>& t);
  static void reset() { switchID = 1; }
};
