// An operation that content binds by name: a button's click, a link, a
// timed call. "Type.Method" on the first component of that type on the target
// object, or a static operation of the type when no target is given.
//
// A binding may pass one argument: an object (a reference like any other,
// retargeted when the tree holding it is copied, so a list entry made from a
// template passes itself), a number or a string. In content:
//   {"target": ".", "call": "UIBirthday.ButtonMMDDYYPicker", "object": "."}
//   {"target": "Boss", "call": "UIBossInfo.SetUp", "string": "boss1"}
//   {"target": "Smoke", "call": "ParticleControl.Play", "number": 0.5}
// The argument must fit the operation: an operation that takes a number gets
// no string, one that takes nothing gets no argument; a binding that does not
// fit is logged and not called.
#pragma once

#include <string>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

enum class CallArgumentKind { None, Object, Number, String };
// "none", "object", "number", "string", for messages.
const char* callArgumentKindName(CallArgumentKind kind);

struct CallArgument {
  CallArgumentKind kind = CallArgumentKind::None;
  Ref<GameObject> object;
  double number = 0;
  std::string text;

  static CallArgument ofObject(GameObject* go);
  static CallArgument ofNumber(double n);
  static CallArgument ofString(std::string s);
};

struct PersistentCall {
  PersistentCall() = default;
  PersistentCall(Ref<GameObject> onTarget, std::string type, std::string operation, CallArgument arg = {})
      : target(std::move(onTarget)), typeName(std::move(type)), method(std::move(operation)), argument(std::move(arg)) {}

  Ref<GameObject> target;
  std::string typeName;
  std::string method;
  CallArgument argument;

  // Logs an error and does nothing when the operation cannot be found or
  // does not take the bound argument.
  void invoke() const;
  bool empty() const { return method.empty(); }
};

}  // namespace engine
