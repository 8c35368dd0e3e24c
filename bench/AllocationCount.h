// Counts the heap allocations of a benchmark program: include it in exactly one file of the
// program, read AllocationCount() before and after the measured loop. The replacements stay
// out of line so the compiler never pairs their malloc and free with a new and delete.
#pragma once

#include <cstdlib>
#include <new>

namespace {

long allocationCount = 0;

[[maybe_unused]] long AllocationCount() { return allocationCount; }

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
