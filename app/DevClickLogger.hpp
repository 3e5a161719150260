// A developer component of the UI test scene: its Click operation (bound to
// a button in content) writes a log line and counts the clicks on a label,
// so scripted window tests can see that a real click reached the game.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Text.hpp"

namespace app {

class DevClickLogger : public engine::Component {
  GRENDIVAR_COMPONENT(DevClickLogger)

 public:
  engine::Ref<engine::Text> label;  // shows the count when set
  int clicks = 0;

  // Logs "DevUiTest: button clicked <n>".
  void Click();
  static void declare(engine::TypeBuilder<DevClickLogger>& t);
};

// Registers the app's own component types (the developer scenes use them).
void registerAppTypes(engine::TypeRegistry& types);

}  // namespace app
