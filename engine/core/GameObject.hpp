// A scene object: a name, a tag, a layer, an active flag, components, and a
// place in the hierarchy through its transform. Objects own their children;
// a scene owns its root objects; the world owns the scenes.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/InterfaceCast.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class Scene;
class Transform;
class RectTransform;

namespace detail {
// A component class that declares its own type information
// (GRENDIVAR_COMPONENT) is found by its type id; any other class (an
// interface such as ContactReceiver, a class that left the declaration out)
// by a cast that each concrete class pays once (InterfaceCast.hpp).
template <typename T, typename = void>
struct HasOwnTypeInfo : std::false_type {};
template <typename T>
struct HasOwnTypeInfo<T, std::void_t<typename T::Self>> : std::is_same<typename T::Self, T> {};

template <typename T>
T* componentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (HasOwnTypeInfo<T>::value) {
    return c->type().isA(T::staticType()) ? static_cast<T*>(c) : nullptr;
  } else {
    return interfaceCast<T>(c);
  }
}
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // Moves the world's structure version on (objects are looked up by tag).
  void setTag(std::string tag);
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // tells the transform's watchers (a collider filters by it)

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs Awake/OnEnable of the subtree that becomes active;
  // deactivation runs OnDisable. Start waits for the next start phase.
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const;  // null for objects without a rect
  Scene* scene() const { return scene_; }
  bool isDestroyRequested() const { return destroyRequested_; }

  // Components, in the order they were added (the transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves on whenever a component is added or removed, so that whoever keeps
  // something found among the components (InterfaceCache) knows to look again.
  uint32_t componentsVersion() const { return componentsVersion_; }
  Component* addComponent(const TypeInfo& type);
  template <typename T>
  T* addComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // Lookups by type go by the type id, without a cast (see detail::componentAs).
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Calls f(T&) for each component of this type, allocating nothing.
  template <typename T, typename F>
  void forEachComponent(F&& f) const {
    for (const auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get())) f(*t);
  }
  Component* getComponent(const TypeInfo& type) const;

  // This object and its descendants in hierarchy order (depth first, parents
  // before children, children in sibling order). Inactive objects and their
  // subtrees are skipped unless includeInactive; this object is always searched.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& go) {
      found = go.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachComponentInChildren<T>(includeInactive, [&](T& t) { out.push_back(&t); });
    return out;
  }
  // The same walk as getComponentsInChildren, calling f(T&) for each,
  // allocating nothing.
  template <typename T, typename F>
  void forEachComponentInChildren(bool includeInactive, F&& f) const {
    visit(includeInactive, [&](const GameObject& go) {
      for (const auto& c : go.components_)
        if (auto* t = detail::componentAs<T>(c.get())) f(*t);
      return true;
    });
  }
  // This object, then its ancestors.
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent())
      if (T* t = go->getComponent<T>()) return t;
    return nullptr;
  }

  // A new object that belongs to no scene yet and stays inactive until
  // attachTree (ObjectBuilder.hpp) places it; builders fill it first.
  static std::unique_ptr<GameObject> createDetached(const std::string& name, bool withRect = false);
  // For builders: appends a detached child without running any hook.
  void appendDetachedChild(std::unique_ptr<GameObject> child);

  // Hierarchy (the transform offers the same with positions kept or not).
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Room for `count` children, so parenting up to that many allocates nothing
  // (a pool that parks everything it made under one object).
  void reserveChildren(size_t count) { children_.reserve(count); }
  GameObject* findChild(const std::string& path) const;  // "a/b/c", direct names

  // Depth-first walk; the visitor returns false to stop.
  template <typename F>
  bool visit(bool includeInactive, F&& visitor) const {
    if (!visitor(*this)) return false;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (!child->visit(includeInactive, visitor)) return false;
    }
    return true;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend GameObject* attachTree(std::unique_ptr<GameObject>, Transform*, Scene*);
  explicit GameObject(std::string name);

  void attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

}  // namespace engine
