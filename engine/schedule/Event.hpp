// A multicast event with (sender, argument) handlers, as the game's event
// buses use them:
//   - handlers are (object, operation) pairs, called in the order added;
//   - adding the same pairing twice adds it twice; removing a pairing that is
//     not present does nothing; removing takes out the last one added;
//   - raising with no handler does nothing and makes no argument;
//   - a handler added or removed during a raise does not change that raise;
//   - a handler whose object has been destroyed is skipped, never called.
#pragma once

#include <cstring>
#include <functional>
#include <typeindex>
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
  }
  template <typename T>
  void remove(T* object, Method<T> method) {
    Handler key = makeHandler(object, method);
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i].same(key)) {
        handlers_.erase(handlers_.begin() + static_cast<long>(i));
        return;
      }
  }
  // Makes one fresh argument for all handlers, only when there is a handler.
  void raise(Object* sender) {
    if (handlers_.empty()) return;
    Args args;
    raise(sender, args);
  }
  void raise(Object* sender, Args& args) {
    if (handlers_.empty()) return;
    std::vector<Handler> snapshot = handlers_;
    for (Handler& h : snapshot) {
      if (h.isObject && !h.alive) continue;
      h.call(sender, args);
    }
  }
  size_t count() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  void clear() { handlers_.clear(); }

 private:
  struct Handler {
    const void* object = nullptr;
    std::type_index type = typeid(void);
    unsigned char method[32] = {};
    bool isObject = false;
    Ref<Object> alive;
    std::function<void(Object*, Args&)> call;
    bool same(const Handler& o) const {
      return object == o.object && type == o.type && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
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
    h.call = [object, method](Object* sender, Args& e) { (object->*method)(sender, e); };
    return h;
  }
  std::vector<Handler> handlers_;
};

}  // namespace engine
