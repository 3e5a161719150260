/*
 * Keeps a button's text in step with a debug switch by looking the switch up by name each frame,
 * so the label holds no state of its own.
 */
#include "game/vantrel/debug/DebugSwitchLabel.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

GRENDIVAR_DEFINE_COMPONENT(DebugSwitchLabel, engine::Behaviour)

void DebugSwitchLabel::declare(engine::TypeBuilder<DebugSwitchLabel>& t) { GRENDIVAR_FIELDS(t, switchName, caption); }

std::string DebugSwitchLabel::shown() const {
  GameDebug* debug = GameDebug::instance.get();
  bool* flag = debug ? debug->findSwitch(switchName) : nullptr;
  // Reached when no GameDebug is registered as well as when the name is unknown.
  if (!flag) return caption + ": ?";
  return caption + (*flag ? ": on" : ": off");
}

void DebugSwitchLabel::Start() {
  // Checks the name table, which needs no GameDebug instance.
  if (!GameDebug::hasSwitch(switchName))
    engine::Log::error("DebugSwitchLabel: no debug switch is called '" + switchName + "'");
}

void DebugSwitchLabel::LateUpdate() {
  if (auto* text = gameObject().getComponent<engine::Text>()) {
    std::string now = shown();
    if (text->text != now) text->setText(now);
  }
}
