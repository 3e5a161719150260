// Position, rotation and scale of a scene object, and its place among its
// siblings. World values are computed through the parent chain on demand.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

enum class Space { Self, World };

class Scene;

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
  virtual void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::euler(degrees); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }

  // World values.
  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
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

 protected:
  Matrix4x4 localMatrix() const { return Matrix4x4::trs(localPosition(), localRotation_, localScale_); }

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
