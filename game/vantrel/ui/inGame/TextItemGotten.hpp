// A text that floats 40 units up over a second ("+1" over a picked-up item)
// and stays where it ends.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class TextItemGotten : public engine::Behaviour {
  GRENDIVAR_COMPONENT(TextItemGotten)

 public:
  void init();
  // Called when the float ends; the text stays.
  void remove();

  static void declare(engine::TypeBuilder<TextItemGotten>& t);
};
