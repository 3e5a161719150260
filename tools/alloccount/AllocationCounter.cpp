#include "tools/alloccount/AllocationCounter.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

// A sanitizer's runtime replaces malloc itself; there only operator new is
// counted, on top of the runtime's malloc.
#if defined(__SANITIZE_ADDRESS__)
#define ALLOCCOUNT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCCOUNT_SANITIZED 1
#endif
#endif
#ifndef ALLOCCOUNT_SANITIZED
#define ALLOCCOUNT_SANITIZED 0
#endif

// The C library's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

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

#if ALLOCCOUNT_SANITIZED
constexpr bool kCountMalloc = false;
#else
constexpr bool kCountMalloc = true;
#endif

void* take(size_t size) {
  count();
  void* p = kCountMalloc ? __libc_malloc(size ? size : 1) : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* takeAligned(size_t size, size_t alignment) {
  count();
  void* p = nullptr;
  if (kCountMalloc)
    p = __libc_memalign(alignment, size ? size : 1);
  else if (::posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, size ? size : 1) != 0)
    p = nullptr;
  if (!p) throw std::bad_alloc();
  return p;
}

void give(void* p) {
  if (kCountMalloc)
    __libc_free(p);
  else
    std::free(p);
}
}  // namespace

namespace alloccount {
uint64_t thisThread() { return counted; }
bool countsMalloc() { return kCountMalloc; }
void setTrap(Trap t) { trap = t; }
}  // namespace alloccount

#if !ALLOCCOUNT_SANITIZED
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
