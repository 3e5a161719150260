#include "engine/core/World.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectBuilder.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
// The current world. A world is freed while it is still the current one, so
// everything that runs during its teardown (OnDisable, OnDestroy, a service's
// destructor, a log line) finds the world it belongs to.
struct CurrentWorld {
  World* world = nullptr;
  ~CurrentWorld() {
    delete world;
    world = nullptr;
  }
};
CurrentWorld& currentSlot() {
  static CurrentWorld w;
  return w;
}

// Numbers worlds for World::id(); only ever counts up.
uint64_t lastWorldId = 0;
}  // namespace

size_t detail::nextServiceSlot() {
  // The numbering of service types (see serviceSlot): the same for every world.
  static size_t next = 0;
  return next++;
}

World::World() : scenes_(std::make_unique<SceneManager>(*this)), id_(++lastWorldId) {
  // The log first: it is the last service to go and hears the whole teardown.
  Log::open(*this);
  // Room for a burst of objects taken out of a pool together in one frame
  // (a robot's attack brings back a wave and a boomerang with their parts),
  // so a level's first such burst makes no list grow.
  pendingRun_.reserve(256);
  // And for the destroy requests of a busy frame (the twelve levels have at
  // most 9 waiting at once), so a pickup taken in mid-play makes neither the
  // queue nor the batch that works through it grow.
  destroyQueue_.reserve(64);
  dueDestroys_.reserve(64);
}

World::~World() {
  tearingDown_ = true;
  scenes_->clear();
  destroyQueue_.clear();
  startQueue_.clear();
  running_.clear();
  pendingRun_.clear();
  // Services go in reverse order of making (physics after the objects that
  // used it). One at a time, taken out of the table first: a destructor may
  // still ask for another service, even one made again here.
  while (!serviceOrder_.empty()) {
    const size_t slot = serviceOrder_.back();
    serviceOrder_.pop_back();
    std::unique_ptr<WorldService> gone = std::move(services_[slot]);
    gone.reset();
  }
}

WorldService& World::addService(size_t slot, std::unique_ptr<WorldService> service) {
  if (slot >= services_.size()) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
  return *services_[slot];
}

World& World::current() {
  CurrentWorld& slot = currentSlot();
  if (!slot.world) slot.world = new World();
  return *slot.world;
}

World* World::findCurrent() { return currentSlot().world; }

void World::reset() {
  CurrentWorld& slot = currentSlot();
  delete slot.world;  // still current while it goes
  slot.world = new World();
}

// --- objects -----------------------------------------------------------------

GameObject* World::createGameObject(const std::string& name, Transform* parent, bool withRect) {
  return attachTree(GameObject::createDetached(name, withRect), parent, nullptr);
}

void World::destroy(Object* target, float delay) {
  if (!target) return;
  PendingDestroy p;
  p.atTime = time_.time + (delay > 0 ? delay : 0);
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (delay <= 0) go->destroyRequested_ = true;
    p.object = go;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::error("World.destroy: a transform cannot be destroyed; destroy its object instead");
      return;
    }
    p.component = c;
  } else {
    return;
  }
  destroyQueue_.push_back(std::move(p));
}

void World::destroyImmediate(GameObject* target) { destroyNow(target); }

void World::dontDestroyOnLoad(GameObject* target) {
  if (!target) return;
  GameObject* root = target;
  while (root->parent()) root = root->parent();
  Scene& survivors = scenes_->survivorScene();
  Scene* from = root->scene();
  if (!from || from == &survivors) return;
  auto& roots = from->roots_;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].get() != root) continue;
    structureChanged();
    std::unique_ptr<GameObject> owned = std::move(roots[i]);
    roots.erase(roots.begin() + static_cast<long>(i));
    survivors.roots_.push_back(std::move(owned));
    Transform::setSceneRecursive(*root, &survivors);
    return;
  }
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  return attachTree(copyTree(original), parent, nullptr);
}

void Destroy(Object* target, float delay) { World::current().destroy(target, delay); }
void DontDestroyOnLoad(GameObject* target) { World::current().dontDestroyOnLoad(target); }

// --- lifecycle ---------------------------------------------------------------

void World::componentAttached(Component& c) {
  structureChanged();
  if (c.gameObject().activeInHierarchy()) activateComponent(c);
}

void World::objectActivationChanged(GameObject& go, bool nowActive) {
  structureChanged();
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (nowActive) {
      if (!go.activeInHierarchy_) return;  // a hook deactivated the object again
      activateComponent(c);
    } else {
      deactivateComponent(c);
    }
  }
  if (!nowActive) deactivationListeners_.callAll(go);
}

void World::componentEnabledChanged(Component& c) {
  structureChanged();
  if (!c.gameObject().activeInHierarchy()) return;
  if (c.enabled_)
    activateComponent(c);
  else
    deactivateComponent(c);
}

void World::activateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (!c.enabled_ || c.enabledState_ || !c.gameObject().activeInHierarchy()) return;
  c.enabledState_ = true;
  c.OnEnable();
  if (!c.enabledState_) return;  // disabled itself in OnEnable
  if (!c.started_) {
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (c.updateIndex_ < 0) {
    pendingRun_.push_back(&c);
  }
}

void World::deactivateComponent(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  if (c.updateIndex_ >= 0) {
    running_[static_cast<size_t>(c.updateIndex_)] = nullptr;
    c.updateIndex_ = -1;
    runningDirty_ = true;
  }
  auto it = std::find(pendingRun_.begin(), pendingRun_.end(), &c);
  if (it != pendingRun_.end()) pendingRun_.erase(it);
  c.OnDisable();
}

