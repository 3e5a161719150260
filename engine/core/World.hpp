// The world: every scene, every object, the clock, and the frame loop.
//
// One frame (World::step), in this order:
//   1. FrameStart hooks (input devices), then pending scene loads and unloads
//      are carried out (a single load destroys all but the survivors).
//   2. Start of every component enabled since the last start phase (repeated
//      until none is left, so objects made inside Start start this frame too).
//   3. As many fixed steps of fixedDeltaTime as the accumulated scaled time
//      allows; each: FixedUpdate of every running component, then the
//      PhysicsStep hooks (world step and contact callbacks).
//   4. Update of every running component.
//   5. Routines hooks: timed calls, then routines (engine/schedule).
//   6. Tweens hooks.
//   7. LateUpdate of every running component.
//   8. Render hooks.
//   9. EndOfFrame hooks (routines waiting for the end of the frame).
//  10. Pending destroys: OnDisable and OnDestroy of each destroyed subtree,
//      then the objects are freed and every handle to them reads as empty.
//
// Components enabled during a frame join the per-frame lists at the next
// start phase; components disabled during a frame are skipped at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class Transform;

enum class Phase { FrameStart, PhysicsStep, Routines, Tweens, Render, EndOfFrame };

struct TimeState {
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds since start (the loop's clock)
  double fixedTime = 0;
  float deltaTime = 0;           // scaled frame time (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// Something a module keeps per world (the physics world, the scheduler, the
// resource cache, the preferences, the log, ...): a fresh world is a fresh
// engine. A service is made on first use with the world it belongs to, and
// services go in reverse order of making when the world goes.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

namespace detail {
size_t nextServiceSlot();
// Each service type's place in a world's table. The numbering is the same in
// every world and never changes, so it is kept for the process.
template <typename S>
size_t serviceSlot() {
  static const size_t slot = nextServiceSlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world, made on first use.
  static World& current();
  // The current world, or null when none has been made yet (a log line
  // written while the program starts up).
  static World* findCurrent();
  // Tears the current world down (with OnDisable/OnDestroy, then its
  // services) while it is still the current one, and starts a new, empty one
  // with fresh services: nothing that a run configured survives (content
  // roots, data folders, log sinks), so whoever makes a world configures it.
  // Tests call this between cases.
  static void reset();

  // Different for every world the process makes (a handle made in one world
  // can tell that the current world is another).
  uint64_t id() const { return id_; }

  // --- objects -------------------------------------------------------------
  // A new active object, under `parent` or at the root of the active scene.
  GameObject* createGameObject(const std::string& name, Transform* parent = nullptr, bool withRect = false);
  // Deferred to the end of the frame (or `delay` scaled seconds later).
  void destroy(Object* target, float delay = 0);
  // Right away, with hooks; only for code that is not inside a frame walk.
  void destroyImmediate(GameObject* target);
  // Moves a root object (or the root of its hierarchy) into the scene that survives loads.
  void dontDestroyOnLoad(GameObject* target);

  // --- the frame -----------------------------------------------------------
  void step(float frameTime);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Hooks of a phase run in the order they were added; one added while its
  // phase runs first runs the next time, one removed does not run again.
  int addHook(Phase phase, std::function<void()> hook);
  void removeHook(int id);
  // The hooks attached now: whoever added one must remove it before the
  // world goes (tests check that a run leaves none behind).
  size_t hookCount() const { return hooks_.size(); }

  // Moves on whenever the hierarchy changes: an object is attached, moved to
  // another parent or sibling place, activated, deactivated or destroyed, or
  // a component is added, removed, enabled or disabled. Whoever keeps a list
  // found by walking the hierarchy (the canvases, the pointer's raycast
  // targets) looks again when it has moved on.
  uint64_t structureVersion() const { return structureVersion_; }
  void structureChanged() { ++structureVersion_; }

  // Called when an object stops being active in the hierarchy or is destroyed
  // (the scheduler stops its routines there).
  int addDeactivationListener(std::function<void(GameObject&)> listener);
  void removeDeactivationListener(int id);

  // The world's S, made with `S(World&)` on first use.
  template <typename S>
  S& service() {
    const size_t slot = detail::serviceSlot<S>();
    if (slot < services_.size() && services_[slot]) return static_cast<S&>(*services_[slot]);
    // Made before it is stored: a service that uses others in its constructor
    // is made after them, so it goes before them.
    auto owned = std::make_unique<S>(*this);
    return static_cast<S&>(addService(slot, std::move(owned)));
  }
  // The world's S when it has been made, else null.
  template <typename S>
  S* findService() {
    const size_t slot = detail::serviceSlot<S>();
    return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
  }

  SceneManager& scenes() { return *scenes_; }
  bool isTearingDown() const { return tearingDown_; }

  // --- used by GameObject and the loaders ------------------------------------
  void componentAttached(Component& c);
  void objectActivationChanged(GameObject& go, bool nowActive);
  void componentEnabledChanged(Component& c);
  void runDestroyHooks(GameObject& go);

 private:
  WorldService& addService(size_t slot, std::unique_ptr<WorldService> service);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void runStarts();
  void runHooks(Phase phase);
  template <typename F>
  void forEachRunning(F&& f);
  void compactRunning();
  void flushDestroys();
  void destroyNow(GameObject* go);
  void destroyComponentNow(Component* c);

  TimeState time_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> starting_;  // the batch runStarts works through
  std::vector<Component*> running_;       // started, enabled, active; nullptr = removed
  std::vector<Component*> pendingRun_;    // re-enabled, joins at the next start phase
  bool runningDirty_ = false;
  CallbackList<> hooks_;                       // tagged with their phase
  CallbackList<GameObject&> deactivationListeners_;
  uint64_t structureVersion_ = 0;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double atTime;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<PendingDestroy> dueDestroys_;  // the batch flushDestroys works through
  bool flushingDestroys_ = false;
  std::vector<std::unique_ptr<WorldService>> services_;  // by detail::serviceSlot
  std::vector<size_t> serviceOrder_;                     // slots in order of making
  bool tearingDown_ = false;
  uint64_t id_;
};

// The vocabulary the game speaks: shorthands for the current world.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
void Destroy(Object* target, float delay = 0);
void DontDestroyOnLoad(GameObject* target);

}  // namespace engine
