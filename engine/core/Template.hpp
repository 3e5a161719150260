// An object template: a stored tree of objects with their components and
// field values, copied to make instances. Internal references are paths
// relative to the template root and are resolved in every copy to the
// copy's own objects.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.hpp"

namespace engine {

class GameObject;
class Transform;

class Template : public Asset {
 public:
  static const char* assetTypeName() { return "Template"; }
  // "<path>.json", or a registered format such as "<path>.tmj".
  static const Template* load(const std::string& path);
  // A template made from JSON in memory (tests, tools); kept while the world lives.
  static const Template* fromJson(const std::string& path, nlohmann::json root);

  const nlohmann::json& root() const { return root_; }
  const std::string& sourceFile() const { return file_; }
  std::string name() const;

  // A fresh copy under `parent` (or at the root of the active scene). Awake
  // and OnEnable of its active objects run before this returns.
  GameObject* instantiate(Transform* parent = nullptr) const;

 private:
  friend class Resources;
  nlohmann::json root_;
  std::string file_;
};

GameObject* Instantiate(const Template* original, Transform* parent = nullptr);

}  // namespace engine
