// Files written with writeFileAtomically off the main thread, so that the
// frame asking for a save does not wait for the disk: a worker thread writes
// the temporary file, syncs it, renames it over the target and syncs the
// folder, exactly as a write on the main thread would. A kill at any moment
// leaves the old file or the new one.
//
// One write at a time: a write asked for while another is in flight first
// waits for that one to end (and hands its outcome back), so files reach the
// disk in the order they were asked for and this process never has two
// temporaries of one file at once.
//
// The outcome of a write is handed back on the main thread, which owns the
// log and whatever the outcome changes: at the first frame start after the
// write is over, at the next write, at wait(), or when the world goes. The
// world's teardown waits for the write in flight, so a run that ends (the
// game's quit, the end of a headless run, a test's fresh world) has its last
// write on disk before the process exits.
//
// A browser build has no threads: there the write is done at once on the
// caller's thread and its outcome handed back before write() returns.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

#include "engine/core/World.hpp"

namespace engine {

class AtomicFileWriter : public WorldService {
 public:
  struct Outcome {
    bool written = false;
    std::string error;  // why not, as writeFileAtomically says it
  };
  using Done = std::function<void(const Outcome&)>;

  explicit AtomicFileWriter(World& world);
  ~AtomicFileWriter() override;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The current world's writer.
  static AtomicFileWriter& current();

  // Starts writing `bytes` (owned by the writer from now on) to `path`;
  // `done` gets the outcome on the main thread (see above).
  void write(std::string path, std::string bytes, Done done);

  // Blocks until the write in flight, if any, is over, and hands its outcome
  // back before returning.
  void wait();

  // A write was asked for and its outcome has not been handed back yet.
  bool pending() const { return pending_; }
  // The pending write is over on disk; its outcome waits for the main thread.
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  void run();
  void handBack();

  World& world_;
#if !defined(__EMSCRIPTEN__)
  std::thread worker_;
#endif
  std::atomic<bool> finished_{false};
  bool pending_ = false;
  int hook_ = 0;
  // The job in flight: written by the main thread before the worker starts,
  // read by it, and the outcome read back only after the worker is joined.
  std::string path_;
  std::string bytes_;
  Outcome outcome_;
  Done done_;
};

}  // namespace engine
