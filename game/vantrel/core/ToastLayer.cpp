#include "game/vantrel/core/ToastLayer.hpp"

#include <utility>

#include "engine/core/Log.hpp"

namespace {
// The operation is a fact of the program (which layers are linked in), set
// once at start-up like the component registry, so it is not reset per game.
ToastLayer::LogOp& op() {
  static ToastLayer::LogOp installed;
  return installed;
}
}  // namespace

ToastLayer::LogOp ToastLayer::install(LogOp o) { return std::exchange(op(), std::move(o)); }

void ToastLayer::Log(const std::string& message, float timeDelay) {
  if (op()) {
    op()(message, timeDelay);
    return;
  }
  engine::Log::info("ToastLayer: no toast host in this program: " + message);
}
