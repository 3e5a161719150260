// Coroutine frames of routines, kept for reuse: a routine's frame goes back
// to a free list of its size class when the routine is over, and the next
// routine of that size takes it. Memory is held up to the most routines that
// ran at once; frames larger than the biggest class come from the heap as
// usual. Sanitizer builds do without the lists, so that a frame used after
// its routine ended is still caught.
#include <cstddef>
#include <new>

#include "engine/schedule/Routine.hpp"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define GRENDIVAR_ROUTINE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRENDIVAR_ROUTINE_POOL 0
#endif
#endif
#ifndef GRENDIVAR_ROUTINE_POOL
#define GRENDIVAR_ROUTINE_POOL 1
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KB

struct FreeFrame {
  FreeFrame* next;
};

// Process-wide like the heap it stands in for: frames are plain memory, owned
// by no world. One thread runs every routine.
FreeFrame* freeFrames[kClasses] = {};

std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = sizeClass(size);
  if (!GRENDIVAR_ROUTINE_POOL || c >= kClasses) return ::operator new(size);
  if (FreeFrame* f = freeFrames[c]) {
    freeFrames[c] = f->next;
    return f;
  }
  return ::operator new(c * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = sizeClass(size);
  if (!GRENDIVAR_ROUTINE_POOL || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = freeFrames[c];
  freeFrames[c] = f;
}

}  // namespace engine
