// Callbacks kept in the order they were added, each under an id and a tag
// (the world's hooks use the frame phase as the tag), that may be added and
// removed while they are being called:
//   - one added during a round is first called in the next round;
//   - one removed during a round is not called again, and its function stays
//     alive until the round is over (a hook may remove itself);
//   - a round allocates nothing and copies no function.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
 public:
  using Function = std::function<void(Args...)>;

  int add(int tag, Function fn) {
    const int id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, tag, false, std::move(fn)}));
    ++live_;
    return id;
  }

  void remove(int id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.id != id || e.removed) continue;
      e.removed = true;
      --live_;
      if (rounds_ == 0)
        entries_.erase(entries_.begin() + static_cast<long>(i));
      else
        sweep_ = true;
      return;
    }
  }

  // Calls, in order, every callback with this tag that was there when the
  // round began and has not been removed since.
  void call(int tag, Args... args) { round([tag](const Entry& e) { return e.tag == tag; }, args...); }
  void callAll(Args... args) { round([](const Entry&) { return true; }, args...); }

  size_t size() const { return live_; }

 private:
  struct Entry {
    int id;
    int tag;
    bool removed;
    Function fn;
  };

  template <typename Which>
  void round(Which which, Args&... args) {
    ++rounds_;
    // Entries are separate allocations: adding one during a call leaves the
    // running function where it is. Those added now lie beyond `n`.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];
      if (!e.removed && which(e)) e.fn(args...);
    }
    if (--rounds_ == 0 && sweep_) {
      sweep_ = false;
      std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  int rounds_ = 0;  // rounds running now (a callback may start another)
  bool sweep_ = false;
  size_t live_ = 0;
};

}  // namespace engine
