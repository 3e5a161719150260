/*
 * Runs coroutines and delayed method calls from a world's frame phases. A started routine is
 * resumed at once up to its first wait; beginWait notes in its promise what it waits for, and
 * later passes resume it when waitOver agrees. Stopping only marks an entry, and collect destroys
 * the frame once it is not executing. Timed calls are likewise marked when cancelled or used and
 * erased at the end of runTimedCalls. The Scheduler owns each coroutine frame from start until
 * collect or its own destructor destroys it.
 */
#include "engine/schedule/Scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

// Called while the exception is being handled, so the bare `throw` can sort it by type. Returning
// normally takes the coroutine to its final suspend, where resume sees it as done.
void Routine::promise_type::unhandled_exception() {
  // No exception crosses a component boundary: the routine ends here.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Routine: stopped by an exception: ") + e.what());
  } catch (...) {
    Log::error("Routine: stopped by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Stores the deadline on the clock the kind uses: a 0.1 second wait begun at scaled time 2.0 ends
// at 2.1. The frame number lets NextFrame and Until refuse to end in the frame they began.
void detail::beginWait(RoutineWait& w, RoutineWait::Kind kind, double seconds, std::function<bool()> condition) {
  const TimeState& t = World::current().time();
  w.kind = kind;
  w.frame = t.frameCount;
  w.condition = std::move(condition);
  if (kind == RoutineWait::Kind::Seconds) w.until = t.time + seconds;
  if (kind == RoutineWait::Kind::SecondsRealtime) w.until = t.unscaledTime + seconds;
}

Scheduler::Scheduler(World& world) : world_(world) {
  // Both run in one phase, timed calls first, so a routine resumed in this pass already sees their
  // effects.
  hookRoutines_ = world.addHook(Phase::Routines, [this] {
    runTimedCalls();
    runRoutines(false);
  });
  hookEnd_ = world.addHook(Phase::EndOfFrame, [this] { runRoutines(true); });
  listener_ = world.addDeactivationListener([this](GameObject& go) { onDeactivated(go); });
}

Scheduler::~Scheduler() {
  // The hooks and the listener capture `this`, so they must go before the members do.
  world_.removeHook(hookRoutines_);
  world_.removeHook(hookEnd_);
  world_.removeDeactivationListener(listener_);
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
  // From here the frame has no other owner, so each path must either destroy it or put it in an
  // entry.
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() + "' is inactive");
    h.destroy();
    return {};
  }
  std::unique_ptr<Entry> e;
  if (spareEntries_.empty()) {
    e = std::make_unique<Entry>();
  } else {
    e = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    *e = Entry{};
  }
  e->id = nextId_++;
  e->handle = h;
  e->owner = &owner;
  e->ownerObject = &owner.gameObject();
  // The entry lives on the heap, so this reference holds even if the routine starts others and
  // entries_ grows.
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  // The id is taken before resuming because collect may recycle the entry. A routine that finishes
  // without waiting still returns a nonzero id.
  RoutineHandle out{ref.id};
  resume(ref);
  collect();
  return out;
}

void Scheduler::resume(Entry& e) {
  if (e.stopped || !e.handle || e.handle.done()) return;
  // While this is set, collect leaves the entry alone; destroying a coroutine that is executing is
  // undefined behaviour.
  e.running = true;
  // Clears the previous wait, so an old deadline or condition does not outlive the resume.
  e.handle.promise().wait = {};
  e.handle.resume();
  e.running = false;
  if (e.handle.done()) e.stopped = true;
}

void Scheduler::stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) e->stopped = true;
  collect();
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner.get() == &owner) e->stopped = true;
  collect();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id) return !e->stopped;
  return false;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (const auto& e : entries_)
    if (!e->stopped) ++n;
  return n;
}

void Scheduler::onDeactivated(GameObject& go) {
  bool any = false;
  for (auto& e : entries_)
    if (e->ownerObject.get() == &go) {
      e->stopped = true;
      any = true;
    }
  if (any) collect();
}

void Scheduler::collect() {
  // A routine that stops itself (or is stopped by what it calls) is freed
  // only once its own resume has returned.
  size_t kept = 0;
  // Moves the surviving entries forward in their order and keeps the finished ones as spares for
  // start.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped && !e.running) {
      if (e.handle) e.handle.destroy();
      e.handle = {};
      spareEntries_.push_back(std::move(entries_[i]));
    } else {
      entries_[kept++] = std::move(entries_[i]);
    }
  }
  entries_.resize(kept);
}

bool Scheduler::waitOver(const RoutineWait& w, bool endOfFrame) const {
  const TimeState& t = world_.time();
  using K = RoutineWait::Kind;
  // The end-of-frame pass wakes only EndOfFrame waits, and the ordinary pass below never does.
  if (endOfFrame) return w.kind == K::EndOfFrame;
  switch (w.kind) {
    case K::None: return true;
    case K::NextFrame: return t.frameCount > w.frame;
    // The small allowance absorbs rounding: a wait until 2.1 is over at 2.0999995.
    case K::Seconds: return t.time + 1e-6 >= w.until;
    case K::SecondsRealtime: return t.unscaledTime + 1e-6 >= w.until;
    case K::Until: return t.frameCount > w.frame && w.condition && w.condition();
    case K::EndOfFrame: return false;
  }
  return false;
}

void Scheduler::runRoutines(bool endOfFrame) {
  // Routines started during this walk wait for the next frame.
  const size_t n = entries_.size();
  // The second bound is needed because a resumed routine can stop others, and collect then
  // shortens the list.
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (!e.owner || !e.ownerObject || !e.ownerObject->activeInHierarchy()) {
      e.stopped = true;
      continue;
    }
    if (waitOver(e.handle.promise().wait, endOfFrame)) resume(e);
  }
  collect();
}

void Scheduler::invoke(Component& owner, const std::string& method, float delay) {
  const MethodInfo* m = owner.type().findMethod(method);
  if (!m) {
    Log::error("Trying to Invoke method: " + owner.type().name + "." + method + " couldn't be called.");
    return;
  }
  // A zero or negative delay is due at the current time, but the call still waits for a
  // runTimedCalls pass and never runs inside invoke.
  calls_.push_back({nextCallOrder_++, &owner, m, world_.time().time + (delay > 0 ? delay : 0)});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& method) {
  // Only marks the calls, as this may be reached from a method that runTimedCalls is running.
  for (auto& c : calls_)
    if (c.owner.get() == &owner && c.method->name == method) c.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner.get() == &owner) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner.get() == &owner && c.method->name == method) return true;
  return false;
}

void Scheduler::runTimedCalls() {
  // Due calls run in order of their due time, then of their making. A call
  // made while these run waits at least until the next pass; one cancelled
  // by an earlier call in this pass does not run.
  const double now = world_.time().time + 1e-6;
  std::vector<std::pair<double, uint64_t>>& due = due_;
  due.clear();
  for (const auto& c : calls_)
    if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.order);
  // Pairs compare by due time, then order: (1.5, 7), (1.2, 9), (1.5, 4) run as 9, 4, 7.
  std::sort(due.begin(), due.end());
  for (const auto& [when, order] : due) {
    // Looked up afresh by order number, since an invoked method may add to calls_ and move its
    // elements. For the same reason owner and method are copied out before the call.
    for (size_t i = 0; i < calls_.size(); ++i) {
      if (calls_[i].order != order) continue;
      if (calls_[i].cancelled) break;
      // Marked before the call, so isInvoking no longer counts it and the method can schedule
      // itself again as a new entry.
      calls_[i].cancelled = true;  // consumed
      Component* owner = calls_[i].owner.get();
      const MethodInfo* m = calls_[i].method;
      if (owner) m->invoke(*owner);
      break;
    }
  }
  // Also drops calls whose owner is gone, even those not yet due.
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return c.cancelled || !c.owner; }),
               calls_.end());
}

}  // namespace engine
