#include "engine/core/PersistentCall.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

void PersistentCall::invoke() const {
  const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::global().find(typeName);
  if (!typeName.empty() && !type) {
    Log::error("PersistentCall: unknown type '" + typeName + "' for " + method);
    return;
  }
  GameObject* go = target.get();
  if (go) {
    for (const auto& c : go->components()) {
      if (type && !c->type().isA(*type)) continue;
      if (const MethodInfo* m = c->type().findMethod(method)) {
        m->invoke(*c);
        return;
      }
    }
  }
  if (type) {
    if (const StaticMethodInfo* s = type->findStaticMethod(method)) {
      s->invoke();
      return;
    }
  }
  Log::error("PersistentCall: no operation '" + (typeName.empty() ? method : typeName + "." + method) + "'" +
             (go ? " on '" + go->name() + "'" : std::string(" (no target)")));
}

}  // namespace engine
