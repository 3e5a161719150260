#include "tools/alloccount/AllocationCounter.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

// A sanitizer's runtime replaces malloc itself, and the browser build's C
// library has no __libc_ entry points to forward to; there only operator new
// is counted, on top of the C library's own malloc.
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
#define ALLOCCOUNT_NEW_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCCOUNT_NEW_ONLY 1
#endif
#endif
#ifndef ALLOCCOUNT_NEW_ONLY
#define ALLOCCOUNT_NEW_ONLY 0
#endif

// The C library's own entry points, which the replacements below forward to.
#if !ALLOCCOUNT_NEW_ONLY
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}
#endif

namespace {
// Per thread, so a writer thread that saves in the background does not show
// up in the frames of the main thread. Initial-exec TLS of the executable:
// usable from inside malloc, before anything else is set up.
thread_local uint64_t counted = 0;
thread_local alloccount::Trap trap = nullptr;
thread_local bool trapping = false;

void count() {
  ++counted;
  if (trap && !trapping) {
    trapping = true;
    trap();
    trapping = false;
  }
}

#if ALLOCCOUNT_NEW_ONLY
constexpr bool kCountMalloc = false;

void* allocate(size_t size) { return std::malloc(size); }
void* allocateAligned(size_t alignment, size_t size) {
  void* p = nullptr;
  return ::posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, size) == 0 ? p : nullptr;
}
void release(void* p) { std::free(p); }
#else
constexpr bool kCountMalloc = true;

void* allocate(size_t size) { return __libc_malloc(size); }
void* allocateAligned(size_t alignment, size_t size) { return __libc_memalign(alignment, size); }
void release(void* p) { __libc_free(p); }
#endif

void* take(size_t size) {
  count();
  void* p = allocate(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* takeAligned(size_t size, size_t alignment) {
  count();
  void* p = allocateAligned(alignment, size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void give(void* p) { release(p); }
}  // namespace

namespace alloccount {
uint64_t thisThread() { return counted; }
bool countsMalloc() { return kCountMalloc; }
void setTrap(Trap t) { trap = t; }
}  // namespace alloccount

#if !ALLOCCOUNT_NEW_ONLY
extern "C" {
void* malloc(size_t size) {
  count();
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  if (!p) count();  // growing in place or moving is still the one allocation
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#endif

void* operator new(size_t size) { return take(size); }
void* operator new[](size_t size) { return take(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(size_t size, std::align_val_t a) { return takeAligned(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return takeAligned(size, static_cast<size_t>(a)); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { give(p); }
