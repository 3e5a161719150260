// Ends of animations, called as animation events at their last frame: give
// the object back to the pool, or just hide it.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class AniControl : public engine::Behaviour {
  GRENDIVAR_COMPONENT(AniControl)

 public:
  void EndReturnGameObject();
  void EndUnActive();

  static void declare(engine::TypeBuilder<AniControl>& t);
};
