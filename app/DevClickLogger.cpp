/*
 * Counts clicks and reports each new total to the log and to an optional label, while declare
 * lists the label and the Click operation with the type builder.
 */
#include "app/DevClickLogger.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"

namespace app {

GRENDIVAR_DEFINE_COMPONENT(DevClickLogger, engine::Component)

void DevClickLogger::declare(engine::TypeBuilder<DevClickLogger>& t) {
  GRENDIVAR_FIELDS(t, label);
  t.method("Click", &DevClickLogger::Click);
}

void DevClickLogger::Click() {
  ++clicks;
  engine::Log::info("DevUiTest: button clicked " + std::to_string(clicks));
  if (engine::Text* t = label.get()) t->setText("Clicked " + std::to_string(clicks));
}

void registerAppTypes(engine::TypeRegistry& types) { types.add<DevClickLogger>(); }

}  // namespace app
