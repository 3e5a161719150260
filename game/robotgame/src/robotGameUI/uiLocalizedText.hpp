// A fixed label of the stage's screens in the player's language: writes the
// text of `key` from string table `table` into the Text of its object each
// time it is shown (a panel opened shows its words in that very frame) and
// again whenever the language changes.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class uiLocalizedText : public engine::Behaviour {
  GRENDIVAR_COMPONENT(uiLocalizedText)

 public:
  std::string table = "Stage";
  std::string key;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void refresh();

  static void declare(engine::TypeBuilder<uiLocalizedText>& t);

 private:
  int listener_ = 0;
};
