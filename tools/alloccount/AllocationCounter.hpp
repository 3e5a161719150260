// Counts the heap allocations a thread makes, for the benchmarks and the
// tests that check a steady frame allocates nothing. Linking the object
// library grendivar_alloc_counter replaces the global operator new and
// delete of the program (and, outside sanitizer builds, malloc, calloc and
// realloc, so allocations by SDL and Box2D are counted as well); nothing
// else changes: the memory still comes from the C library's allocator.
//
//   const uint64_t before = alloccount::thisThread();
//   world.step(dt);
//   const uint64_t made = alloccount::thisThread() - before;
#pragma once

#include <cstdint>

namespace alloccount {

// Allocations made by the calling thread since it started (operator new,
// malloc, calloc, and realloc when it asks for new memory).
uint64_t thisThread();

// Whether the C allocation functions are counted too (false in sanitizer
// builds, whose runtime owns them; only operator new is counted there).
bool countsMalloc();

// Called on this thread for every allocation counted while it is set (null
// to stop), to find where they come from. It must not allocate itself (what
// it allocates is neither counted nor trapped).
using Trap = void (*)();
void setTrap(Trap trap);

}  // namespace alloccount
