// Turns content JSON into object trees and copies live trees. Both build the
// whole tree first, detached and inactive, resolve its references, and only
// then attach it, so Awake sees a complete tree with its references set.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class ObjectBuilder {
 public:
  explicit ObjectBuilder(std::string file);
  ~ObjectBuilder();

  // Builds one detached tree. Errors are logged with the file, object path
  // and field; the tree is still built as far as the content allows.
  std::unique_ptr<GameObject> build(const nlohmann::json& object);
  // Resolves the references recorded while building against `roots`: a path's
  // first name is a root's name when `sceneScope`, else paths start below the
  // single root.
  void resolve(const std::vector<GameObject*>& roots, bool sceneScope);
  int errors() const { return errors_; }

 private:
  struct PendingRef;
  std::unique_ptr<GameObject> buildObject(const nlohmann::json& j, const std::string& path, int depth);
  void applyEntry(GameObject& go, const nlohmann::json& j, const std::string& path, int depth);
  void applyTransform(GameObject& go, const nlohmann::json& j, const std::string& path);
  void applyComponents(GameObject& go, const nlohmann::json& list, const std::string& path);
  void applyFieldOverrides(GameObject& go, const nlohmann::json& fields, const std::string& path, int depth);
  void readField(class Component& c, const std::string& fieldName, const nlohmann::json& value, const std::string& path);
  void error(const std::string& path, const std::string& message);

  std::string file_;
  std::vector<PendingRef> refs_;
  int errors_ = 0;
};

// A deep copy of a live subtree; references into the subtree point at the copy.
std::unique_ptr<GameObject> copyTree(const GameObject& original);

// Attaches a detached tree under `parent`, or as a root of `scene` (the
// active scene when both are null), and activates it as its flags say.
GameObject* attachTree(std::unique_ptr<GameObject> tree, Transform* parent, Scene* scene);

}  // namespace engine
