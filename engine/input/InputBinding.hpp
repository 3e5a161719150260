// One binding of an action map: a control path bound to an action, or a
// composite ("2DVector": parts up, down, left, right; "1DAxis": negative,
// positive) whose parts follow it directly in the map's binding list.
// Groups name the control schemes a binding belongs to, separated by ';'.
#pragma once

#include <string>

#include "engine/input/InputControlPath.hpp"

namespace engine {

enum class CompositeMode { DigitalNormalized, Digital, Analog };

struct InputBinding {
  std::string name;    // a composite's or part's name ("WASD", "up")
  std::string id;
  std::string path;    // control path, or the composite kind
  std::string action;  // the action's name or id
  std::string groups;
  std::string interactions;  // kept for tools; presses use the default press point
  std::string processors;
  bool isComposite = false;
  bool isPartOfComposite = false;
  // 2DVector: DigitalNormalized (default) reads parts as pressed or not and
  // gives a vector of length 1; Digital the same without normalising;
  // Analog the parts' own values.
  CompositeMode mode = CompositeMode::DigitalNormalized;
  ControlPath control;  // parsed `path` (invalid for composites)

  // A mask with groups matches bindings that share one of them; with a path,
  // an id, a name or an action, bindings with the same value.
  static InputBinding maskByGroup(std::string group);
  static InputBinding maskByGroups(std::string groups);
  bool matches(const InputBinding& mask) const;
  bool hasGroup(const std::string& group) const;
};

}  // namespace engine
