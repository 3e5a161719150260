#include "engine/platform/AtomicFileWriter.hpp"

#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"

namespace engine {

AtomicFileWriter::AtomicFileWriter(World& world) : world_(world) {
  // Made before the writer, the log goes after it: the outcome handed back
  // while the world goes is still heard.
  Log::open(world);
}

AtomicFileWriter::~AtomicFileWriter() { wait(); }

AtomicFileWriter& AtomicFileWriter::current() { return World::current().service<AtomicFileWriter>(); }

void AtomicFileWriter::run() {
  outcome_.error.clear();
  outcome_.written = writeFileAtomically(path_, std::string_view(bytes_), &outcome_.error);
  finished_.store(true, std::memory_order_release);
}

void AtomicFileWriter::write(std::string path, std::string bytes, Done done) {
  wait();
  path_ = std::move(path);
  bytes_ = std::move(bytes);
  done_ = std::move(done);
  finished_.store(false, std::memory_order_relaxed);
  pending_ = true;
#if !defined(__EMSCRIPTEN__)
  try {
    worker_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    // No thread to be had (the process is at its limit): the write is done
    // here, as durable as ever, only on the frame's time.
    Log::warning(std::string("AtomicFileWriter: no thread for the write (") + e.what() + "); writing it now");
    run();
  }
  // The outcome is looked for at each frame start until it is handed back.
  if (pending_ && hook_ == 0)
    hook_ = world_.addHook(Phase::FrameStart, [this] {
      if (finished()) handBack();
    });
#else
  run();
  handBack();
#endif
}

// Handing back joins the worker first, so it is the wait.
void AtomicFileWriter::wait() { handBack(); }

void AtomicFileWriter::handBack() {
  if (!pending_) return;
#if !defined(__EMSCRIPTEN__)
  // Joined first: after it the worker's outcome is safely the main thread's.
  if (worker_.joinable()) worker_.join();
#endif
  if (hook_ != 0) {
    world_.removeHook(hook_);
    hook_ = 0;
  }
  pending_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
  // Taken out first: `done` may ask for the next write.
  Done done = std::move(done_);
  done_ = nullptr;
  const Outcome outcome = std::move(outcome_);
  outcome_ = Outcome{};
  if (done) done(outcome);
}

}  // namespace engine
