// How each kind of component field is read from content, copied when an
// object tree is copied, and written for the inspector. Include this header
// in the .cpp file that holds a class's `declare`.
//
// Supported member types: bool, int, float, std::string, Vector2, Vector3,
// Vector4, Color, Rect, LayerMask, enums with GRENDIVAR_ENUM_NAMES, Ref<GameObject>,
// Ref<SomeComponent>, const SomeAsset* (Sprite, Texture2D, Template, TextAsset,
// Material, ...), PersistentCall, and std::vector of any of them.
//
// In content files: numbers must fit their field (an int field takes whole
// numbers within int's range, a float field finite numbers within float's;
// anything else is refused with an error, never converted), vectors are
// arrays ([1, 2] or [1, 2, 3]), colours "#rrggbb",
// "#rrggbbaa" or [r, g, b, a], references are paths of object names relative
// to the template root ("" is none, "." the root itself), assets are resource
// paths ("robot/leg"), enums are names or numbers, layer masks are numbers or
// arrays of layer names.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/JsonNumbers.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

using json = nlohmann::json;

// Where a field is being read from, for error messages and deferred references.
struct LoadContext {
  LoadContext() = default;
  LoadContext(std::string f, std::string where, std::string fieldName)
      : file(std::move(f)), objectPath(std::move(where)), field(std::move(fieldName)) {}
  std::string file;
  std::string objectPath;
  std::string field;
  int errors = 0;
  // Records a reference path to resolve once the whole tree exists.
  std::function<void(const std::string& path, std::function<void(GameObject*)> assign)> deferObject;
  bool quiet = false;  // a trial read: count errors, log nothing, defer nothing
  void error(const std::string& message);
};

// Old-to-new pointers of a copied tree; anything outside the tree maps to itself.
struct RemapContext {
  std::vector<std::pair<const Object*, Object*>> pairs;  // sorted by key
  Object* remap(const Object* o) const;
};

// Enumerations list their names once; values are 0, 1, 2, ... in order.
#define GRENDIVAR_ENUM_NAMES(Enum, ...)                                          \
  inline const std::vector<std::string>& engine_enum_names(Enum*) {              \
    static const std::vector<std::string> names{__VA_ARGS__};                    \
    return names;                                                                \
  }

template <typename T, typename Enable = void>
struct FieldCodec;  // an unsupported member type fails to compile here

