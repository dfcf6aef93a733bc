/*
 * Stands counting functions in front of the allocator, so that a request adds one and its size to
 * two process-wide totals. Frees subtract nothing, so a caller reads AllocationsSoFar before and
 * after a stretch of work and takes the difference. Under a sanitiser operator new does the
 * counting, otherwise the C functions do.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#endif

namespace {

std::atomic<std::uint64_t> count{0}, bytes{0};

// Relaxed adds lose no update between threads, but a reader may see a request's count before its
// bytes.
void Count(std::size_t n) {
  count.fetch_add(1, std::memory_order_relaxed);
  bytes.fetch_add(n, std::memory_order_relaxed);
}

}  // namespace

namespace bench {

Allocations AllocationsSoFar() {
  return {count.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed)};
}

}  // namespace bench

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitisers own malloc: only operator new is counted there.
namespace {

void* Allocate(std::size_t n, std::size_t align) {
  Count(n);
  // operator new must return a non-null pointer even for zero bytes, which malloc(0) need not do.
  if (n == 0) n = 1;
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 take 128, though 100
  // were counted.
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (n + align - 1) / align * align)
                : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n, 0);
}
void* operator new[](std::size_t n) {
  return Allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return Allocate(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return Allocate(n, std::size_t(a));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
#else
// glibc's allocator under its own names: the C functions below stand in front of it for the
// whole process (SDL's and the libraries' allocations, and operator new, which calls malloc).
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

// The block comes from glibc's own heap, so its free, not replaced here, can release it.
void* malloc(std::size_t n) {
  Count(n);
  return __libc_malloc(n);
}
void* calloc(std::size_t items, std::size_t size) {
  Count(items * size);
  return __libc_calloc(items, size);
}
// The whole new size is counted, not the growth: going from 100 to 150 bytes adds 150.
void* realloc(void* p, std::size_t n) {
  Count(n);
  return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) {
  Count(n);
  return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
  Count(n);
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
  Count(n);
  void* p = __libc_memalign(align, n);
  // The error is the return value, and the caller's pointer stays untouched.
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif
