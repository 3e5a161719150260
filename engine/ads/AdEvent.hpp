// A notification of the ads library (loaded, failed, paid, clicked, ...): a
// list of handlers, each added with += style `add` and removed by its id.
// Handlers run in the order added; one added or removed while the event is
// being delivered does not change that delivery. The libraries deliver
// every notification on the frame thread (Deliveries.hpp).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int add(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  void remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return;
      }
  }
  void clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }

  void invoke(Args... args) const {
    std::vector<std::pair<int, Handler>> snapshot = handlers_;
    for (auto& h : snapshot)
      if (h.second) h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace engine::ads
