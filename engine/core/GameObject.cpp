/*
 * Builds objects, links them into a tree and passes activation changes down it. createDetached and
 * appendDetachedChild assemble a tree without announcing components to the world, while both forms
 * of addComponent go through attach, which does. An object is active in the hierarchy when its own
 * flag is set and its parent is active or, for a root, when it has a scene;
 * refreshActiveInHierarchy caches that result and tells the world when it changes.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/RectTransform.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// A vector does not promise the order in which it destroys its elements, hence the popping from
// the back. The transform that createDetached puts first goes last.
GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::createDetached(const std::string& name, bool withRect) {
  std::unique_ptr<GameObject> go(new GameObject(name));
  std::unique_ptr<Transform> t = withRect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  // transform_ only borrows the pointer; components_ owns it. The transform bypasses attach, so
  // the world is not told of it here.
  go->transform_ = t.get();
  t->gameObject_ = go.get();
  go->components_.push_back(std::move(t));
  return go;
}

void GameObject::appendDetachedChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  child->transform().parentChanged();
  children_.push_back(std::move(child));
}

void GameObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (transform_) transform_->tellWatchers();
}

RectTransform* GameObject::rectTransform() const {
  return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the world hears of it, so code run from there
  // can already reach the object and its other components.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  World::current().componentAttached(*c);
}

Component* GameObject::addComponent(const TypeInfo& type) {
  // TypeInfo::make leaves create empty for abstract types and those without a default constructor.
  if (!type.create) return nullptr;
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->type().isA(type)) return c.get();
  return nullptr;
}

// Empty parts and "." stay on the same object, so "" and "." return this one and "a//b" equals
// "a/b". Among siblings of one name the first wins; a part with no match gives null.
GameObject* GameObject::findChild(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") {
      const GameObject* next = nullptr;
      for (const auto& child : at->children_)
        if (child->name_ == part) { next = child.get(); break; }
      at = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  if (scene_) World::current().structureChanged();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // The flag changes before the refresh, so hooks run by it already see the new value.
  activeSelf_ = active;
  // Walks that skip inactive subtrees go by the flag itself.
  if (scene_) World::current().structureChanged();
  // A root outside any scene counts as having an inactive parent, so it stays inactive whatever
  // its own flag says.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
  refreshActiveInHierarchy(parentActive);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // No change here means none below, so the descent stops: a child switched off by its own flag
  // keeps its subtree asleep when the parent wakes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::current();
  if (now) {
    // Parents wake before their children.
    world.objectActivationChanged(*this, true);
    // An index survives children_ growing if a hook adds a child; an iterator might not.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(true);
  } else {
    world.objectActivationChanged(*this, false);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy(false);
  }
}

}  // namespace engine