template <typename T>
struct PlainCopy {
  static void copy(const T& s, T& d, const RemapContext&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static std::string kind() { return "bool"; }
  static bool read(const json& j, bool& v, LoadContext&) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  static json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
  static std::string kind() { return "int"; }
  static bool read(const json& j, int& v, LoadContext&) { return jsonToInt(j, v); }
  static json write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
  static std::string kind() { return "float"; }
  static bool read(const json& j, float& v, LoadContext&) { return jsonToFloat(j, v); }
  static json write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static std::string kind() { return "string"; }
  static bool read(const json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static json write(const std::string& v) { return v; }
};

bool readFloats(const json& j, float* out, size_t minCount, size_t maxCount);

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
  static std::string kind() { return "Vector2"; }
  static bool read(const json& j, Vector2& v, LoadContext&) {
    float f[2] = {0, 0};
    if (!readFloats(j, f, 2, 2)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static json write(const Vector2& v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
  static std::string kind() { return "Vector3"; }
  static bool read(const json& j, Vector3& v, LoadContext&) {
    float f[3] = {0, 0, 0};
    if (!readFloats(j, f, 2, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static json write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
  static std::string kind() { return "Vector4"; }
  static bool read(const json& j, Vector4& v, LoadContext&) {
    float f[4] = {0, 0, 0, 0};
    if (!readFloats(j, f, 4, 4)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static json write(const Vector4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
  static std::string kind() { return "Rect"; }
  static bool read(const json& j, Rect& v, LoadContext&) {
    float f[4] = {0, 0, 0, 0};
    if (!readFloats(j, f, 4, 4)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static json write(const Rect& v) { return json::array({v.x, v.y, v.width, v.height}); }
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static std::string kind() { return "Color"; }
  static bool read(const json& j, Color& v, LoadContext&);
  static json write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
  static std::string kind() { return "LayerMask"; }
  static bool read(const json& j, LayerMask& v, LoadContext& ctx);
  static json write(const LayerMask& v) { return v.value; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static std::string kind() { return "enum"; }
  static bool read(const json& j, E& v, LoadContext&) {
    const std::vector<std::string>& names = engine_enum_names(static_cast<E*>(nullptr));
    if (j.is_number_integer()) {
      int n = 0;
      if (!jsonToInt(j, n)) return false;
      v = static_cast<E>(n);
      return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) { v = static_cast<E>(i); return true; }
    return false;
  }
  static json write(const E& v) {
    const std::vector<std::string>& names = engine_enum_names(static_cast<E*>(nullptr));
    size_t i = static_cast<size_t>(v);
    if (i < names.size()) return names[i];
    return static_cast<int>(v);
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string kind() { return "GameObject"; }
  static bool read(const json& j, Ref<GameObject>& v, LoadContext& ctx) {
    if (j.is_null()) { v.reset(); return true; }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    if (path.empty()) { v.reset(); return true; }
    Ref<GameObject>* slot = &v;
    ctx.deferObject(path, [slot](GameObject* go) { *slot = go; });
    return true;
  }
  static json write(const Ref<GameObject>& v);
  static void copy(const Ref<GameObject>& s, Ref<GameObject>& d, const RemapContext& ctx) {
    d = static_cast<GameObject*>(ctx.remap(s.get()));
  }
};

template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string kind() { return C::staticType().name; }
  static bool read(const json& j, Ref<C>& v, LoadContext& ctx) {
    if (j.is_null()) { v.reset(); return true; }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    if (path.empty()) { v.reset(); return true; }
    Ref<C>* slot = &v;
    std::string file = ctx.file, where = ctx.objectPath, field = ctx.field;
    ctx.deferObject(path, [slot, path, file, where, field](GameObject* go) {
      C* c = go ? go->getComponent<C>() : nullptr;
      if (go && !c) {
        LoadContext err{file, where, field};
        err.error("object '" + path + "' has no " + C::staticType().name);
      }
      *slot = c;
    });
    return true;
  }
  static json write(const Ref<C>& v) {
    C* c = v.get();
    return c ? json(c->gameObject().name()) : json(nullptr);
  }
  static void copy(const Ref<C>& s, Ref<C>& d, const RemapContext& ctx) {
    d = static_cast<C*>(ctx.remap(s.get()));
  }
};

template <typename A>
struct FieldCodec<const A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> : PlainCopy<const A*> {
  static std::string kind() { return A::assetTypeName(); }
  static bool read(const json& j, const A*& v, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    if (path.empty()) { v = nullptr; return true; }
    if constexpr (requires { A::loadForContent(path); }) {
      v = A::loadForContent(path);
    } else {
      v = A::load(path);
    }
    if (!v) ctx.error(std::string("missing ") + A::assetTypeName() + " '" + path + "'");
    return true;
  }
  static json write(const A* const& v) { return v ? json(v->path()) : json(nullptr); }
};

template <>
struct FieldCodec<PersistentCall> {
  static std::string kind() { return "call"; }
  static bool read(const json& j, PersistentCall& v, LoadContext& ctx);
  static json write(const PersistentCall& v);
  static void copy(const PersistentCall& s, PersistentCall& d, const RemapContext& ctx) {
    d = s;
    d.target = static_cast<GameObject*>(ctx.remap(s.target.get()));
    d.argument.object = static_cast<GameObject*>(ctx.remap(s.argument.object.get()));
  }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
  static std::string kind() { return "list<" + FieldCodec<E>::kind() + ">"; }
  static bool read(const json& j, std::vector<E>& v, LoadContext& ctx) {
    if (!j.is_array()) return false;
    // A trial read first: a list with a bad element is left as it was, and
    // no reference into a half-read list is ever recorded.
    LoadContext trial(ctx.file, ctx.objectPath, ctx.field);
    trial.quiet = true;
    trial.deferObject = [](const std::string&, std::function<void(GameObject*)>) {};
    std::vector<E> scratch(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<E>::read(j[i], scratch[i], trial)) return false;
    v.clear();
    v.resize(j.size());  // sized once, so deferred references keep their slots
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<E>::read(j[i], v[i], ctx);
    return true;
  }
  static json write(const std::vector<E>& v) {
    json out = json::array();
    for (const E& e : v) out.push_back(FieldCodec<E>::write(e));
    return out;
  }
  static void copy(const std::vector<E>& s, std::vector<E>& d, const RemapContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::copy(s[i], d[i], ctx);
  }
};

// How a bound argument reaches an operation's parameter.
template <typename A>
struct CallArgumentTraits;  // an unsupported parameter type fails to compile here
template <>
struct CallArgumentTraits<GameObject*> {
  static constexpr CallArgumentKind kind = CallArgumentKind::Object;
  static GameObject* from(const CallArgument& a) { return a.object.get(); }
};
template <>
struct CallArgumentTraits<int> {
  static constexpr CallArgumentKind kind = CallArgumentKind::Number;
  static int from(const CallArgument& a) {
    // Out of range reads as 0 rather than undefined behaviour.
    return a.number >= -2147483648.0 && a.number <= 2147483647.0 ? static_cast<int>(a.number) : 0;
  }
};
template <>
struct CallArgumentTraits<float> {
  static constexpr CallArgumentKind kind = CallArgumentKind::Number;
  static float from(const CallArgument& a) { return static_cast<float>(a.number); }
};
template <>
struct CallArgumentTraits<double> {
  static constexpr CallArgumentKind kind = CallArgumentKind::Number;
  static double from(const CallArgument& a) { return a.number; }
};
template <>
struct CallArgumentTraits<std::string> {
  static constexpr CallArgumentKind kind = CallArgumentKind::String;
  static std::string from(const CallArgument& a) { return a.text; }
};

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename M, typename C>
  TypeBuilder& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base");
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<M>::kind();
    f.read = [member](Component& c, const json& j, LoadContext& ctx) {
      return FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](const Component& s, Component& d, const RemapContext& ctx) {
      FieldCodec<M>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<M>::write(static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <typename C>
  TypeBuilder& method(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base");
    MethodInfo m;
    m.name = name;
    m.invoke = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    m.argument = CallArgumentKind::None;
    m.invokeWith = [fn](Component& c, const CallArgument&) { (static_cast<T&>(c).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // An operation with one argument: GameObject*, int, float, double or a string.
  template <typename C, typename A>
  TypeBuilder& method(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base");
    return methodWith<std::decay_t<A>>(name, [fn](T& self, std::decay_t<A> a) { (self.*fn)(std::move(a)); });
  }

  // An operation with one argument through an adapter, for operations whose
  // own signature takes more than content can pass:
  //   t.methodWith<int>("Twinkle", [](ImageTwinkle& s, int n) { s.Twinkle(n, s.timeSpace); });
  template <typename A, typename F>
  TypeBuilder& methodWith(const char* name, F fn) {
    MethodInfo m;
    m.name = name;
    m.argument = CallArgumentTraits<A>::kind;
    m.invoke = [fn](Component& c) { fn(static_cast<T&>(c), CallArgumentTraits<A>::from(CallArgument{})); };
    m.invokeWith = [fn](Component& c, const CallArgument& a) { fn(static_cast<T&>(c), CallArgumentTraits<A>::from(a)); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeBuilder& staticMethod(const char* name, void (*fn)()) {
    StaticMethodInfo m;
    m.name = name;
    m.invoke = [fn]() { fn(); };
    m.argument = CallArgumentKind::None;
    m.invokeWith = [fn](const CallArgument&) { fn(); };
    info_.staticMethods.push_back(std::move(m));
    return *this;
  }

  template <typename A>
  TypeBuilder& staticMethod(const char* name, void (*fn)(A)) {
    using D = std::decay_t<A>;
    StaticMethodInfo m;
    m.name = name;
    m.argument = CallArgumentTraits<D>::kind;
    m.invoke = [fn]() { fn(CallArgumentTraits<D>::from(CallArgument{})); };
    m.invokeWith = [fn](const CallArgument& a) { fn(CallArgumentTraits<D>::from(a)); };
    info_.staticMethods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <typename T, typename Base>
TypeInfo TypeInfo::make(const char* typeName) {
  static_assert(std::is_same_v<T, Base> || std::is_base_of_v<Base, T>, "a component's declared base must be a base of it");
  TypeInfo info;
  info.name = typeName;
  if constexpr (std::is_same_v<T, Component>)
    info.isInstance = [](const Component&) { return true; };
  else
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  if constexpr (!std::is_same_v<T, Base>) info.base = &Base::staticType();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  TypeBuilder<T> builder(info);
  if constexpr (requires { T::declare(builder); }) T::declare(builder);
  return info;
}

}  // namespace engine
