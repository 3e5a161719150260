// Routines that wait across frames, written as C++20 coroutines:
//
//   engine::Routine PlatformGameLevelManager::Init() {
//     while (!GameObjectPool::instance) co_await engine::WaitForSeconds(0.1f);
//     ...
//   }
//   StartCoroutine(Init());
//
// A routine starts at once and runs until its first wait. It belongs to the
// component that started it and stops when that component's object is
// deactivated or destroyed (as if it had reached its end, without resuming).
// Member routines may use `this` freely for that reason; a routine written
// as a lambda must not capture anything that can die before its owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The browser build's C++ library (libc++ 13) has coroutines only under
// <experimental/coroutine>, in std::experimental; the names used here are
// taken from whichever header there is.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame };
  Kind kind = Kind::None;
  double until = 0;          // clock value at which the wait ends
  int frame = 0;             // frame in which the wait began
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    // Frames are kept for reuse once a routine is over (see RoutineFrames.cpp),
    // so starting one mid-game allocates nothing once one of its size has run.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_{};
};

// The id of a running routine; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void beginWait(RoutineWait& w, RoutineWait::Kind kind, double seconds, std::function<bool()> condition);
}

// Waits until the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise().wait, RoutineWait::Kind::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Waits the given seconds of scaled time (stands still while the time scale is 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise().wait, RoutineWait::Kind::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::SecondsRealtime, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested once per frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::Until, 0, condition);
  }
  void await_resume() const noexcept {}
};

// Waits until the end of the current frame (after rendering).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise().wait, RoutineWait::Kind::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

}  // namespace engine
