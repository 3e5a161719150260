// A multicast event with (sender, argument) handlers, as the game's event
// buses use them:
//   - handlers are (object, operation) pairs, called in the order added;
//   - adding the same pairing twice adds it twice; removing a pairing that is
//     not present does nothing; removing takes out the last one added;
//   - raising with no handler does nothing and makes no argument;
//   - a handler added or removed during a raise does not change that raise;
//   - a handler whose object has been destroyed is skipped, never called.
#pragma once

#include <cstdint>
#include <cstring>
#include <typeindex>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

// The empty event argument; event kinds may derive their own.
struct EventArgs {
  virtual ~EventArgs() = default;
};

template <typename Args = EventArgs>
class Event {
 public:
  template <typename T>
  using Method = void (T::*)(Object* sender, Args& e);

  template <typename T>
  void add(T* object, Method<T> method) {
    handlers_.push_back(makeHandler(object, method));
    ++live_;
  }
  template <typename T>
  void remove(T* object, Method<T> method) {
    Handler key = makeHandler(object, method);
    for (size_t i = handlers_.size(); i-- > 0;) {
      Handler& h = handlers_[i];
      if (h.removedAt != kLive || !h.same(key)) continue;
      takeOut(i);
      return;
    }
  }
  // Makes one fresh argument for all handlers, only when there is a handler.
  void raise(Object* sender) {
    if (live_ == 0) return;
    Args args;
    raise(sender, args);
  }
  // The raise sees the handlers as they were when it began, without copying
  // them: those added meanwhile lie beyond `n`, those removed meanwhile are
  // only marked (with the change count of their removal) until no raise runs.
  void raise(Object* sender, Args& args) {
    if (live_ == 0) return;
    const uint64_t began = changes_;
    const size_t n = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < n; ++i) {
      const Handler h = handlers_[i];  // a copy: a handler may add one and move the list
      if (h.removedAt <= began) continue;
      if (h.isObject && !h.alive) continue;
      h.thunk(h.object, h.method, sender, args);
    }
    if (--raising_ == 0 && live_ != handlers_.size())
      std::erase_if(handlers_, [](const Handler& h) { return h.removedAt != kLive; });
  }
  size_t count() const { return live_; }
  bool empty() const { return live_ == 0; }
  void clear() {
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i].removedAt == kLive) takeOut(i);
  }

 private:
  static constexpr uint64_t kLive = ~uint64_t{0};
  using Thunk = void (*)(void* object, const unsigned char* method, Object* sender, Args& e);
  struct Handler {
    void* object = nullptr;
    std::type_index type = typeid(void);
    unsigned char method[32] = {};
    bool isObject = false;
    Ref<Object> alive;
    Thunk thunk = nullptr;
    uint64_t removedAt = kLive;
    bool same(const Handler& o) const {
      return object == o.object && type == o.type && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  template <typename T>
  static void call(void* object, const unsigned char* method, Object* sender, Args& e) {
    Method<T> m;
    std::memcpy(&m, method, sizeof m);
    (static_cast<T*>(object)->*m)(sender, e);
  }
  template <typename T>
  static Handler makeHandler(T* object, Method<T> method) {
    static_assert(sizeof(method) <= 32, "member function pointer too large");
    Handler h;
    h.object = object;
    h.type = typeid(T);
    std::memcpy(h.method, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, T>) {
      h.isObject = true;
      h.alive = static_cast<Object*>(object);
    }
    h.thunk = &call<T>;
    return h;
  }
  void takeOut(size_t i) {
    --live_;
    if (raising_ == 0)
      handlers_.erase(handlers_.begin() + static_cast<long>(i));
    else
      handlers_[i].removedAt = ++changes_;
  }

  std::vector<Handler> handlers_;
  size_t live_ = 0;
  uint64_t changes_ = 0;  // removals made while raising, counted
  int raising_ = 0;       // raises running now (a handler may raise again)
};

}  // namespace engine
