// The frame-thread delivery of the ads library's and the consent service's
// callbacks. Work is posted with a delay in real (unscaled) seconds, since a
// network answers in wall-clock time whatever the game's time scale, and
// runs in the routines phase of the first frame at or after its due time, in
// the order it fell due (posting order among equals). Work posted while the
// queue runs waits for the next frame, so a callback never runs inside the
// call that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace engine::ads {

class Deliveries {
 public:
  explicit Deliveries(World& world);
  ~Deliveries();
  Deliveries(const Deliveries&) = delete;
  Deliveries& operator=(const Deliveries&) = delete;

  void post(float delaySeconds, std::function<void()> work);
  size_t pending() const { return queue_.size(); }
  // Runs what is due now (the routines hook calls this every frame).
  void run();

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> work;
  };
  World& world_;
  int hook_ = 0;
  std::vector<Item> queue_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine::ads
