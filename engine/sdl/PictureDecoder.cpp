/*
 * Decodes PNG files ahead on one worker thread and hands the surfaces over by file name. Callers
 * queue scenes or files; run() turns a scene into file jobs, decodes each file outside the lock
 * and stores the surface in ready, from which take() removes it. One mutex guards the queue,
 * results and counts, and one condition variable serves both the worker and the waiting callers,
 * so every change wakes all of them and each tests its own condition. The Emscripten build starts
 * no thread and queues nothing.
 */
#include "engine/sdl/PictureDecoder.hpp"

#include <SDL.h>

#if !defined(__EMSCRIPTEN__)
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#endif

#include "engine/core/ScenePictures.hpp"
#include "engine/sdl/PngFile.hpp"

namespace engine::sdl {

// Uses no decoder state, so it needs no lock. The reason is written only on failure; on success
// the caller's string is left as it was.
SDL_Surface* PictureDecoder::decode(const std::string& file, std::string* error) {
  std::string why;
  SDL_Surface* rgba = loadPng(file, why);
  if (!rgba && error) *error = why;
  return rgba;
}

#if !defined(__EMSCRIPTEN__)

struct PictureDecoder::State {
  struct Job {
    std::string file;                 // a picture, or
    std::vector<std::string> roots;   // the roots of a scene to look into
    std::string scene;
  };
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Job> jobs;
  // Names are not removed, so a file that was taken, failed or was left to the caller is not
  // decoded ahead again.
  std::set<std::string> queuedOrDone;     // every file ever queued, so each is decoded once
  std::string working;                    // the file being decoded now
  std::map<std::string, SDL_Surface*> ready;
  Counts counts;
  // A job leaves the queue before its work is done, so wait() needs this flag as well as an empty
  // queue.
  bool busy = false;  // a job is being done outside the lock
  bool stopping = false;
  std::thread worker;

  void queueFile(const std::string& file) {
    if (queuedOrDone.insert(file).second) jobs.push_back({file, {}, {}});
  }

  void run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      changed.wait(hold, [this] { return stopping || !jobs.empty(); });
      // Tested before the queue is read, so jobs still waiting at shutdown are dropped.
      if (stopping) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      if (!job.scene.empty()) {
        busy = true;
        hold.unlock();
        const std::vector<std::string> files = scenePictureFiles(job.roots, job.scene);
        hold.lock();
        // Cleared under the same hold of the lock that queues the scene's files, so wait() cannot
        // see an idle worker in between.
        busy = false;
        // The scene's pictures come before whatever was queued after it.
        std::deque<Job> mine;
        for (const std::string& f : files)
          if (queuedOrDone.insert(f).second) mine.push_back({f, {}, {}});
        // With a and b found and c already queued, the order becomes a, b, c.
        jobs.insert(jobs.begin(), mine.begin(), mine.end());
        changed.notify_all();
        continue;
      }
      busy = true;
      working = job.file;
      hold.unlock();
      SDL_Surface* s = decode(job.file);
      hold.lock();
      busy = false;
      working.clear();
      // A failed file leaves no entry and its reason is not kept; a later take() returns null and
      // counts it as missed.
      if (s) {
        ready[job.file] = s;
        ++counts.decoded;
      }
      changed.notify_all();
    }
  }
};

PictureDecoder::PictureDecoder() : state_(std::make_shared<State>()) {
  state_->worker = std::thread([s = state_] {
    s->run();
    // SDL keeps an error text per thread (a surface it could not make, say),
    // and frees it only for threads it made itself.
    SDL_TLSCleanup();
  });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  // Joined before the surfaces are freed, because the worker may still add the one it is decoding.
  // After the join no lock is needed.
  state_->worker.join();
  for (auto& [file, surface] : state_->ready) SDL_FreeSurface(surface);
}

void PictureDecoder::decodeScene(std::vector<std::string> roots, const std::string& scene) {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->jobs.push_back({{}, std::move(roots), scene});
  }
  state_->changed.notify_all();
}

void PictureDecoder::decodeFiles(const std::vector<std::string>& files) {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    for (const std::string& f : files) state_->queueFile(f);
  }
  state_->changed.notify_all();
}

void PictureDecoder::wait() {
  std::unique_lock<std::mutex> hold(state_->lock);
  state_->changed.wait(hold, [&] { return state_->jobs.empty() && !state_->busy; });
}

SDL_Surface* PictureDecoder::take(const std::string& file) {
  std::unique_lock<std::mutex> hold(state_->lock);
  // Waits only while this very file is being decoded; a file still in the queue is not waited for.
  state_->changed.wait(hold, [&] { return state_->working != file; });
  auto it = state_->ready.find(file);
  if (it != state_->ready.end()) {
    SDL_Surface* s = it->second;
    state_->ready.erase(it);
    ++state_->counts.taken;
    return s;
  }
  // Not begun (or not found yet): the caller decodes it, and the worker
  // does not.
  state_->queuedOrDone.insert(file);
  auto& jobs = state_->jobs;
  jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const State::Job& j) { return j.file == file; }), jobs.end());
  // Removing the last job can fulfil wait()'s condition, so its callers must be woken.
  state_->changed.notify_all();
  ++state_->counts.missed;
  return nullptr;
}

PictureDecoder::Counts PictureDecoder::counts() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->counts;
}

#else

struct PictureDecoder::State {
  Counts counts;
};

PictureDecoder::PictureDecoder() : state_(std::make_shared<State>()) {}
PictureDecoder::~PictureDecoder() = default;
void PictureDecoder::decodeScene(std::vector<std::string>, const std::string&) {}
void PictureDecoder::decodeFiles(const std::vector<std::string>&) {}
void PictureDecoder::wait() {}
// Null is the same answer as for a file not begun, so callers need no separate path for the
// browser; decoded and taken stay 0.
SDL_Surface* PictureDecoder::take(const std::string&) {
  ++state_->counts.missed;
  return nullptr;
}
PictureDecoder::Counts PictureDecoder::counts() const { return state_->counts; }

#endif

}  // namespace engine::sdl
