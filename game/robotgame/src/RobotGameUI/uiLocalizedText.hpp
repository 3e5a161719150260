// A fixed label of the stage's screens in the player's language: writes the
// text of `key` from string table `table` into the Text of its object when it
// starts and again whenever the language changes.
#pragma once

#include <string>

#include "engine/schedule/MonoBehaviour.hpp"

class uiLocalizedText : public engine::MonoBehaviour {
  GRENDIVAR_COMPONENT(uiLocalizedText)

 public:
  std::string table = "Stage";
  std::string key;

  void Start() override;
  void OnDestroy() override;
  void refresh();

  static void declare(engine::TypeBuilder<uiLocalizedText>& t);

 private:
  int listener_ = 0;
};
