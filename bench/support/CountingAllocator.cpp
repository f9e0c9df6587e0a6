#include "bench/support/CountingAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The C library's own allocator, under the names it exports beside the
// public ones, which this program replaces below.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_gameAllocations{0};
// Constant-initialised thread-locals of the program itself: reading them allocates nothing.
constinit thread_local bool t_gameThread = false;
constinit thread_local int t_driverDepth = 0;

// Call stacks of allocations inside measured regions, kept in a fixed table
// so that recording never allocates itself.
class SiteRecorder {
 public:
  static constexpr int kDepth = 14;
  static constexpr size_t kSlots = 4096;

  // Constant-initialised: the first allocation of the process may come before
  // any constructor has run.
  constexpr SiteRecorder() = default;
  ~SiteRecorder() { Print(); }

  void Begin() { ++regions_; }
  void End() { --regions_; }

  void Record() {
    if (regions_ <= 0 || inside_ || !Enabled()) return;
    inside_ = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2);
    // Skip this function and Allocate itself.
    Site key{};
    key.depth = std::max(0, n - 2);
    std::copy(frames + std::min(n, 2), frames + n, key.frames.begin());
    size_t h = 1469598103934665603ull;
    for (int i = 0; i < key.depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(key.frames[size_t(i)])) * 1099511628211ull;
    for (size_t probe = 0; probe < kSlots; ++probe) {
      Site& slot = sites_[(h + probe) % kSlots];
      if (slot.count == 0) {
        slot = key;
        slot.count = 1;
        break;
      }
      if (slot.depth == key.depth && slot.frames == key.frames) {
        ++slot.count;
        break;
      }
    }
    inside_ = false;
  }

 private:
  struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    uint64_t count = 0;
  };

  bool Enabled() {
    if (enabled_ < 0) enabled_ = std::getenv("BENCH_ALLOC_SITES") != nullptr ? 1 : 0;
    return enabled_ == 1;
  }

  void Print() {
    if (!Enabled()) return;
    inside_ = true;
    std::array<Site*, 200> top{};
    for (Site& s : sites_) {
      if (s.count == 0) continue;
      auto worst = std::min_element(top.begin(), top.end(),
                                    [](Site* a, Site* b) { return (a ? a->count : 0) < (b ? b->count : 0); });
      if (!*worst || (*worst)->count < s.count) *worst = &s;
    }
    std::sort(top.begin(), top.end(), [](Site* a, Site* b) { return (a ? a->count : 0) > (b ? b->count : 0); });
    std::fprintf(stderr, "== allocation sites in measured regions\n");
    for (Site* s : top) {
      if (!s) break;
      std::fprintf(stderr, "site %llu\n", static_cast<unsigned long long>(s->count));
      for (int i = 0; i < s->depth; ++i) {
        Dl_info info{};
        void* pc = static_cast<char*>(s->frames[size_t(i)]) - 1;  // the call, not the return address
        if (dladdr(pc, &info) && info.dli_fname)
          std::fprintf(stderr, "  %s+0x%lx\n", info.dli_fname,
                       static_cast<unsigned long>(static_cast<char*>(pc) - static_cast<char*>(info.dli_fbase)));
      }
    }
  }

  int enabled_ = -1;  // read from the environment when first needed
  int regions_ = 0;
  bool inside_ = false;
  std::array<Site, kSlots> sites_{};
};

constinit SiteRecorder g_recorder;
SiteRecorder& Recorder() { return g_recorder; }

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (t_gameThread && t_driverDepth == 0) g_gameAllocations.fetch_add(1, std::memory_order_relaxed);
  Recorder().Record();
}

// Counted once, whichever door it came through.
void* AllocateUncounted(std::size_t size, std::size_t align) {
  if (size == 0) size = 1;
  return align > alignof(std::max_align_t) ? __libc_memalign(align, size) : __libc_malloc(size);
}

void* Allocate(std::size_t size, std::size_t align) {
  Count();
  void* p = AllocateUncounted(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}

// The physics engine allocates through its own hook; routed here explicitly,
// so that its allocations count whatever it was built to call. Its aligned
// blocks are carved out of these by the engine itself, so memory it took
// before this ran is still given back to the same heap.
void* PhysicsAlloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void PhysicsFree(void* p) { __libc_free(p); }
[[maybe_unused]] const bool kPhysicsRouted = [] {
  btAlignedAllocSetCustom(&PhysicsAlloc, &PhysicsFree);
  return true;
}();
}  // namespace

// The C allocator itself, so that allocations by C code and by libraries
// that call malloc directly count too.
extern "C" {
void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  if (size != 0) Count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) {
  Count();
  return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
  Count();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  Count();
  void* p = __libc_memalign(align, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void MarkGameThread() { t_gameThread = true; }
uint64_t GameAllocationCount() { return g_gameAllocations.load(std::memory_order_relaxed); }
DriverCallScope::DriverCallScope() { ++t_driverDepth; }
DriverCallScope::~DriverCallScope() { --t_driverDepth; }
void BeginMeasuredRegion() { Recorder().Begin(); }
void EndMeasuredRegion() { Recorder().End(); }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size, alignof(std::max_align_t));
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
