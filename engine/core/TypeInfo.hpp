// One declaration per component class drives loading from JSON, copying with
// reference remapping, calling operations by name and the debug inspector.
//
//   void PlayerRobot::declare(engine::TypeBuilder<PlayerRobot>& t) {
//     t.field("speedMove", &PlayerRobot::speedMove)
//      .field("firePoint", &PlayerRobot::firePoint)
//      .method("Jump", &PlayerRobot::Jump);
//   }
//
// Field kinds follow from the member's C++ type (see FieldCodec.hpp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;
class Object;
struct LoadContext;
struct RemapContext;

struct FieldInfo {
  std::string name;
  std::string kind;  // "float", "list<GameObject>", ... for messages and the inspector
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(const Component& src, Component& dst, const RemapContext&)> copy;
  std::function<nlohmann::json(const Component&)> write;
};

struct CallArgument;
enum class CallArgumentKind;

// An operation callable by name. One that takes an argument (an object, a
// number or a string) is called with it by content bindings
// (PersistentCall); called by name alone (animation events, timed calls) it
// gets the empty value of its kind: no object, 0, "".
struct MethodInfo {
  std::string name;
  std::function<void(Component&)> invoke;
  CallArgumentKind argument{};
  std::function<void(Component&, const CallArgument&)> invokeWith;
};

struct StaticMethodInfo {
  std::string name;
  std::function<void()> invoke;
  CallArgumentKind argument{};
  std::function<void(const CallArgument&)> invokeWith;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticMethodInfo> staticMethods;
  // Whether `c` is of this class by the C++ type itself (a cast): for the
  // test that every class declares the base it really has, which lookups by
  // type id (isA) rely on.
  bool (*isInstance)(const Component& c) = nullptr;

  const FieldInfo* findField(const std::string& fieldName) const;
  const MethodInfo* findMethod(const std::string& methodName) const;
  const StaticMethodInfo* findStaticMethod(const std::string& methodName) const;
  bool isA(const TypeInfo& other) const;
  // Every field of this type and its bases, bases first.
  std::vector<const FieldInfo*> allFields() const;

  template <typename T, typename Base>
  static TypeInfo make(const char* typeName);
};

// Component types by registered name, for content files. Types are facts of
// the program, not of a world: one registry serves the process, filled at
// start-up by each module's `registerTypes` (engine modules:
// registerCoreTypes, registerUiTypes, ...; the game: registerGameTypes).
class TypeRegistry {
 public:
  static TypeRegistry& global();

  void add(const TypeInfo& info);
  template <typename T>
  void add() { add(T::staticType()); }
  const TypeInfo* find(const std::string& name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, const TypeInfo*> types_;
};

template <typename T>
class TypeBuilder;

}  // namespace engine

// Inside a component class: declares its type information. `Self` names the
// class in its own `declare`, so GRENDIVAR_FIELDS can name members alone.
#define GRENDIVAR_COMPONENT(Type)                                        \
 public:                                                                 \
  using Self = Type;                                                     \
  static const engine::TypeInfo& staticType();                           \
  const engine::TypeInfo& type() const override { return staticType(); } \
                                                                         \
 private:

// In the class's .cpp file: defines the type information from `declare`.
#define GRENDIVAR_DEFINE_COMPONENT(Type, Base)                                        \
  const engine::TypeInfo& Type::staticType() {                                        \
    static const engine::TypeInfo info = engine::TypeInfo::make<Type, Base>(#Type);   \
    return info;                                                                      \
  }

// Content-settable fields named once each, by their member names:
//   GRENDIVAR_FIELDS(t, speedMove, jumpForce, firePoint);
// is t.field("speedMove", &Self::speedMove).field("jumpForce", ...)... inside
// a class's `declare`. A field whose content name differs from its member
// uses t.field("name", &Class::member_) instead.
#define GRENDIVAR_FIELDS(builder, ...) builder GRENDIVAR_FOR_EACH(GRENDIVAR_FIELD_OF_SELF, __VA_ARGS__)
#define GRENDIVAR_FIELD_OF_SELF(member) .field(#member, &Self::member)

// GRENDIVAR_FOR_EACH(m, a, b, c) is m(a) m(b) m(c), for up to 256 arguments.
#define GRENDIVAR_FOR_EACH(macro, ...) __VA_OPT__(GRENDIVAR_EXPAND(GRENDIVAR_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GRENDIVAR_FOR_EACH_STEP(macro, a, ...) \
  macro(a) __VA_OPT__(GRENDIVAR_FOR_EACH_AGAIN GRENDIVAR_PARENS(macro, __VA_ARGS__))
#define GRENDIVAR_FOR_EACH_AGAIN() GRENDIVAR_FOR_EACH_STEP
#define GRENDIVAR_PARENS ()
#define GRENDIVAR_EXPAND(...) GRENDIVAR_EXPAND3(GRENDIVAR_EXPAND3(GRENDIVAR_EXPAND3(GRENDIVAR_EXPAND3(__VA_ARGS__))))
#define GRENDIVAR_EXPAND3(...) GRENDIVAR_EXPAND2(GRENDIVAR_EXPAND2(GRENDIVAR_EXPAND2(GRENDIVAR_EXPAND2(__VA_ARGS__))))
#define GRENDIVAR_EXPAND2(...) GRENDIVAR_EXPAND1(GRENDIVAR_EXPAND1(GRENDIVAR_EXPAND1(GRENDIVAR_EXPAND1(__VA_ARGS__))))
#define GRENDIVAR_EXPAND1(...) __VA_ARGS__
