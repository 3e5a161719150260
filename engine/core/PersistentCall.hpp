// An operation that content binds by name: a button's click, a link, a
// timed call. "Type.Method" on the first component of that type on the target
// object, or a static operation of the type when no target is given.
#pragma once

#include <string>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

struct PersistentCall {
  Ref<GameObject> target;
  std::string typeName;
  std::string method;

  // Logs an error and does nothing when the operation cannot be found.
  void invoke() const;
  bool empty() const { return method.empty(); }
};

}  // namespace engine
