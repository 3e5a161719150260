// Position, rotation and scale of a scene object, and its place among its
// siblings.
//
// World values (the matrix, its inverse, the rotation, the scale) are kept
// once computed: every change of a local value, of a rectangle or of the
// parent marks them stale in the changed object and its whole subtree, and
// the next read computes them again, parents first, with the same arithmetic
// as computing them through the parent chain every time. A setter given the
// value the transform already has (bit for bit) changes nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

enum class Space { Self, World };

class Scene;
class Transform;

// Hears when a transform's world values may have changed: at a change of its
// own local values or parent, or of any object above it, whether or not its
// world values were read since (the count, changeCount(), moves only for
// those that were). The physics world's bodies and colliders watch their
// transforms so that a step looks only at what moved. Also told when the
// object's layer changes. A watcher leaves (removeWatcher) before it goes.
class TransformWatcher {
 public:
  virtual void transformChanged(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform : public Component {
  GRENDIVAR_COMPONENT(Transform)

 public:
  Transform() = default;

  // Hierarchy.
  Transform* parent() const;
  // worldPositionStays keeps the world position, rotation and scale.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* getChild(int index) const;
  int getSiblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform& ancestor) const;

  // Local values, relative to the parent.
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void setLocalPosition(Vector3 p) { assign(localPosition_, p); }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) { assign(localRotation_, q.normalized()); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { assign(localRotation_, Quaternion::euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { assign(localScale_, s); }

  // World values.
  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  Vector3 lossyScale() const;
  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  // Turns by Euler angles, relative to the current rotation (its own axes by default).
  void rotate(Vector3 degrees, Space relativeTo = Space::Self);
  void translate(Vector3 delta) { setPosition(position() + delta); }
  Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint(p); }
  Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint(p); }

  static void declare(TypeBuilder<Transform>& t);
  // Moves a subtree (with every descendant) into another scene.
  static void setSceneRecursive(GameObject& root, Scene* scene);

  // Whether this is a RectTransform (known without a cast).
  bool isRect() const { return isRect_; }
  // Moves on whenever a RectTransform anywhere in the process changes (a
  // local value, a rectangle or a parent), so that whoever keeps something
  // computed from UI positions (the pointer's raycasts) knows to look again.
  // Only ever counts up; it tells whether anything changed, not what.
  static uint64_t rectChanges() { return rectChanges_; }

  // The object's parent changed (builders and the hierarchy call this).
  void parentChanged();

  // Moves on whenever this transform's world values go stale: at every change
  // of its own local values or parent, and at a change above it while its
  // world matrix is fresh. So a reader that takes the count right after
  // reading localToWorldMatrix() (or, for a root, the local values) knows
  // that the same count later means the same matrix (the physics sync skips
  // what did not move this way). Not for RectTransforms, whose local position
  // follows their parent's rectangle.
  uint32_t changeCount() const { return changes_; }

  // Watchers of this transform (see TransformWatcher); each is added once.
  void addWatcher(TransformWatcher& w);
  void removeWatcher(TransformWatcher& w);
  // Tells this transform's watchers now (the object's layer changed).
  void tellWatchers() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformChanged(*this);
  }

 protected:
  explicit Transform(bool isRect) : isRect_(isRect) {}
  Matrix4x4 localMatrix() const { return Matrix4x4::trs(localPosition(), localRotation_, localScale_); }

  // Stores `value` into `field` and marks the world values stale, unless
  // the field already holds exactly that value.
  template <typename T>
  void assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    changed();
  }
  // Marks the world values of this object and of its descendants stale.
  void changed();
  // changed() below the top: true when a RectTransform was marked.
  bool markStale();
  // Tells the watchers of this transform and of every one below it.
  void tellWatchersBelow();
  // This transform or one below it has watchers: so it and every ancestor do.
  void markWatchedUp();

  // Cached values that are up to date (the others are computed on the next read).
  enum Fresh : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kRect = 16 };
  bool isFresh(Fresh f) const { return (fresh_ & f) != 0; }
  void setFresh(Fresh f) const { fresh_ = static_cast<uint8_t>(fresh_ | f); }

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};

 private:
  // Every value cached by an object is computed only from its own fields and
  // from values cached by its parent (fresh at the time). So an object with
  // nothing fresh has no descendant with a fresh value that depends on it,
  // and marking stops there.
  mutable uint8_t fresh_ = 0;
  const bool isRect_ = false;
  // This transform or one below it has watchers. Never cleared: a stale flag
  // costs a walk down to nothing, a missing one a change nobody hears of.
  bool watchedBelow_ = false;
  uint32_t changes_ = 0;
  TransformWatcher* watchers_ = nullptr;
  mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  static uint64_t rectChanges_;
};

}  // namespace engine
