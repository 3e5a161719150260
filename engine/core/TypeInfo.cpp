/*
 * Answers lookups by name and ancestry by walking a type's `base` chain from the most derived
 * class upwards, and keeps the process-wide table from type name to type information. On that walk
 * the first match wins, so an entry in a derived class hides one of the same name in a base.
 */
#include "engine/core/TypeInfo.hpp"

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

// The chain is gathered derived first, then read backwards. A name declared in both base and
// derived class comes out twice, the base's entry first.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry r;
  return r;
}

// Stores the address, not a copy, so `info` must outlive the registry. A later type of the same
// name replaces the earlier one.
void TypeRegistry::add(const TypeInfo& info) { types_[info.name] = &info; }

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : types_) out.push_back(info);
  return out;
}

}  // namespace engine
