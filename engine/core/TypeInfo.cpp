#include "engine/core/TypeInfo.hpp"

#include <map>

namespace engine {

const FieldInfo* TypeInfo::findField(const std::string& fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

const StaticMethodInfo* TypeInfo::findStaticMethod(const std::string& methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const StaticMethodInfo& m : t->staticMethods)
      if (m.name == methodName) return &m;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

namespace {
std::map<std::string, const TypeInfo*>& registry() {
  static std::map<std::string, const TypeInfo*> r;
  return r;
}
}  // namespace

void TypeRegistry::add(const TypeInfo& info) { registry()[info.name] = &info; }

const TypeInfo* TypeRegistry::find(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : registry()) out.push_back(info);
  return out;
}

}  // namespace engine
