/*
 * Moves objects within the tree and turns local values into world values, which are cached until
 * the object or something above it changes. A changed local value goes through changed(), which
 * clears the fresh bits downwards and tells the watchers; the getters then rebuild from the parent
 * and set their bits again. Objects are owned by their parent's child list or the scene's roots,
 * so the hierarchy methods move a unique_ptr between those vectors. Whoever rewires a parent must
 * call parentChanged() afterwards, or old world values and missing watcher flags stay behind.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Transform, Component)

// Process-wide like the handle slots: a count that only ever grows, read to
// see whether anything changed, never for what it is.
uint64_t Transform::rectChanges_ = 0;

void Transform::declare(TypeBuilder<Transform>&) {}  // written by the loader itself

namespace {
// The vector that owns `go`: its parent's children or its scene's roots.
std::vector<std::unique_ptr<GameObject>>* ownerList(GameObject& go, Scene* scene, GameObject* parent) {
  // The parent is asked first, because a child has a scene too but is not among its roots. A
  // detached root has neither, and so no list.
  if (parent) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&parent->children());
  if (scene) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&scene->rootObjects());
  (void)go;
  return nullptr;
}

int indexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* go) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return -1;
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::getChild(int index) const {
  const auto& c = gameObject().children();
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<size_t>(index)]->transform();
}

int Transform::getSiblingIndex() const {
  GameObject& go = gameObject();
  auto* list = ownerList(go, go.scene(), go.parent());
  return list ? indexIn(*list, &go) : 0;
}

void Transform::setSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto* list = ownerList(go, go.scene(), go.parent());
  if (!list) return;
  int from = indexIn(*list, &go);
  if (from < 0) return;
  // The target counts as the index after the removal: moving A to 2 in [A, B, C] leaves [B, C],
  // and inserting at 2 gives [B, C, A].
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> owned = std::move((*list)[static_cast<size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(owned));
  World::current().structureChanged();
}

// The huge index is clamped to the last place.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::find(const std::string& path) const {
  GameObject* go = gameObject().findChild(path);
  return go ? &go->transform() : nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  GameObject* newParentObject = newParent ? &newParent->gameObject() : nullptr;
  // A null parent is shared by scene roots and detached trees, so it counts as "no change" only
  // when there is a scene.
  if (newParentObject == go.parent() && (newParentObject || go.scene())) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle

  // Read before the tree changes, since the same calls would go through the new parent afterwards.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  std::unique_ptr<GameObject> owned;
  if (auto* list = ownerList(go, go.scene(), go.parent())) {
    int i = indexIn(*list, &go);
    if (i >= 0) {
      owned = std::move((*list)[static_cast<size_t>(i)]);
      list->erase(list->begin() + i);
    }
  }
  if (!owned) return;  // a detached tree is attached by attachTree, not here
  World::current().structureChanged();

  Scene* scene = newParentObject ? newParentObject->scene() : go.scene();
  go.parent_ = newParentObject;
  if (newParentObject) {
    newParentObject->children_.push_back(std::move(owned));
  } else if (scene) {
    scene->roots_.push_back(std::move(owned));
  }
  setSceneRecursive(go, scene);
  // Has to come before the world values are restored, because the setters below compute through
  // the new parent and must not meet values cached under the old one.
  parentChanged();

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. Under a parent scale of 0 no
    // local value can restore it, so the world scale is taken as it is.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    assign(localScale_, Vector3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // A scene root has no parent to switch it off, so it counts as having an active one.
  bool parentActive = newParentObject ? newParentObject->activeInHierarchy() : (scene != nullptr);
  go.refreshActiveInHierarchy(parentActive);
}

// --- cached world values -------------------------------------------------------

void Transform::changed() {
  // One step per change, however many rectangles were marked.
  if (markStale()) ++rectChanges_;
}

void Transform::parentChanged() {
  // A watched subtree passes its flag on to its new ancestors; otherwise a change above would not
  // find its way down to the watchers.
  if (watchedBelow_)
    if (Transform* p = parent()) p->markWatchedUp();
  changed();
}

// The starting object is handled even with nothing fresh, while a child is entered only if it has
// a fresh value. The result tells whether this object or one marked below it is a RectTransform.
bool Transform::markStale() {
  bool rect = isRect_;
  fresh_ = 0;
  ++changes_;
  if (watchers_) tellWatchers();
  for (const auto& child : gameObject().children()) {
    Transform& t = child->transform();
    // The recursive call stands on the left of the ||, so that an earlier true cannot skip the
    // marking of this child.
    if (t.fresh_)
      rect = t.markStale() || rect;
    else if (t.watchedBelow_)
      t.tellWatchersBelow();  // already stale, but its watchers must still hear
  }
  return rect;
}

void Transform::tellWatchersBelow() {
  if (watchers_) tellWatchers();
  for (const auto& child : gameObject().children()) {
    Transform& t = child->transform();
    if (t.watchedBelow_) t.tellWatchersBelow();
  }
}

// --- watchers ------------------------------------------------------------------

void Transform::markWatchedUp() {
  // Stops at the first flagged transform, because everything above that one is flagged already.
  for (Transform* t = this; t && !t->watchedBelow_; t = t->parent()) t->watchedBelow_ = true;
}

// The link is stored in the watcher itself, so it can be in one list at a time; adding it again
// while it is at the head would link it to itself and tellWatchers() would not end.
void Transform::addWatcher(TransformWatcher& w) {
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
  markWatchedUp();
}

void Transform::removeWatcher(TransformWatcher& w) {
  // Walks the links rather than the watchers, so the head needs no special case. A watcher that is
  // not in the list changes nothing.
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_) {
    if (*at == &w) {
      *at = w.nextWatcher_;
      w.nextWatcher_ = nullptr;
      return;
    }
  }
}

// Needs only the parent's matrix, so reading a position does not build this object's own.
Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->localToWorldMatrix().multiplyPoint(localPosition()) : localPosition();
}

void Transform::setPosition(Vector3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->worldToLocalMatrix().multiplyPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  // A root sets no fresh bit here, though its children may cache values from it. That works
  // because nothing lies above a root, and marking starts at the root itself.
  if (!p) return localRotation_;
  if (!isFresh(kRotation)) {
    worldRotation_ = (p->rotation() * localRotation_).normalized();
    setFresh(kRotation);
  }
  return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
  Transform* p = parent();
  // Solves parent * local = q for local.
  assign(localRotation_, p ? (p->rotation().inverse() * q).normalized() : q.normalized());
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return localScale_;
  if (!isFresh(kScale)) {
    // Multiplied axis by axis, without regard to rotations in between.
    worldScale_ = Vector3::scale(p->lossyScale(), localScale_);
    setFresh(kScale);
  }
  return worldScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (!isFresh(kMatrix)) {
    Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
    setFresh(kMatrix);
  }
  return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  if (!isFresh(kInverse)) {
    // Also makes the matrix fresh, since the inverse is built from it.
    inverse_ = localToWorldMatrix().inverse();
    setFresh(kInverse);
  }
  return inverse_;
}

void Transform::rotate(Vector3 degrees, Space relativeTo) {
  Quaternion q = Quaternion::euler(degrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies the
    // world rotation on the left, which turns about the world's axes.
    assign(localRotation_, (localRotation_ * q).normalized());
  } else {
    setRotation(q * rotation());
  }
}

// Changes only the scene pointers; moving the owning pointer between lists is left to the caller.
void Transform::setSceneRecursive(GameObject& go, Scene* scene) {
  go.scene_ = scene;
  for (const auto& c : go.children_) setSceneRecursive(*c, scene);
}

}  // namespace engine
