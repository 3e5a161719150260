/*
 * Keeps the world's scenes and changes them only when advance() works through the queue of
 * requests. Load and unload calls just add to that queue; advance() carries out the unloads, then
 * moves the oldest load on by one stage until activate() reads the file and builds its objects.
 * The survivors' scene is told apart by pointer, not by name, and is passed over by unloads. Until
 * clear() runs, there is an active scene whenever a request has finished.
 */
#include "engine/core/Scene.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectBuilder.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject* Scene::findRoot(const std::string& name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

// Without a slash, substr() takes the whole string and the root itself is the answer.
// "Robot/leg/foot" finds the root "Robot" and asks it for "leg/foot".
GameObject* Scene::find(const std::string& path) const {
  size_t slash = path.find('/');
  GameObject* root = findRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->findChild(path.substr(slash + 1));
}

namespace {
std::string sceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
}  // namespace

// activeScene() dereferences active_, so an empty scene is there from the start.
SceneManager::SceneManager(World& world) : world_(world) {
  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->loaded_ = true;
  active_ = first.get();
  scenes_.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

bool SceneManager::exists(const std::string& name) { return !Resources::findFile(sceneFile(name)).empty(); }

Scene& SceneManager::survivorScene() {
  if (!survivors_) {
    auto s = std::make_unique<Scene>();
    s->name_ = "DontDestroyOnLoad";
    s->loaded_ = true;
    survivors_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return *survivors_;
}

Scene* SceneManager::getSceneByName(const std::string& name) {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // An unknown scene is never queued, so its operation is finished here.
  if (!exists(name)) {
    Log::error("SceneManager: scene '" + name + "' is not in the content (looked for " + sceneFile(name) + ")");
    op->done_ = true;
    return op;
  }
  Pending p;
  p.name = name;
  p.mode = mode;
  p.op = op;
  pending_.push_back(std::move(p));
  return op;
}

void SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
  auto op = loadSceneAsync(name, mode);
  // A plain load completes at the next frame start.
  if (!pending_.empty() && pending_.back().op == op) pending_.back().stage = 3;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  Pending p;
  p.name = name;
  p.unload = true;
  p.op = op;
  pending_.push_back(std::move(p));
  return op;
}

void SceneManager::advance() {
  // Unloads are carried out at once; loads advance one stage per frame, one
  // load at a time, in the order they were asked for.
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].unload) {
      // Moved out of the queue first, because code run while objects are destroyed may queue more
      // and move the entries. The index stays put, as the next entry slides into its place.
      Pending p = std::move(pending_[i]);
      pending_.erase(pending_.begin() + static_cast<long>(i));
      unloadNow(p.name);
      p.op->progress_ = 1;
      p.op->done_ = true;
    } else {
      ++i;
    }
  }
  if (pending_.empty()) return;
  // An asynchronous load takes three turns at the front: the first shows 0.45, the second 0.9, and
  // the third activates the scene.
  Pending& p = pending_.front();
  if (p.stage == 0) {
    p.op->progress_ = 0.45f;
  } else if (p.stage == 1) {
    p.op->progress_ = 0.9f;
  } else if (p.stage == 2 || p.stage == 3) {
    // After the erase p no longer refers to this load, so the branch returns before the stage is
    // raised.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    activate(done);
    done.op->progress_ = 1;
    done.op->done_ = true;
    return;
  }
  p.stage += 1;
}

// Unloads the first scene of that name, other than the survivors', and does nothing when there is
// none.
void SceneManager::unloadNow(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    Scene* s = scenes_[i].get();
    if (s->name_ != name || s == survivors_) continue;
    while (!s->roots_.empty()) {
      GameObject* root = s->roots_.back().get();
      world_.destroyImmediate(root);
      // Popped only if destroyImmediate left the root in the list; otherwise another root could be
      // lost or the loop never end.
      if (!s->roots_.empty() && s->roots_.back().get() == root) s->roots_.pop_back();
    }
    s->loaded_ = false;
    // Noted before the erase, which frees the scene.
    bool wasActive = s == active_;
    scenes_.erase(scenes_.begin() + static_cast<long>(i));
    if (wasActive) {
      active_ = nullptr;
      for (auto& other : scenes_)
        if (other.get() != survivors_) { active_ = other.get(); break; }
      // Unloading the last ordinary scene brings in an empty one, so active_ is not left null.
      if (!active_) {
        auto empty = std::make_unique<Scene>();
        empty->name_ = "Untitled";
        empty->loaded_ = true;
        active_ = empty.get();
        scenes_.push_back(std::move(empty));
      }
    }
    return;
  }
}

void SceneManager::activate(Pending& p) {
  std::string file = Resources::findFile(sceneFile(p.name));
  std::string text;
  nlohmann::json doc;
  // Reading and parsing come before any unload, so a bad file leaves the current scenes as they
  // are.
  if (file.empty() || !Resources::readFile(file, text)) {
    Log::error("SceneManager: cannot read scene '" + p.name + "'");
    return;
  }
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error("SceneManager: " + file + ": not a JSON object");
    return;
  }

  if (p.mode == LoadSceneMode::Single) {
    // The names are copied because unloadNow erases from the list being walked and frees the
    // strings.
    std::vector<std::string> names;
    for (auto& s : scenes_)
      if (s.get() != survivors_) names.push_back(s->name_);
    for (const std::string& n : names) unloadNow(n);
    // unloadNow left an empty placeholder as the active scene; drop it.
    for (size_t i = 0; i < scenes_.size(); ++i)
      if (scenes_[i].get() == active_ && active_->roots_.empty()) {
        scenes_.erase(scenes_.begin() + static_cast<long>(i));
        active_ = nullptr;
        break;
      }
  }

  auto scene = std::make_unique<Scene>();
  scene->name_ = p.name;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  if (p.mode == LoadSceneMode::Single || !active_) active_ = raw;

  // All trees are built before resolve() gets the full list of roots, and only then does the scene
  // take them over.
  ObjectBuilder builder(file);
  std::vector<std::unique_ptr<GameObject>> trees;
  if (doc.contains("objects") && doc["objects"].is_array())
    for (const auto& o : doc["objects"]) trees.push_back(builder.build(o));
  std::vector<GameObject*> roots;
  for (auto& t : trees) roots.push_back(t.get());
  builder.resolve(roots, true);
  raw->loaded_ = true;
  for (auto& t : trees) attachTree(std::move(t), nullptr, raw);
}

// Drops waiting requests without marking them done. Afterwards active_ is null, so activeScene()
// must not be called.
void SceneManager::clear() {
  pending_.clear();
  // Survivors last: they outlive every scene load, so they go after the rest.
  std::vector<std::string> names;
  for (auto& s : scenes_)
    if (s.get() != survivors_) names.push_back(s->name_);
  for (const std::string& n : names) unloadNow(n);
  if (survivors_) {
    while (!survivors_->roots_.empty()) {
      GameObject* root = survivors_->roots_.back().get();
      world_.destroyImmediate(root);
      if (!survivors_->roots_.empty() && survivors_->roots_.back().get() == root) survivors_->roots_.pop_back();
    }
  }
  // Also removes the empty scene that the last unloadNow may have added.
  scenes_.clear();
  active_ = nullptr;
  survivors_ = nullptr;
}

}  // namespace engine
