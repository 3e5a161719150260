/*
 * Finds the operation a binding names and calls it with the bound argument. The target's
 * components are searched first, then the static operations of the named type, and the argument
 * kinds are compared before either call.
 */
#include "engine/core/PersistentCall.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

const char* callArgumentKindName(CallArgumentKind kind) {
  switch (kind) {
    case CallArgumentKind::Object: return "object";
    case CallArgumentKind::Number: return "number";
    case CallArgumentKind::String: return "string";
    default: return "none";
  }
}

CallArgument CallArgument::ofObject(GameObject* go) {
  CallArgument a;
  a.kind = CallArgumentKind::Object;
  a.object = go;
  return a;
}

CallArgument CallArgument::ofNumber(double n) {
  CallArgument a;
  a.kind = CallArgumentKind::Number;
  a.number = n;
  return a;
}

CallArgument CallArgument::ofString(std::string s) {
  CallArgument a;
  a.kind = CallArgumentKind::String;
  a.text = std::move(s);
  return a;
}

namespace {
std::string callName(const PersistentCall& c) { return c.typeName.empty() ? c.method : c.typeName + "." + c.method; }

// An operation that takes another argument than the binding gives is a
// content mistake; calling it with a made-up value would hide it.
bool fits(const PersistentCall& c, CallArgumentKind takes) {
  // Kinds must match exactly, None included: an operation without an argument refuses a binding
  // that gives one.
  if (takes == c.argument.kind) return true;
  Log::error("PersistentCall: '" + callName(c) + "' takes " + callArgumentKindName(takes) + ", the binding gives " +
             callArgumentKindName(c.argument.kind));
  return false;
}
}  // namespace

void PersistentCall::invoke() const {
  // The type name is optional. Without it, any component on the target that has the method will
  // do, but static operations cannot be reached.
  const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::global().find(typeName);
  if (!typeName.empty() && !type) {
    Log::error("PersistentCall: unknown type '" + typeName + "' for " + method);
    return;
  }
  GameObject* go = target.get();
  if (go) {
    for (const auto& c : go->components()) {
      if (type && !c->type().isA(*type)) continue;
      // The first component with the method settles the call. If its argument does not fit, the
      // search ends there and no later component or static operation is tried.
      if (const MethodInfo* m = c->type().findMethod(method)) {
        if (fits(*this, m->argument)) m->invokeWith(*c, argument);
        return;
      }
    }
  }
  // Also reached when a target is set but none of its components has the method.
  if (type) {
    if (const StaticMethodInfo* s = type->findStaticMethod(method)) {
      if (fits(*this, s->argument)) s->invokeWith(argument);
      return;
    }
  }
  Log::error("PersistentCall: no operation '" + callName(*this) + "'" +
             (go ? " on '" + go->name() + "'" : std::string(" (no target)")));
}

}  // namespace engine
