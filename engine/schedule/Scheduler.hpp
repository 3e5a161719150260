// The world's routines and timed calls. Components reach it through
// Behaviour; tests may use it directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Routine.hpp"

namespace engine {

class Component;
class GameObject;
struct MethodInfo;

class Scheduler : public WorldService {
 public:
  explicit Scheduler(World& world);
  ~Scheduler() override;
  static Scheduler& of(World& world) { return world.service<Scheduler>(); }

  // Runs the routine until its first wait. Refused (with an error line) when
  // the owner's object is inactive.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  bool isRunning(RoutineHandle handle) const;
  size_t routineCount() const;

  // Calls the owner's operation `method` (declared in its type) after `delay`
  // seconds of scaled time. Timed calls keep running while the object is
  // inactive and end with the owner's destruction.
  void invoke(Component& owner, const std::string& method, float delay);
  void cancelInvoke(const Component& owner, const std::string& method);
  void cancelAllInvokes(const Component& owner);
  bool isInvoking(const Component& owner, const std::string& method) const;

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Ref<Component> owner;
    Ref<GameObject> ownerObject;
    bool running = false;  // inside resume
    bool stopped = false;
  };
  struct TimedCall {
    uint64_t order;
    Ref<Component> owner;
    const MethodInfo* method;  // its name is the name the call was made with
    double due;
    bool cancelled = false;
  };
  void resume(Entry& e);
  bool waitOver(const RoutineWait& w, bool endOfFrame) const;
  void runTimedCalls();
  void runRoutines(bool endOfFrame);
  void onDeactivated(GameObject& go);
  void collect();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;  // stable: resuming may start more
  std::vector<std::unique_ptr<Entry>> spareEntries_;  // of routines that are over, for the next ones
  std::vector<std::pair<double, uint64_t>> due_;      // the calls runTimedCalls works through
  std::vector<TimedCall> calls_;
  uint64_t nextId_ = 1;
  uint64_t nextCallOrder_ = 1;
  int hookRoutines_ = 0, hookEnd_ = 0, listener_ = 0;
};

}  // namespace engine