void World::runStarts() {
  // Starting a component may enable others; they start in this same phase.
  for (int guard = 0; !startQueue_.empty() && guard < 64; ++guard) {
    // Two lists that trade places, so both keep their room.
    std::vector<Ref<Component>>& queue = starting_;
    queue.clear();
    queue.swap(startQueue_);
    for (Ref<Component>& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enabledState_) continue;  // starts when enabled again
      c->started_ = true;
      c->Start();
      if (c->enabledState_ && c->updateIndex_ < 0) {
        c->updateIndex_ = static_cast<int>(running_.size());
        running_.push_back(c);
      }
    }
  }
  for (Component* c : pendingRun_) {
    if (c->enabledState_ && c->updateIndex_ < 0) {
      c->updateIndex_ = static_cast<int>(running_.size());
      running_.push_back(c);
    }
  }
  pendingRun_.clear();
}

template <typename F>
void World::forEachRunning(F&& f) {
  // The list does not grow during a phase (joins wait for the start phase);
  // entries removed during the walk are null.
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = running_[i]) f(*c);
}

void World::compactRunning() {
  if (!runningDirty_) return;
  size_t w = 0;
  for (size_t r = 0; r < running_.size(); ++r) {
    if (Component* c = running_[r]) {
      c->updateIndex_ = static_cast<int>(w);
      running_[w++] = c;
    }
  }
  running_.resize(w);
  runningDirty_ = false;
}

// --- the frame ---------------------------------------------------------------

void World::step(float frameTime) {
  if (frameTime < 0) frameTime = 0;
  if (frameTime > time_.maximumDeltaTime) frameTime = time_.maximumDeltaTime;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = frameTime;
  time_.deltaTime = frameTime * time_.timeScale;
  time_.unscaledTime += frameTime;
  time_.time += time_.deltaTime;

  runHooks(Phase::FrameStart);
  scenes_->advance();
  runStarts();

  const float frameDelta = time_.deltaTime;
  time_.fixedAccumulator += frameDelta;
  int maxSteps = static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime) + 1;
  while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime && maxSteps-- > 0) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    forEachRunning([](Component& c) {
      if (c.hasFixedUpdate_) c.FixedUpdate();
    });
    runHooks(Phase::PhysicsStep);
    time_.inFixedStep = false;
  }
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
  time_.deltaTime = frameDelta;

  forEachRunning([](Component& c) {
    if (c.hasUpdate_ && c.enabledState_) c.Update();
  });
  runHooks(Phase::Routines);
  runHooks(Phase::Tweens);
  forEachRunning([](Component& c) {
    if (c.hasLateUpdate_ && c.enabledState_) c.LateUpdate();
  });
  runHooks(Phase::Render);
  runHooks(Phase::EndOfFrame);
  flushDestroys();
  compactRunning();
}

int World::addHook(Phase phase, std::function<void()> hook) { return hooks_.add(static_cast<int>(phase), std::move(hook)); }

void World::removeHook(int id) { hooks_.remove(id); }

void World::runHooks(Phase phase) { hooks_.call(static_cast<int>(phase)); }

int World::addDeactivationListener(std::function<void(GameObject&)> listener) {
  return deactivationListeners_.add(0, std::move(listener));
}

void World::removeDeactivationListener(int id) { deactivationListeners_.remove(id); }

// --- destruction -------------------------------------------------------------

void World::flushDestroys() {
  // OnDestroy may destroy more; keep going until the queue holds only
  // delayed requests.
  // The due ones are taken out in place (the queue and the kept batch keep
  // their room).
  std::vector<PendingDestroy> nested;
  std::vector<PendingDestroy>& due = flushingDestroys_ ? nested : dueDestroys_;
  const bool outer = !flushingDestroys_;
  flushingDestroys_ = true;
  for (int guard = 0; guard < 64; ++guard) {
    due.clear();
    size_t kept = 0;
    for (PendingDestroy& p : destroyQueue_) {
      if (p.atTime <= time_.time + 1e-6)
        due.push_back(std::move(p));
      else
        destroyQueue_[kept++] = std::move(p);
    }
    destroyQueue_.resize(kept);
    if (due.empty()) break;
    for (PendingDestroy& p : due) {
      if (GameObject* go = p.object.get())
        destroyNow(go);
      else if (Component* c = p.component.get())
        destroyComponentNow(c);
    }
  }
  due.clear();
  if (outer) flushingDestroys_ = false;
}

void World::runDestroyHooks(GameObject& go) {
  go.visit(true, [](const GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) {
      Component& c = *g.components_[i];
      if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
      }
      c.destroyed_ = true;
    }
    return true;
  });
}

void World::destroyNow(GameObject* go) {
  if (!go) return;
  go->destroyRequested_ = true;
  Ref<GameObject> alive = go;
  if (go->activeInHierarchy_) go->refreshActiveInHierarchy(false);
  if (!alive) return;
  runDestroyHooks(*go);
  if (!alive) return;
  // Take the object out of its owner; the unique_ptr frees the subtree.
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (go->parent_)
    list = &go->parent_->children_;
  else if (go->scene_)
    list = &go->scene_->roots_;
  if (!list) return;  // a detached tree is owned by its builder
  structureChanged();
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == go) {
      std::unique_ptr<GameObject> owned = std::move((*list)[i]);
      list->erase(list->begin() + static_cast<long>(i));
      owned.reset();
      return;
    }
  }
}

void World::destroyComponentNow(Component* c) {
  GameObject& go = c->gameObject();
  deactivateComponent(*c);
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  structureChanged();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (go.components_[i].get() == c) {
      go.components_.erase(go.components_.begin() + static_cast<long>(i));
      ++go.componentsVersion_;
      return;
    }
  }
}

}  // namespace engine
