#include "engine/ads/Deliveries.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine::ads {

namespace {
// Waits compare with the same tolerance as the scheduler's (floats meet a
// double clock).
constexpr double kTolerance = 1e-6;
}  // namespace

Deliveries::Deliveries(World& world) : world_(world) {
  hook_ = world_.addHook(Phase::Routines, [this] { run(); });
}

Deliveries::~Deliveries() { world_.removeHook(hook_); }

void Deliveries::post(float delaySeconds, std::function<void()> work) {
  double now = world_.time().unscaledTime;
  queue_.push_back({now + std::max(0.0f, delaySeconds), nextOrder_++, std::move(work)});
}

void Deliveries::run() {
  double now = world_.time().unscaledTime;
  std::vector<Item> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->due <= now + kTolerance) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Item& item : due) {
    // A callback is the game's code: whatever it throws stays here.
    try {
      item.work();
    } catch (const std::exception& e) {
      Log::error(std::string("OfflineAdNetwork: a callback failed: ") + e.what());
    } catch (...) {
      Log::error("OfflineAdNetwork: a callback failed");
    }
  }
}

}  // namespace engine::ads
