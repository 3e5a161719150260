// Scenes: named sets of root objects read from "content/scenes/<name>.json".
// A load replaces every scene but the survivors' (single) or adds one
// (additive); an asynchronous load reports progress from 0 to 0.9 over a few
// frames and completes at a frame start.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  GameObject* findRoot(const std::string& name) const;
  // "Root/child/grandchild" from this scene's roots.
  GameObject* find(const std::string& path) const;

 private:
  friend class SceneManager;
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend GameObject* attachTree(std::unique_ptr<GameObject>, class Transform*, Scene*);
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Both forms take effect at the start of a later frame, never inside the
  // caller's frame walk. A scene missing from the content logs an error and
  // loads nothing (the operation is done at once with progress 0).
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);

  static bool exists(const std::string& name);

  Scene& activeScene() { return *active_; }
  Scene* getSceneByName(const std::string& name);
  Scene& survivorScene();  // "DontDestroyOnLoad"
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  // Called by the world at every frame start.
  void advance();
  // Destroys every scene with all hooks (world teardown).
  void clear();

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload = false;
    int stage = 0;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const void> parsed;  // the scene file, read in the first stage
  };
  void activate(Pending& p);
  void unloadNow(const std::string& name);

  World& world_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* survivors_ = nullptr;
  std::vector<Pending> pending_;
};

}  // namespace engine
